#pragma once
// The properties of a page as its head and body start tag hold them: read out of the document's
// own text and written back without losing what the properties dialog does not edit.

#include "editor/Color.h"

#include <QString>
#include <QStringList>
#include <array>

// What the head holds for the dialog.
struct THeadFields {
    QString Title; // the raw text between the title tags, runs of white space made one blank
    QString Keywords, Description, Author, Owner;
    QString Sound, Loop; // the background sound's SRC and LOOP
    bool LoopInfinite = false;
    QStringList Kept; // every other item of the head, exactly as written, in order
};

// Splits the head element's text (from "<HEAD" to "/HEAD>") into items and reads the ones the
// dialog edits. Tags, comments, SCRIPT and STYLE elements and runs of text are items; nothing
// is ever split inside a quoted value.
THeadFields ReadHeadText(const QString& headText);

// The five colours of the BODY element, in the order the tag writes them.
enum TBodyColor { bcBackground, bcText, bcLink, bcVisited, bcActive, bcCount };
extern const std::array<qed::TQedColor, bcCount> kDefaultBodyColors;
extern const std::array<const char*, bcCount> kBodyColorAttributes;

struct TBodyFields {
    QString Image;
    bool Watermark = false;
    QString Sound;
    std::array<qed::TQedColor, bcCount> Colors = kDefaultBodyColors;
    // A colour as it is to be written: the tag's own text until the user picks another; empty
    // when the tag had none and the user has picked none.
    std::array<QString, bcCount> Written;
    std::array<bool, bcCount> InTag{}; // the original tag had the colour
};

TBodyFields ReadBodyTag(const QString& bodyTag);
// A colour the user picked: written from now on.
void PickBodyColor(TBodyFields& fields, TBodyColor which, qed::TQedColor color);
// The five default colours: written only where the tag had the colour.
void DefaultBodyColors(TBodyFields& fields);

// "<BGSOUND SRC=...>" with its loop, or empty without a sound.
QString ComposeSoundTag(const QString& sound, bool infinite, const QString& loop);
// The new body start tag: the dialog's attributes, then every other attribute of the original
// tag as it was written.
QString ComposeBodyTag(const QString& originalTag, const TBodyFields& fields);

// What the document's head is rewritten with.
struct TDocumentHead {
    QString Title, Keywords, Description, Author, Owner;
    QString SoundTag;
    QStringList Kept;
    QString BodyTag;
};
