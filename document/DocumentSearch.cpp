/*
 * Searches one editor within a fixed scope, keeping a forward and a backward cursor. The scope's
 * end is kept as a distance from the end of the text, so replacements before it do not move it.
 * Next selects the part still to search, runs the editor's selection-only search there, and sets
 * both cursors around the match. ReplaceMatch and ReplaceRest then move the cursors past the
 * replaced text. TRefusalWatch wraps the editor's OnError handler while a replace-all runs.
 */
#include "document/DocumentSearch.h"

#include "document/WholeReplace.h"

namespace {

// Notes whether the editor reported a refusal while it lives; the report goes on as before.
struct TRefusalWatch {
    explicit TRefusalWatch(qed::TQedCustomEditor& editor) : editor(editor), saved(editor.OnError) {
        // The handler still passes the error on, to the saved handler or, when there is none, as a
        // thrown qed::EEditorError.
        editor.OnError = [this](qed::ErrorCode& code) {
            refused = true;
            if (saved)
                saved(code);
            else
                throw qed::EEditorError(code);
        };
    }
    // Restoring is needed because the installed lambda captures this; left in place, it would
    // outlive the watch.
    ~TRefusalWatch() { editor.OnError = saved; }
    TRefusalWatch(const TRefusalWatch&) = delete;
    TRefusalWatch& operator=(const TRefusalWatch&) = delete;

    qed::TQedCustomEditor& editor;
    std::function<void(qed::ErrorCode&)> saved;
    bool refused = false;
};

} // namespace

TDocumentSearch::TDocumentSearch(qed::TQedCustomEditor& editor, bool selectionOnly)
    : editor_(editor), selectionOnly_(selectionOnly) {
    // The end of the text stands one past the last paragraph's last byte.
    qed::TParaPos end{editor.ParaCount(), editor.ParaLength(editor.ParaCount()) + 1};
    if (selectionOnly) {
        const TParaRange sel = SelectedRange(editor);
        start_ = sel.From;
        // With no selection, the scope is empty, from sel.From to sel.From, so selectRest finds
        // nothing.
        end = editor.HasSelection() ? sel.To : sel.From;
    }
    // For example, 10 paragraphs with the end at paragraph 8, position 5, where paragraph 8 is 20
    // long, gives ParasAfter 2 and BytesAfter 16. If an edit earlier in the text makes 12
    // paragraphs, end() gives paragraph 10, position 5.
    end_ = {editor.ParaCount() - end.Para, editor.ParaLength(end.Para) + 1 - end.Pos};
    backwardCursor_ = end;
    forwardCursor_ = start_;
}

qed::TParaPos TDocumentSearch::end() const {
    const std::int32_t para = editor_.ParaCount() - end_.ParasAfter;
    return {para, editor_.ParaLength(para) + 1 - end_.BytesAfter};
}

bool TDocumentSearch::selectRest(std::uint8_t options) {
    const bool backward = options & qed::soBackward;
    // A backward search covers the range from the scope's start to the backward cursor. A forward
    // search covers the range from the forward cursor to the scope's end.
    const qed::TParaPos from = backward ? start_ : forwardCursor_;
    const qed::TParaPos to = backward ? backwardCursor_ : end();
    if (to.Para < from.Para || (to.Para == from.Para && to.Pos <= from.Pos)) return false;
    SelectParaRange(editor_, from, to);
    return true;
}

bool TDocumentSearch::Next(const std::string& find, std::uint8_t options) {
    // The selection is saved so that a failed search can put it back.
    const qed::TParaPos oldAnchor = editor_.TrackedPosition(1);
    const qed::TParaPos oldCaret = editor_.CaretParaPos();
    if (!selectRest(options)) return false;
    if (!editor_.Search(find, std::uint8_t(options | qed::soSelectionOnly))) {
        SelectParaRange(editor_, oldAnchor, oldCaret);
        return false;
    }
    const TParaRange match = SelectedRange(editor_);
    // The forward cursor is set after the match and the backward cursor before it, so the next
    // search in either direction skips this match.
    forwardCursor_ = matchTo_ = match.To;
    backwardCursor_ = matchFrom_ = match.From;
    return true;
}

void TDocumentSearch::Again() {
    // The cursors are swapped to the match's far sides, so the text at the same place can be
    // matched again.
    forwardCursor_ = matchFrom_;
    backwardCursor_ = matchTo_;
}

bool TDocumentSearch::ReplaceMatch(const std::string& bytes) {
    // The start is read before the replacement, since afterwards the caret stands at the replaced
    // text's end.
    const qed::TParaPos from = SelectedRange(editor_).From;
    const qed::ErrorCode err = ReplaceSelectionWhole(editor_, bytes);
    if (err) {
        editor_.DoOnError(err);
        return false;
    }
    forwardCursor_ = editor_.CaretParaPos();
    backwardCursor_ = from;
    return true;
}

bool TDocumentSearch::ReplaceRest(const std::string& find, const std::string& bytes,
                                  std::uint8_t options) {
    const bool backward = options & qed::soBackward;
    TRefusalWatch watch(editor_);
    if (selectionOnly_) {
        // An empty rest counts as success, since there was nothing to replace.
        if (!selectRest(options)) return true;
        editor_.Replace(find, bytes,
                        std::uint8_t(options | qed::soSelectionOnly | qed::soReplaceAll));
        // The selection searched stays selected, as long as the replacements made it.
        SelectParaRange(editor_, start_, end());
    } else {
        // From the cursor to the end (or the start): the caret ends after the last
        // replacement.
        SetCaretPara(editor_, backward ? backwardCursor_ : forwardCursor_);
        // The whole-text bits are cleared so that the replace-all runs from the caret and not from
        // the top.
        editor_.Replace(find, bytes, std::uint8_t((options & ~kFromTheTop) | qed::soReplaceAll));
    }
    return !watch.refused;
}
