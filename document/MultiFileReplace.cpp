// Search and replace over files on disk.

#include "document/MultiFileReplace.h"

#include "editor/Cp1252.h"
#include "fileio/InOutError.h"
#include "fileio/PathNames.h"
#include "fileio/ReadFile.h"
#include "fileio/ReplaceFile.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <sys/stat.h>
#include <system_error>

namespace {

using qed::TQedEncoding;

// Folds only the letters A to Z. Bytes of 0x80 and up pass unchanged, so name matching does not
// depend on any encoding.
char lowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? char(c + 32) : c;
}

// Matches the whole of s against p: "?" takes any one byte and "*" takes any run. After a mismatch
// the last star is retried over one more byte of s. So "a.html" fails "*.htm" here, because the
// final "l" is left over; oneMaskMatches covers that case.
bool wildMatch(std::string_view s, std::string_view p) {
    // Iterative "*" / "?" matching with one backtrack point: linear enough for file names.
    std::size_t si = 0, pi = 0, star = std::string_view::npos, mark = 0;
    while (si < s.size()) {
        if (pi < p.size() && (p[pi] == '?' || lowerAscii(p[pi]) == lowerAscii(s[si]))) {
            ++si;
            ++pi;
        } else if (pi < p.size() && p[pi] == '*') {
            star = pi++;
            mark = si;
        } else if (star != std::string_view::npos) {
            pi = star + 1;
            si = ++mark;
        } else {
            return false;
        }
    }
    // Trailing stars match the empty rest of s, so "abc" matches "abc*".
    while (pi < p.size() && p[pi] == '*')
        ++pi;
    return pi == p.size();
}

// The text with every letter folded, byte for byte as long as the text, so that offsets in
// the folded text are offsets in the text.
std::string folded(std::string_view text, TQedEncoding enc) {
    std::string out(text);
    // Windows-1252 folds to upper case, byte by byte. The needle goes through this same function,
    // so the direction only has to agree with itself.
    if (enc == TQedEncoding::Windows1252) {
        for (char& c : out)
            c = char(qed::UpperCp1252(static_cast<unsigned char>(c)));
        return out;
    }
    for (std::size_t i = 0; i < out.size();) {
        const auto b = static_cast<unsigned char>(out[i]);
        // Bytes below 0x80 are folded as ASCII letters without decoding.
        if (b < 0x80) {
            out[i] = lowerAscii(out[i]);
            ++i;
            continue;
        }
        // Decodes from text, the unfolded input; c.Bytes tells how far to step.
        const qed::TQedChar c = qed::DecodeChar(enc, text.data() + i, text.size() - i);
        const char32_t f = qed::FoldCase(c.Cp);
        // Single-byte characters are left as they are. So is a fold whose encoding has a different
        // byte length. This keeps every offset in out equal to the same offset in text.
        if (f != c.Cp && c.Bytes > 1) {
            const std::string e = qed::EncodeChar(enc, f);
            if (e.size() == std::size_t(c.Bytes)) out.replace(i, e.size(), e);
        }
        i += std::size_t(c.Bytes);
    }
    return out;
}

// Tries the plain match first, then the two Windows-style extension cases described with
// MaskMatches.
bool oneMaskMatches(std::string_view name, std::string_view mask) {
    if (wildMatch(name, mask)) return true;
    const std::size_t maskDot = mask.rfind('.');
    if (maskDot == std::string_view::npos) return false;
    const std::string_view maskExt = mask.substr(maskDot + 1);
    // For "*.*", "README" fails the plain match because it has no dot, but here it matches "*"
    // alone. "a.b" has already matched above.
    if (maskExt == "*")
        return name.find('.') == std::string_view::npos && wildMatch(name, mask.substr(0, maskDot));
    const std::size_t nameDot = name.rfind('.');
    // Only a literal three-letter extension widens, and only against a name whose extension is
    // longer. "*.h?m" never comes past this point, and "a.htm" has already matched plainly.
    if (maskExt.size() != 3 || maskExt.find_first_of("*?") != std::string_view::npos ||
        nameDot == std::string_view::npos || name.size() - nameDot - 1 <= 3)
        return false;
    // The name is cut three characters past its last dot, so "index.html" becomes "index.htm" and
    // is matched against the whole mask.
    return wildMatch(name.substr(0, nameDot + 4), mask);
}

} // namespace

// Splits masks at each ";" and trims spaces, so "*.htm; *.txt" is two masks. Empty pieces, such as
// those from ";;" or from an empty masks string, match nothing.
bool MaskMatches(std::string_view name, std::string_view masks) {
    for (std::size_t start = 0; start <= masks.size();) {
        // The last piece ends at the end of masks; start then passes the size and the loop stops.
        const std::size_t end = std::min(masks.find(';', start), masks.size());
        std::string_view mask = masks.substr(start, end - start);
        while (!mask.empty() && mask.front() == ' ')
            mask.remove_prefix(1);
        while (!mask.empty() && mask.back() == ' ')
            mask.remove_suffix(1);
        if (!mask.empty() && oneMaskMatches(name, mask)) return true;
        start = end + 1;
    }
    return false;
}

std::vector<std::string> ListFolderFiles(const std::string& folder, std::string_view mask) {
    namespace fs = std::filesystem;
    std::vector<std::string> names;
    std::error_code ec;
    // Any error opening or stepping the iterator ends the listing with the names found so far.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        std::error_code typeEc;
        // A name whose type cannot be read counts as not a regular file and is skipped.
        if (name.empty() || name[0] == '.' || !it->is_regular_file(typeEc)) continue;
        if (MaskMatches(name, mask)) names.push_back(std::move(name));
    }
    // Sorted by bytes, so "B.htm" comes before "a.htm".
    std::sort(names.begin(), names.end());
    return names;
}

int ReplaceInText(std::string& text, TQedEncoding enc, std::u32string_view find,
                  std::u32string_view replace, bool matchCase) {
    if (find.empty() || replace.empty()) return 0;
    std::size_t unrepresentable = 0;
    const std::string findBytes = qed::EncodeText(enc, find, &unrepresentable);
    // A find text the encoding cannot hold could never match these bytes, so nothing is replaced.
    if (unrepresentable != 0) return 0;
    const std::string replaceBytes = qed::EncodeText(enc, replace);

    // Without matchCase, both the text and the needle are folded. Folding keeps lengths, so a
    // hit's offset in hay is the same offset in text, and the bytes copied around each hit are the
    // original ones.
    const std::string haystack = matchCase ? std::string() : folded(text, enc);
    const std::string_view hay = matchCase ? std::string_view(text) : std::string_view(haystack);
    const std::string needle = matchCase ? findBytes : folded(findBytes, enc);
    const std::boyer_moore_horspool_searcher searcher(needle.begin(), needle.end());

    std::string out;
    int count = 0;
    std::size_t copied = 0;
    // Hits do not overlap. After each hit the search resumes in hay just past the matched bytes,
    // so the replacement bytes are never searched. In "aaa" with find "aa", one replacement is
    // made at offset 0 and the last "a" is kept.
    for (auto at = hay.begin();;) {
        const auto hit = std::search(at, hay.end(), searcher);
        if (hit == hay.end()) break;
        const std::size_t pos = std::size_t(hit - hay.begin());
        out.append(text, copied, pos - copied);
        out += replaceBytes;
        copied = pos + needle.size();
        at = hay.begin() + std::ptrdiff_t(copied);
        ++count;
    }
    // With no hit, text is left untouched.
    if (count == 0) return 0;
    out.append(text, copied, std::string::npos);
    text = std::move(out);
    return count;
}

namespace {

// The file's text with the replacements made, and how many; raises EInOutError naming the
// file when it cannot be read, or when it has a match but may not be written.
int replaceInFileText(const std::string& path, std::string& text, std::u32string_view find,
                      std::u32string_view replace, bool matchCase, TQedEncoding fallback) {
    // text is the caller's buffer: after a match it holds the changed bytes that the caller writes
    // out.
    text = qed::ReadWholeFile(path);
    const TQedEncoding enc = qed::DetectEncoding(text, fallback).Encoding;
    const int count = ReplaceInText(text, enc, find, replace, matchCase);
    // The replacement would go through a rename, which the file's own protection does not stop.
    if (count > 0 && qed::FileIsReadOnly(path)) qed::FailOnFile("Cannot write", path, EACCES);
    return count;
}

// Changed files are put in place together, a batch at a time: one flush to disk for many.
constexpr std::size_t kBatchFiles = 256;
// 64 MiB of pending bytes. A commit in ReplaceInFiles happens when either this or the file count
// is reached, whichever comes first.
constexpr std::size_t kBatchBytes = 64u << 20;

} // namespace

int ReplaceInFile(const std::string& path, std::u32string_view find, std::u32string_view replace,
                  bool matchCase, TQedEncoding fallback) {
    if (find.empty() || replace.empty()) return 0;
    std::string text;
    const int count = replaceInFileText(path, text, find, replace, matchCase, fallback);
    // Only a file with a match is rewritten, through qed::ReplaceFile with the text already
    // replaced.
    if (count > 0) qed::ReplaceFile(path, [&](qed::TQedFileSink& out) { out.Write(text); });
    return count;
}

TReplaceRun ReplaceInFiles(const std::string& folder, const std::vector<std::string>& names,
                           std::u32string_view find, std::u32string_view replace, bool matchCase,
                           TQedEncoding fallback,
                           const std::function<bool(std::size_t done)>& goOn) {
    TReplaceRun run;
    qed::TQedReplaceBatch batch;
    // The result lines since the last commit, each with whether its file waits in the batch.
    std::vector<std::pair<std::string, bool>> pending;
    // Commits the batch and keeps any error in run.Error. It then moves the pending lines into
    // run.Lines and returns whether the run may go on.
    auto commit = [&] {
        try {
            batch.Commit();
        } catch (const qed::EInOutError& e) {
            run.Error = e.what();
        }
        // Lines up to the first file the commit could not put in place are done.
        std::size_t inPlace = batch.Committed();
        for (auto& [line, waited] : pending) {
            // Lines of files with no match do not use up the committed count.
            if (waited && inPlace-- == 0) break;
            run.Lines.push_back(std::move(line));
        }
        pending.clear();
        return run.Error.empty();
    };
    // A file reached by a second name (a hard or symbolic link) is not replaced in again: its
    // text already holds the replacements, which might be found once more.
    std::set<std::pair<dev_t, ino_t>> seen;
    // A path that stat cannot reach is not skipped here.
    auto firstTime = [&seen](const std::string& path) {
        struct stat st {};
        return ::stat(path.c_str(), &st) != 0 || seen.emplace(st.st_dev, st.st_ino).second;
    };
    for (const std::string& name : names) {
        // goOn is given the number of files done so far, whether committed or still pending.
        if (goOn && !goOn(run.Lines.size() + pending.size())) break;
        const std::string path = qed::JoinPath(folder, name);
        try {
            int count = 0;
            const std::size_t waiting = batch.Pending();
            // The file is not read, and gets a line with 0, when find or replace is empty or when
            // it is a second name of a file already seen.
            if (!find.empty() && !replace.empty() && firstTime(path)) {
                std::string text;
                count = replaceInFileText(path, text, find, replace, matchCase, fallback);
                if (count > 0) batch.Add(path, [&](qed::TQedFileSink& out) { out.Write(text); });
            }
            // The file is flagged as waiting only when this step added it to the batch.
            pending.emplace_back(ResultLine(count, path), batch.Pending() > waiting);
        } catch (const qed::EInOutError& e) {
            // The files already in the batch are committed before the run ends. An error from that
            // commit takes the place of the one that stopped the run.
            if (commit()) run.Error = e.what();
            return run;
        }
        // A full batch is committed mid-run, and a failed commit ends the run with its error.
        if ((batch.Pending() >= kBatchFiles || batch.PendingBytes() >= kBatchBytes) && !commit())
            return run;
    }
    // Also reached after goOn stops the run, so changes made before a cancel are put in place. Any
    // error from this commit is already in run.Error.
    commit();
    return run;
}

namespace {
constexpr std::string_view kReplacements = " replacements: ";
}

// For 3 replacements in /a/b.htm the line is "3 replacements: /a/b.htm".
std::string ResultLine(int count, const std::string& path) {
    return std::to_string(count) + std::string(kReplacements) + path;
}

std::string PathOfResultLine(std::string_view line) {
    // The first occurrence is taken, which is the one right after the count, so a path that itself
    // holds the marker comes back whole.
    const std::size_t at = line.find(kReplacements);
    return at == std::string_view::npos ? std::string()
                                        : std::string(line.substr(at + kReplacements.size()));
}
