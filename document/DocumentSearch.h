#pragma once
// One document's part in Find and Replace: the matches in turn, within the whole text or the
// selection, forward or backward, and their replacement.

#include "editor/CustomEditor.h"

#include <string>

// Option bit 1 goes with whole-text and means nothing more.
inline constexpr std::uint8_t kFromTheTop = qed::soWholeText | 1;

class TDocumentSearch {
public:
    // The scope is the selection as it is now, or the whole text.
    TDocumentSearch(qed::TQedCustomEditor& editor, bool selectionOnly);

    // Selects the next match after (forward) or before (backward) the last one within the
    // scope; false, with the selection as it was, when there is none. Options are the
    // editor's search bits (backward, match case, whole words).
    bool Next(const std::string& find, std::uint8_t options);
    // The next search starts where the last match did, so that it may find another text at
    // the same place.
    void Again();

    // Replaces the selected match; the search goes on after the replacement (forward) or
    // before it (backward), so a replacement is never searched. False, after the message
    // and with the match whole, when the text refused it.
    bool ReplaceMatch(const std::string& bytes);

    // Replaces every match in the rest of the scope at once; false, after the message, when
    // the text refused one (those before it stay replaced). Afterwards the caret stands after
    // the last replacement, or the selection searched is selected again.
    bool ReplaceRest(const std::string& find, const std::string& bytes, std::uint8_t options);

private:
    // A paragraph position kept as its distance from the end of the text, which edits
    // before it do not change.
    struct TFromEnd {
        std::int32_t ParasAfter = 0;
        std::int32_t BytesAfter = 0;
    };
    qed::TParaPos end() const;
    // Selects the part still to search; false when it is empty.
    bool selectRest(std::uint8_t options);

    qed::TQedCustomEditor& editor_;
    bool selectionOnly_;
    qed::TParaPos start_{1, 1};
    TFromEnd end_;
    qed::TParaPos forwardCursor_, backwardCursor_;
    qed::TParaPos matchFrom_, matchTo_;
};
