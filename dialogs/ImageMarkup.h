#pragma once
// Composing an image tag from the fields of the image dialog, and reading a selected one back
// into them: plain values in, text out.

#include "dialogs/TagAttributes.h"

#include <QString>
#include <QStringList>
#include <vector>

struct TImageFields {
    QString Src, Alt, Align, Width, Height, Border, VSpace, HSpace, UseMap;
    bool IsMap = false;
    bool IncludeLocalPath = false;
    // The folder of the document the tag goes into; empty for an untitled one.
    QString DocumentFolder;
    // Attributes of a selected tag that the fields do not hold, written back as they were.
    std::vector<TTagAttribute> Kept;
    bool SelfClosing = false;
};

// The SRC value for a source: an address ("://") as typed; with the local path, a local name
// as its "file://" address; without, the absolute name of a local file as its local link name,
// anything else as typed.
QString ImageSource(const QString& src, bool includeLocalPath, const QString& documentFolder);
// "<IMG SRC=... ALT ALIGN WIDTH HEIGHT BORDER VSPACE HSPACE USEMAP ISMAP ...kept>".
QString ComposeImageTag(const TImageFields& f);
// The fields a selected image tag gives (without the leading "#" of its map name).
TImageFields ReadImageTag(const QString& tagText);
// The file whose size the dialog reads for a source: none for an address; a relative name
// lies in the document's folder, or the current one for an untitled document.
QString PictureFileFor(const QString& src, const QString& documentFolder);
// The NAME of the first "<MAP " tag on each line that has one, in document order.
QStringList MapNames(const QStringList& lines);
