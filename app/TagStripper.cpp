#include "app/TagStripper.h"

#include "editor/FileSystem.h"
#include "editor/QedExceptions.h"
#include "editor/TextFile.h"

#include <QFile>
#include <cerrno>
#include <cstring>

std::string StripTags(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    bool inTag = false;
    for (char c : bytes) {
        if (c == '<') inTag = true;
        if (!inTag) out += c;
        if (c == '>') inTag = false;
    }
    return out;
}

void StripTagsToFile(const QString& source, const QString& target) {
    // Read byte for byte: the copy keeps whatever the file holds outside its tags.
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        throw qed::EInOutError(
            "Cannot open \"" + source.toStdString() + "\": " + in.errorString().toStdString(), EIO);
    const QByteArray bytes = in.readAll();
    if (in.error() != QFileDevice::NoError)
        throw qed::EInOutError(
            "Cannot read \"" + source.toStdString() + "\": " + in.errorString().toStdString(), EIO);
    const std::string text =
        StripTags(std::string_view(bytes.constData(), std::size_t(bytes.size())));
    qed::ReplaceFile(QFile::encodeName(target).toStdString(),
                     [&](qed::TQedFileSink& out) { out.Write(text); });
}
