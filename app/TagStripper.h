#pragma once
// Saving a document without its tags: every run from "<" through the next ">" is dropped, byte
// by byte; everything else, line ends included, is copied unchanged.

#include "document/TextTransforms.h"

#include <QString>

// Copies source to target without tags. The target is written through the safe replacement:
// a failure raises qed::EInOutError with the system's message and leaves no half-written file.
void StripTagsToFile(const QString& source, const QString& target);
