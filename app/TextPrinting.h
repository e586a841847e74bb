#pragma once
// Printing a saved text file as plain text: one printed line per line of the file, in the
// printer's default font, a new page when the next line does not fit.

#include "editor/Encoding.h"

#include <QString>

class QPrinter;

// The file's bytes are read as the document's encoding. Raises qed::EInOutError when the file
// cannot be read or the printer refuses the job.
void PrintTextFile(QPrinter& printer, const QString& fileName, qed::TQedEncoding encoding);
