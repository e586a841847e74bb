#include "app/TagStripper.h"

#include "app/FileNames.h"
#include "editor/TextFile.h"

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
    const std::string text = StripTags(ReadFileBytes(source));
    qed::ReplaceFile(FileNameToBytes(target), [&](qed::TQedFileSink& out) { out.Write(text); });
}
