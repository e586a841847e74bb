#pragma once
// The text the benchmarks work on: generated HTML of a given number of lines, about 50 bytes
// a line, always the same for the same count.

#include <random>
#include <string>

namespace bench {

inline std::string generateHtml(int lines, const char* lineEnd = "\r\n") {
    static const char* words[] = {"lorem",      "ipsum", "dolor",  "sit", "amet",    "consectetur",
                                  "adipiscing", "elit",  "sed",    "do",  "eiusmod", "tempor",
                                  "incididunt", "ut",    "labore", "et",  "dolore",  "magna"};
    std::mt19937 rng(42);
    std::string out;
    out.reserve(std::size_t(lines) * 54);
    for (int i = 0; i < lines; ++i) {
        std::string line;
        switch (i % 4) {
        case 0:
            line = "<P CLASS=\"c" + std::to_string(i % 97) + "\">";
            break;
        case 1:
            line = "  <A HREF=\"page" + std::to_string(i % 13) + ".htm\">";
            break;
        case 2:
            line = "\t<B>";
            break;
        default:
            line = "&nbsp;";
            break;
        }
        const int n = 3 + int(rng() % 6);
        for (int w = 0; w < n; ++w) {
            line += words[rng() % (sizeof words / sizeof *words)];
            line += ' ';
        }
        line += (i % 4 == 1) ? "</A>" : (i % 4 == 2) ? "</B>" : "";
        out += line;
        out += lineEnd;
    }
    return out;
}

} // namespace bench
