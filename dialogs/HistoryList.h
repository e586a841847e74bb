#pragma once
// History lists: the earlier entries of a combo box, kept in a plain text file in the working
// directory. Each entry is a line of bytes as the document it went into holds them (UTF-8 or
// Windows-1252), followed by CR LF; oldest first; no two equal when case is ignored.

#include "editor/Encoding.h"

#include <QString>
#include <string>
#include <string_view>
#include <vector>

class QComboBox;

using THistory = std::vector<std::string>;

// The entries of a history file: a line ends at CR, LF or CR LF; reading stops at a NUL.
THistory ParseHistory(std::string_view bytes);
// The file's bytes: every entry followed by CR LF.
std::string FormatHistory(const THistory& entries);
// An entry as text: UTF-8 when its bytes are valid UTF-8, else Windows-1252.
QString HistoryEntryText(std::string_view entry);
// Whether the list holds text, case ignored.
bool HistoryHas(const THistory& entries, const QString& text);
// The text as an entry can hold it: line breaks become blanks, NUL bytes go.
QString CleanHistoryEntry(const QString& text);
// The entries of the file as it is now, then those of mine it lacks, in my order.
THistory MergeHistory(const THistory& onDisk, const THistory& mine);

// The history file of that name in the working directory.
QString HistoryFileName(const char* name);
// The entries of a history file; a missing, unreadable or damaged file gives what could be
// read, never an error.
THistory LoadHistoryFile(const QString& fileName);
// Adds text (in the encoding it goes into the document with) to the list unless it is there,
// merges the list with the file as it is now, so that another running copy loses nothing, and
// replaces the file safely. Raises qed::EInOutError when the file cannot be written.
void SaveHistoryEntry(const QString& fileName, THistory& list, const QString& text,
                      qed::TQedEncoding encoding);
// The combo box's list replaced by the entries; its text stays empty.
void FillHistoryCombo(QComboBox* combo, const THistory& entries);
