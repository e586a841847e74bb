#include "editor/TextFile.h"

#include "editor/Wrap.h"

#include "fileio/InOutError.h"
#include "fileio/ReadFile.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace qed {

namespace {

// One line of CR LF text: where its characters end, where the next line starts, how it
// ends, and how many empty lines the further CRs of a run of lone CRs add after it.
struct CrLfLine {
    enum Ending { None, Lf, CrLf, Cr };
    const char* end;
    const char* next;
    Ending ending;
    std::size_t emptyAfter;
};

CrLfLine nextCrLfLine(const char* p, const char* stop) {
    const char* q = p;
    while (q < stop && *q != '\r' && *q != '\n')
        ++q;
    if (q == stop) return {q, q, CrLfLine::None, 0};
    if (*q == '\n') return {q, q + 1, CrLfLine::Lf, 0};
    const char* r = q;
    while (r < stop && *r == '\r')
        ++r;
    if (r < stop && *r == '\n') return {r - 1, r + 1, CrLfLine::CrLf, 0};
    return {q, r, CrLfLine::Cr, std::size_t(r - q - 1)};
}

std::int32_t lengthOf(const char* from, const char* to) {
    return std::int32_t(std::min<std::ptrdiff_t>(to - from, INT32_MAX));
}

} // namespace

std::string ReadTextFile(const std::string& name) {
    std::string bytes = ReadWholeFile(name);
    if (std::memchr(bytes.data(), '\0', bytes.size())) RefuseNulBytes(name, bytes);
    return bytes;
}

void RefuseNulBytes(const std::string& name, std::string_view start) {
    if (start.starts_with("\xFF\xFE") || start.starts_with("\xFE\xFF"))
        throw EInOutError("\"" + name +
                              "\" is written in UTF-16, which cannot be edited here: save it as "
                              "UTF-8 first.",
                          0);
    throw EInOutError("\"" + name +
                          "\" holds NUL characters: it is not a text file and cannot be "
                          "edited here.",
                      0);
}

bool LooksLfOnly(std::string_view bytes) {
    std::size_t lf = 0, crLf = 0, cr = 0;
    const char* end = bytes.data() + bytes.size();
    for (const char* p = bytes.data(); p < end;) {
        const CrLfLine line = nextCrLfLine(p, end);
        if (line.ending == CrLfLine::Cr) {
            // Blanks between CRs and an LF go when the line is trimmed, and the saved file
            // then has a CR LF there: counted as one, the file and its saved form agree.
            const char* q = line.next;
            while (q < end && isBlank(*q))
                ++q;
            if (q < end && *q == '\n') {
                ++crLf;
                p = q + 1;
                continue;
            }
        }
        if (line.ending == CrLfLine::Lf) ++lf;
        if (line.ending == CrLfLine::CrLf) ++crLf;
        if (line.ending == CrLfLine::Cr) cr += 1 + line.emptyAfter;
        p = line.next;
    }
    return lf + crLf + cr == 0 || lf >= crLf + cr;
}

void ForEachLine(std::string_view bytes, bool lfOnly,
                 const std::function<bool(const char*, std::int32_t)>& fn) {
    const char* p = bytes.data();
    const char* end = p + bytes.size();
    while (p < end) {
        if (lfOnly) {
            const char* lf = static_cast<const char*>(std::memchr(p, '\n', std::size_t(end - p)));
            const char* e = lf ? lf : end;
            if (!fn(p, lengthOf(p, e))) return;
            p = lf ? lf + 1 : end;
            continue;
        }
        const CrLfLine line = nextCrLfLine(p, end);
        if (!fn(p, lengthOf(p, line.end))) return;
        for (std::size_t k = 0; k < line.emptyAfter; ++k)
            if (!fn(line.next, 0)) return;
        p = line.next;
    }
}

std::string BackupNameFor(const std::string& name, const std::string& ext) {
    const std::size_t slash = name.rfind('/');
    const std::size_t dot = name.rfind('.');
    const bool hasExt = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    return (hasExt ? name.substr(0, dot) : name) + "." + ext;
}

} // namespace qed
