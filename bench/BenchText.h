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

// The same kind of page in UTF-8 with about a third of its bytes outside ASCII: accented
// Latin, Greek, Cyrillic and CJK words among the ASCII markup.
inline std::string generateUtf8Html(int lines, const char* lineEnd = "\r\n") {
    static const char* words[] = {"caf\xC3\xA9",
                                  "na\xC3\xAFve",
                                  "gr\xC3\xB6\xC3\x9F"
                                  "e",
                                  "\xCE\xA9\xCE\xBC\xCE\xAD\xCE\xB3\xCE\xB1",
                                  "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82",
                                  "\xE6\xBC\xA2\xE5\xAD\x97",
                                  "lorem",
                                  "ipsum",
                                  "dolor",
                                  "magna"};
    std::mt19937 rng(42);
    std::string out;
    out.reserve(std::size_t(lines) * 64);
    for (int i = 0; i < lines; ++i) {
        out += i % 2 ? "<P>" : "\t<B>";
        const int n = 3 + int(rng() % 6);
        for (int w = 0; w < n; ++w) {
            out += words[rng() % (sizeof words / sizeof *words)];
            out += ' ';
        }
        out += i % 2 ? "</P>" : "</B>";
        out += lineEnd;
    }
    return out;
}

} // namespace bench
