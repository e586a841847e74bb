#pragma once
// A copy of the document's text in a file of its own, for a browser or HTML Tidy to read.
// Unlike saving, it leaves the document exactly as it was: its Modified flag and the undo
// history's saved point stay where they were.

#include "editor/TextFileEditor.h"

#include <string>

// Writes every paragraph with CR LF after it (the last only when it is not empty), in the
// document's own bytes and encoding (a UTF-8 byte-order mark included when the document has
// one). Raises qed::EInOutError when the file cannot be written.
void WriteDocumentCopy(qed::TQedCustomTextFileEditor& editor, const std::string& name);
