#pragma once
// The pixel size of a picture file, read from its header alone.

#include <QByteArray>
#include <QSize>
#include <QString>
#include <optional>

// The size the first bytes of a picture give, by the file's extension (lower case, with its
// dot): ".gif" reads the logical screen size at bytes 6 to 9; ".png", ".jpg" and ".jpeg" ask
// Qt's image reader. Nothing when the bytes do not say, or a side is 0.
std::optional<QSize> PictureSizeFromHead(const QByteArray& head, const QString& extension);
// The size of the picture in a regular file; nothing for any other kind of file (a named pipe
// is never waited on), a missing one, or one whose header does not say.
std::optional<QSize> PictureSizeOf(const QString& fileName);
// The extension of a name as the size reader looks at it: from the last "." after the last
// "/", lower case; empty when there is none.
QString PictureExtension(const QString& name);
