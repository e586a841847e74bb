#pragma once
// Replacing the selection with a text as one step: when the text refuses the new bytes (a
// limit), the selected bytes are put back, so nothing is ever half replaced.

#include "editor/CustomEditor.h"

#include <string>

// The selection in paragraph positions, in text order.
struct TParaRange {
    qed::TParaPos From, To;
};
TParaRange SelectedRange(qed::TQedCustomEditor& editor);

// Selects [from, to) given in paragraph positions, the caret at to.
void SelectParaRange(qed::TQedCustomEditor& editor, qed::TParaPos from, qed::TParaPos to);
// Puts the caret at a paragraph position.
void SetCaretPara(qed::TQedCustomEditor& editor, qed::TParaPos at);

// Replaces the selection with bytes; on a refusal the selection's bytes are restored and the
// error code returned (not yet reported).
qed::ErrorCode ReplaceSelectionWhole(qed::TQedCustomEditor& editor, const std::string& bytes);
