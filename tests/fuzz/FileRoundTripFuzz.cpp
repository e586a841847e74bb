// Any bytes as a file: loaded by the line-end reader the editor picks and by the CR LF reader,
// with encoding detection, then saved. The saved bytes are the input's lines, each without the
// trailing blanks that loading trims, each ended by the line end of the reader; a NUL byte
// makes the load fail and leaves the text shown before untouched.

#include "FuzzSupport.h"
#include "editor/HtmlEditor.h"
#include "editor/TextFile.h"
#include "fileio/InOutError.h"

#include <string_view>
#include <vector>

using namespace qed;

namespace {

// The lines of a text the way a reader splits it. LF-only: each LF ends a line. CR LF: the
// last CR of a run of CRs before an LF ends the line with the LF (the CRs before it stay in
// the line); a run of CRs with no LF after it ends one line per CR; a lone LF ends a line.
std::vector<std::string> linesOf(std::string_view t, bool lfOnly) {
    std::vector<std::string> lines;
    std::string cur;
    bool open = false;
    for (std::size_t i = 0; i < t.size(); ++i) {
        const char c = t[i];
        if (c == '\n' || (!lfOnly && c == '\r')) {
            if (c == '\r') {
                std::size_t k = i;
                while (k < t.size() && t[k] == '\r')
                    ++k;
                if (k < t.size() && t[k] == '\n') {
                    cur.append(k - i - 1, '\r');
                    lines.push_back(cur);
                    cur.clear();
                    open = false;
                    i = k;
                    continue;
                }
            }
            lines.push_back(cur);
            cur.clear();
            open = false;
            continue;
        }
        cur += c;
        open = true;
    }
    if (open) lines.push_back(cur);
    return lines;
}

std::string expectedSave(std::string_view text, bool lfOnly, bool trim, bool bom,
                         std::string_view lineEnd) {
    std::string out = bom ? std::string(kUtf8Bom) : std::string();
    for (std::string line : linesOf(text, lfOnly)) {
        if (trim)
            while (!line.empty() && (line.back() == ' ' || line.back() == '\t'))
                line.pop_back();
        out += line;
        out += lineEnd;
    }
    return out;
}

// The text as the lines of its file: a paragraph that continues is joined to the next.
std::vector<std::string> fileLines(TQedCustomEditor& ed) {
    std::vector<std::string> lines{""};
    for (std::int32_t p = 1; p <= ed.ParaCount(); ++p) {
        lines.back() += ed.GetPara(p);
        if (!ed.Store().GetPara(p)->Continues) lines.emplace_back();
    }
    return lines;
}

std::string joined(const std::vector<std::string>& paras) {
    std::string out;
    for (const std::string& p : paras)
        out += "[" + p + "]";
    return out;
}

// Loads the file into a fresh editor holding other text first; returns whether it loaded.
template <class Editor>
bool load(Editor& ed, const std::string& path, bool trim, std::int32_t limit) {
    ed.InsertString("before");
    ed.TrimWhiteSpace = trim;
    if (limit) ed.SetParaLengthLimit(limit);
    try {
        ed.LoadFromFile(path);
        return true;
    } catch (const EInOutError&) {
        FUZZ_CHECK(ed.ParaCount() == 1 && ed.GetPara(1) == "before", "a failed load kept the text");
        return false;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    const std::string in = fuzz::ScratchDir() + "/in.htm", out = fuzz::ScratchDir() + "/out.htm";
    fuzz::WriteBytes(in, input);
    const bool hasNul = input.find('\0') != std::string::npos;
    // The options come from the bytes too, so that the fuzzer reaches every combination.
    unsigned sum = 0;
    for (unsigned char c : input)
        sum = sum * 31 + c;
    const bool trim = sum & 1;
    // A small paragraph limit makes long lines take the path of over-long file lines.
    const std::int32_t limit = (sum >> 1 & 3) == 0 ? 7 + std::int32_t(sum >> 3 & 7) : 0;

    {
        TQedHtmlEditor ed;
        if (load(ed, in, trim, limit)) {
            FUZZ_CHECK(!hasNul, "a NUL byte is refused");
            const TQedEncodingInfo info = ed.EncodingInfo();
            FUZZ_CHECK(info == DetectEncoding(input, ed.DefaultEncoding), "detected encoding");
            const bool lfOnly = ed.LineEndStyle() == TQedHtmlEditor::leLfOnly;
            FUZZ_CHECK(lfOnly == LooksLfOnly(input), "line-end style");
            const std::string_view text =
                std::string_view(input).substr(info.Bom ? kUtf8Bom.size() : 0);
            const char* lineEnd = lfOnly ? "\n" : "\r\n";
            ed.SaveWithLineEnd(out, lineEnd);
            const std::string saved = fuzz::ReadBytes(out);
            FUZZ_CHECK(saved == expectedSave(text, lfOnly, trim, info.Bom, lineEnd),
                       "saved bytes of the editor's reader: " + saved);
            // What was saved loads again to the same lines (an over-long line may break into
            // paragraphs elsewhere once its trailing blanks are gone).
            const std::vector<std::string> before = fileLines(ed);
            ed.LoadFromFile(out);
            const std::vector<std::string> after = fileLines(ed);
            FUZZ_CHECK(after == before, "a saved file reloads to the same text: " + joined(before) +
                                            " became " + joined(after));
        } else {
            FUZZ_CHECK(hasNul, "only a NUL byte makes a readable file fail");
        }
    }
    {
        TQedCustomTextFileEditor ed;
        if (load(ed, in, trim, limit)) {
            FUZZ_CHECK(!hasNul, "a NUL byte is refused by the CR LF reader");
            const TQedEncodingInfo info = ed.EncodingInfo();
            FUZZ_CHECK(info == DetectEncoding(input, ed.DefaultEncoding),
                       "detected encoding of the CR LF reader");
            const std::string_view text =
                std::string_view(input).substr(info.Bom ? kUtf8Bom.size() : 0);
            ed.SaveToFile(out);
            const std::string saved = fuzz::ReadBytes(out);
            FUZZ_CHECK(saved == expectedSave(text, false, trim, info.Bom, "\r\n"),
                       "saved bytes of the CR LF reader: " + saved);
        } else {
            FUZZ_CHECK(hasNul, "only a NUL byte makes a readable file fail");
        }
    }
    return 0;
}
