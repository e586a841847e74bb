#pragma once
// Find and replace over the open documents, Find Next and Select Tag.

#include "editor/CustomEditor.h"

#include <QString>

class TMDIChild;

// The text last searched for in any window during this run; empty before the first search.
QString& LastFindText();

// The Find and Replace command, from the active document window: the dialog, then the search
// of the active document or of every open one.
void FindAndReplace(TMDIChild& active);

// Searches the last find text again from the caret with the window's options; before any
// search it runs Find and Replace instead.
void FindNext(TMDIChild& doc);

// Selects the tag around the caret or the selection: from the "<" before it to just after the
// ">" after it; an end that finds nothing stays where it was.
void SelectTag(qed::TQedCustomEditor& editor);
