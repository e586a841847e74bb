#pragma once
// How the store cuts a pasted text into lines, for the test models of the store: each line
// break (CR LF, LF, or CRs before an LF) ends a line; the CRs are not part of its content.

#include <string>
#include <vector>

struct TPastedLine {
    std::string Content;
    bool EndsLine; // false only for the text after the last line break
};

inline std::vector<TPastedLine> PastedLines(const std::string& t) {
    std::vector<TPastedLine> lines;
    std::size_t c = 0;
    while (c < t.size()) {
        const std::size_t lf = t.find('\n', c);
        const bool endsLine = lf != std::string::npos;
        std::size_t e = endsLine ? lf : t.size();
        while (endsLine && e > c && t[e - 1] == '\r')
            --e;
        lines.push_back({t.substr(c, e - c), endsLine});
        c = endsLine ? lf + 1 : t.size();
    }
    return lines;
}
