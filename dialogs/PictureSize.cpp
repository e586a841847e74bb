/*
 * Finds a picture's width and height from the first bytes of its file, without decoding the image.
 * PictureSizeOf takes the kind from PictureExtension and reads only as many leading bytes as
 * headBytes allows for that kind. It hands those bytes to PictureSizeFromHead, which reads GIF
 * sizes directly and leaves PNG and JPEG to Qt's image reader. A read error or an unknown kind
 * gives no size.
 */
#include "dialogs/PictureSize.h"

#include "app/FileNames.h"
#include "fileio/InOutError.h"
#include "fileio/ReadFile.h"

#include <QBuffer>
#include <QImageReader>

namespace {

bool isPicture(const QString& ext) {
    return ext == u".gif" || ext == u".png" || ext == u".jpg" || ext == u".jpeg";
}

// Enough for the header of any of these pictures, metadata before the frame included.
std::size_t headBytes(const QString& ext) {
    if (ext == u".gif") return 10;
    // 256 << 10 is 262144 bytes.
    return 256u << 10;
}

} // namespace

QString PictureExtension(const QString& name) {
    const qsizetype dot = name.lastIndexOf(u'.');
    // A dot before the last slash belongs to a folder: "/a.b/c" gives an empty string, "Photo.JPG"
    // gives ".jpg".
    if (dot < 0 || dot < name.lastIndexOf(u'/')) return {};
    return name.mid(dot).toLower();
}

std::optional<QSize> PictureSizeFromHead(const QByteArray& head, const QString& extension) {
    QSize size;
    if (extension == u".gif") {
        if (head.size() < 10) return std::nullopt;
        // Little-endian 16-bit value: bytes 0x40 then 0x01 give 320.
        auto word = [&](int at) { return int(quint8(head[at])) | int(quint8(head[at + 1])) << 8; };
        size = QSize(word(6), word(8));
    } else if (isPicture(extension)) {
        // Copied because QBuffer needs a non-const byte array.
        QByteArray bytes = head;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer, extension == u".png" ? "png" : "jpeg");
        size = reader.size();
    } else {
        return std::nullopt;
    }
    // A reader that cannot tell gives an invalid size with negative sides, which is rejected here
    // like a zero side.
    if (size.width() < 1 || size.height() < 1) return std::nullopt;
    return size;
}

std::optional<QSize> PictureSizeOf(const QString& fileName) {
    const QString ext = PictureExtension(fileName);
    if (!isPicture(ext)) return std::nullopt;
    try {
        const std::string head = qed::ReadFileHead(FileNameToBytes(fileName), headBytes(ext));
        return PictureSizeFromHead(QByteArray(head.data(), qsizetype(head.size())), ext);
    } catch (const qed::EInOutError&) {
        return std::nullopt;
    }
}
