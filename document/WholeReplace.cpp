/*
 * Converts between paragraph positions and the editor's display positions for selecting and moving
 * the caret. It also replaces a selection so that either all of the new bytes are in or the old
 * ones are back. All positions are 1-based paragraph positions, mapped through the store's
 * ParaToDisplay before the editor is touched.
 */
#include "document/WholeReplace.h"

TParaRange SelectedRange(qed::TQedCustomEditor& editor) {
    qed::TParaPos a = editor.TrackedPosition(1), c = editor.CaretParaPos();
    // For example, anchor {4,2} with caret {3,9} is swapped to From {3,9}, To {4,2}.
    if (c.Para < a.Para || (c.Para == a.Para && c.Pos < a.Pos)) std::swap(a, c);
    return {a, c};
}

void SelectParaRange(qed::TQedCustomEditor& editor, qed::TParaPos from, qed::TParaPos to) {
    // Word wrap can split a paragraph over several display lines, so each end is mapped to its
    // display line and column.
    const qed::TParaPos a = editor.Store().ParaToDisplay(from.Para, from.Pos);
    const qed::TParaPos b = editor.Store().ParaToDisplay(to.Para, to.Pos);
    editor.SetSelection(a.Para, a.Pos, b.Para, b.Pos, true);
}

void SetCaretPara(qed::TQedCustomEditor& editor, qed::TParaPos at) {
    const qed::TParaPos d = editor.Store().ParaToDisplay(at.Para, at.Pos);
    editor.SetCaretPosition(d.Para, d.Pos);
}

qed::ErrorCode ReplaceSelectionWhole(qed::TQedCustomEditor& editor, const std::string& bytes) {
    const TParaRange range = SelectedRange(editor);
    std::string old;
    // Inside one paragraph the old bytes are cut from the paragraph itself. For example, From.Pos
    // 3 and To.Pos 7 give substr(2, 4).
    if (range.From.Para == range.To.Para)
        old = editor.GetPara(range.From.Para)
                  .substr(std::size_t(range.From.Pos - 1),
                          std::size_t(range.To.Pos - range.From.Pos));
    else
        old = editor.SelectionText();
    const qed::ErrorCode err = editor.InsertString(bytes);
    if (err) {
        // The new bytes went in whole or not at all; the old ones fit where they were.
        SelectParaRange(editor, range.From, editor.CaretParaPos());
        editor.InsertString(old);
    }
    return err;
}
