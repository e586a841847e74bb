#include "app/TagStripper.h"

#include "app/FileNames.h"
#include "editor/TextFile.h"

void StripTagsToFile(const QString& source, const QString& target) {
    // Read byte for byte: the copy keeps whatever the file holds outside its tags.
    const std::string text = StripTags(ReadFileBytes(source));
    qed::ReplaceFile(FileNameToBytes(target), [&](qed::TQedFileSink& out) { out.Write(text); });
}
