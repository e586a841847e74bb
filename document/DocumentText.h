#pragma once
// The whole text of an editor as one block of bytes, and putting a changed block back.

#include "editor/CustomEditor.h"

#include <string>

// The paragraphs joined by CR LF.
std::string DocumentText(qed::TQedCustomEditor& editor);

// Makes the editor's text newText (CR LF between paragraphs), given that it holds oldText now:
// only the paragraphs that differ are replaced, in one change Undo takes back. A refusal (a
// limit) leaves the text as it was and is returned, not yet reported.
qed::ErrorCode ReplaceDocumentText(qed::TQedCustomEditor& editor, const std::string& oldText,
                                   const std::string& newText);
