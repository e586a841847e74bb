#pragma once
// Search and replace over files on disk, without opening them in a window: the folder's file
// list filtered by a mask, the replacement in one file's bytes, and the lines of the results.

#include "editor/Encoding.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// True when a file name matches a mask of "*" and "?" wildcards, ignoring ASCII case. As on
// Windows, a three-letter extension also matches longer ones ("*.htm" lists "a.html") and a
// mask ending in ".*" matches names without a dot. Several masks are parted by ";".
bool MaskMatches(std::string_view name, std::string_view masks);

// The names of the folder's regular files (no dot files) that match the mask, sorted. An
// unreadable folder gives no names.
std::vector<std::string> ListFolderFiles(const std::string& folder, std::string_view mask);

// Every occurrence of find in text replaced, left to right, the search going on after each
// replacement; both texts are given as characters and encoded in enc. Only the matched bytes
// change. Case is ignored as the editor's search ignores it unless matchCase. Returns the
// number of replacements; none when find or replace is empty or find has a character enc
// cannot hold.
int ReplaceInText(std::string& text, qed::TQedEncoding enc, std::u32string_view find,
                  std::u32string_view replace, bool matchCase);

// Replaces in the file at path, read in its own encoding (fallback when its bytes do not
// tell), and puts the changed file safely in place of the old one; a file without a match is
// not written. Returns the number of replacements; raises EInOutError naming the file.
int ReplaceInFile(const std::string& path, std::u32string_view find, std::u32string_view replace,
                  bool matchCase, qed::TQedEncoding fallback = qed::TQedEncoding::Utf8);

// A run over the named files of a folder, in order: a result line for each file done, each
// file read in its own encoding (fallback when its bytes do not tell). A file that cannot be
// read or written ends the run with Error naming it; files done before it keep their changes.
// goOn, asked before each file with the number done, ends the run early when it answers false
// (the user cancelled).
struct TReplaceRun {
    std::vector<std::string> Lines;
    std::string Error;
};
TReplaceRun ReplaceInFiles(const std::string& folder, const std::vector<std::string>& names,
                           std::u32string_view find, std::u32string_view replace, bool matchCase,
                           qed::TQedEncoding fallback,
                           const std::function<bool(std::size_t done)>& goOn = {});

// One line of the results: "<count> replacements: <path>", and the path back out of it
// (empty when the line is not one).
std::string ResultLine(int count, const std::string& path);
std::string PathOfResultLine(std::string_view line);
