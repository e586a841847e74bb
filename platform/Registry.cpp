/*
 * Settings live in one INI-style file under the user's config folder, grouped under "key\section"
 * headers, with names and sections matched without regard to letter case. Reads go through
 * current(), which reparses the file only when its size, modification time or inode has changed.
 * Writes go through change(): under an exclusive lock file it rereads the bytes and has withValue
 * or withoutSection edit them as bytes, so comments, unknown lines and line ends survive. It then
 * writes the result with ReplaceFile and refreshes the cache. scan is the single parser both paths
 * share.
 */
#include "platform/Registry.h"

#include "editor/Cp1252.h"
#include "fileio/InOutError.h"
#include "fileio/ReadFile.h"
#include "fileio/ReplaceFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <algorithm>
#include <fcntl.h>
#include <map>
#include <memory>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// Its callers pass only characters below 0x80, so the result is always two uppercase digits.
QString hex2(char16_t c) {
    return QString::asprintf("%02X", unsigned(c));
}

// The byte written as two hexadecimal digits at s[i], or -1.
int hexByte(const QString& s, qsizetype i) {
    // "4a" gives 74; a non-hex digit, or fewer than two characters left, gives -1.
    if (i + 2 > s.size()) return -1;
    int code = 0;
    for (qsizetype k = i; k < i + 2; ++k) {
        const char16_t c = s[k].unicode();
        const int d = (c >= u'0' && c <= u'9')   ? c - u'0'
                      : (c >= u'a' && c <= u'f') ? c - u'a' + 10
                      : (c >= u'A' && c <= u'F') ? c - u'A' + 10
                                                 : -1;
        if (d < 0) return -1;
        code = code * 16 + d;
    }
    return code;
}

// The blanks at either end of s lie outside [first, last].
void innerRange(const QString& s, qsizetype& first, qsizetype& last) {
    // "  a b " gives first 2 and last 4. For an all-blank string first ends at size(), so every
    // blank counts as outer.
    first = 0;
    last = s.size() - 1;
    while (first < s.size() && s[first] == u' ')
        ++first;
    while (last >= first && s[last] == u' ')
        --last;
}

// Names also escape "=" anywhere and a leading "[", ";" or "#", which scan would read as a
// separator, header or comment. Outer blanks become \x20, and characters from 0x80 up stay as they
// are for UTF-8.
QString escape(const QString& s, bool name) {
    qsizetype first, last;
    innerRange(s, first, last);
    QString out;
    out.reserve(s.size());
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        const char16_t u = c.unicode();
        if (u == u'\\')
            out += QStringLiteral("\\\\");
        else if (u == u'\n')
            out += QStringLiteral("\\n");
        else if (u == u'\r')
            out += QStringLiteral("\\r");
        else if (u == u'\t')
            out += QStringLiteral("\\t");
        else if (u < 0x20 || u == 0x7F || (u == u' ' && (i < first || i > last)) ||
                 (name && (u == u'=' || (i == 0 && (u == u'[' || u == u';' || u == u'#')))))
            out += QStringLiteral("\\x") + hex2(u);
        else
            out += c;
    }
    return out;
}

// A per-path lock held for the life of the object; the lock file sits beside the store.
class FileLock {
public:
    explicit FileLock(const QString& path) {
        // The lock file is "<path>.lock", created if needed. flock blocks until no other holder
        // remains and is retried when a signal interrupts it.
        fd_ = ::open(QFile::encodeName(path + QStringLiteral(".lock")).constData(),
                     O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (fd_ >= 0)
            while (::flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
            }
    }
    ~FileLock() {
        if (fd_ >= 0) ::close(fd_); // closing releases the lock
    }
    bool held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

// The store's bytes; a missing file is an empty store.
QByteArray readStore(const std::string& name) {
    try {
        const std::string bytes = qed::ReadWholeFile(name);
        return QByteArray(bytes.data(), qsizetype(bytes.size()));
    } catch (const qed::EInOutError& e) {
        // Only a missing file is an empty store; any other read failure is raised again for the
        // caller.
        if (e.Code() == ENOENT) return {};
        throw;
    }
}

// A line in UTF-8 as the program writes it; anything else (as files brought from elsewhere
// hold) in the Windows code page, so that no byte is lost.
QString decodeLine(QByteArrayView raw) {
    // A stateless decoder reports an error for the line alone. A stray 0xE9 byte, for example, is
    // not valid UTF-8, so the whole line goes through the code page.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString line = utf8(raw);
    if (!utf8.hasError()) return line;
    line.clear();
    for (char c : raw)
        line += QChar(char16_t(qed::Cp1252ToUnicode(static_cast<unsigned char>(c))));
    return line;
}

} // namespace

Registry::Registry(QString filePath) : path_(std::move(filePath)) {}

// There is one Registry per path, kept until the program ends. A relative XDG_CONFIG_HOME is
// ignored, and a changed variable maps to another object.
Registry& Registry::user() {
    static std::map<QString, std::unique_ptr<Registry>> stores;
    QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (base.isEmpty() || !QDir::isAbsolutePath(base)) base = QDir::homePath() + "/.config";
    const QString path = base + QStringLiteral("/quillant32/registry.ini");
    auto& slot = stores[path];
    if (!slot) slot = std::make_unique<Registry>(path);
    return *slot;
}

QString Registry::escapeName(const QString& s) {
    return escape(s, true);
}

QString Registry::escapeValue(const QString& s) {
    return escape(s, false);
}

QString Registry::escapeHeader(const QString& s) {
    qsizetype first, last;
    innerRange(s, first, last);
    QString out;
    // Headers use %XX rather than backslashes: "a]b" becomes "a%5Db" and "%" becomes "%25".
    for (qsizetype i = 0; i < s.size(); ++i) {
        const char16_t u = s[i].unicode();
        if (u == u'%' || u == u']' || u < 0x20 || u == 0x7F ||
            (u == u' ' && (i < first || i > last)))
            out += u'%' + hex2(u);
        else
            out += s[i];
    }
    return out;
}

std::optional<QString> Registry::unescape(const QString& s) {
    QString out;
    out.reserve(s.size());
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (s[i] != u'\\') {
            out += s[i];
            continue;
        }
        // A trailing backslash, an unknown escape or a bad \x yields nullopt, and scan then leaves
        // the line unrecognised. "\x3D" gives "=".
        if (++i >= s.size()) return std::nullopt;
        switch (s[i].unicode()) {
        case u'\\':
            out += u'\\';
            break;
        case u'n':
            out += u'\n';
            break;
        case u'r':
            out += u'\r';
            break;
        case u't':
            out += u'\t';
            break;
        case u'x': {
            const int code = hexByte(s, i + 1);
            if (code < 0) return std::nullopt;
            out += QChar(char16_t(code));
            i += 2;
            break;
        }
        default:
            return std::nullopt;
        }
    }
    return out;
}

std::optional<QString> Registry::unescapeHeader(const QString& s) {
    QString out;
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (s[i] != u'%') {
            // A raw "]" inside a header is refused, since escapeHeader always writes it as %5D.
            if (s[i] == u']') return std::nullopt;
            out += s[i];
            continue;
        }
        const int code = hexByte(s, i + 1);
        if (code < 0) return std::nullopt;
        out += QChar(char16_t(code));
        i += 2;
    }
    return out;
}

// Yields one Line per physical line with byte offsets: begin, end before any "\r\n" or "\n", and
// next. Only header, broken-header and value lines get a kind. A header matching an earlier one in
// any letter case takes that earlier spelling, so later lookups can compare exactly.
std::vector<Registry::Line> Registry::scan(const QByteArray& bytes) {
    std::vector<Line> lines;
    std::vector<QString> headers; // the sections met so far, each once
    qsizetype current = -1;
    qsizetype start = 0;
    while (start < bytes.size()) {
        Line l;
        l.begin = start;
        qsizetype end = bytes.indexOf('\n', start);
        // For "a=1\r\nb" the first line has begin 0, end 3 and next 5; the second has begin 5, end
        // 6 and next 6.
        l.next = end < 0 ? bytes.size() : end + 1;
        if (end < 0) end = bytes.size();
        if (end > start && bytes[end - 1] == '\r') --end;
        l.end = end;
        start = l.next;
        const QString line = decodeLine(QByteArrayView(bytes.constData() + l.begin, end - l.begin));
        lines.push_back(l);
        Line& at = lines.back();
        if (line.isEmpty() || line[0] == u';' || line[0] == u'#') continue;
        if (line[0] == u'[') {
            // A damaged header takes its lines with it: they belong to no known section.
            at.kind = Line::BrokenHeader;
            current = -1;
            if (!line.endsWith(u']')) continue;
            const auto header = unescapeHeader(line.mid(1, line.size() - 2));
            if (!header || header->isEmpty()) continue;
            at.kind = Line::Header;
            for (qsizetype i = 0; i < qsizetype(headers.size()) && current < 0; ++i)
                if (headers[std::size_t(i)].compare(*header, Qt::CaseInsensitive) == 0) current = i;
            if (current < 0) {
                current = qsizetype(headers.size());
                headers.push_back(*header);
            }
            at.header = headers[std::size_t(current)];
            continue;
        }
        const qsizetype eq = line.indexOf(u'=');
        // Values before any header, under a broken header, or with "=" as the first character are
        // not values.
        if (current < 0 || eq <= 0) continue;
        const auto name = unescape(line.left(eq));
        const auto value = unescape(line.mid(eq + 1));
        // Lines that fail to unescape, or have an empty name, stay in the file but are ignored.
        if (!name || !value || name->isEmpty()) continue;
        at.kind = Line::Value;
        at.header = headers[std::size_t(current)];
        at.name = *name;
        at.value = *value;
        // "=" is a single byte in either encoding, and no escaped name holds one.
        at.valueBegin = bytes.indexOf('=', at.begin) + 1;
    }
    return lines;
}

// Sections keep the order in which they first appear, and repeated headers merge. A repeated name
// takes the last value but keeps the position of its first appearance.
std::vector<Registry::Section> Registry::parse(const QByteArray& bytes) {
    std::vector<Section> sections;
    for (const Line& l : scan(bytes)) {
        if (l.kind == Line::Header &&
            std::none_of(sections.begin(), sections.end(),
                         [&](const Section& s) { return s.header == l.header; }))
            sections.push_back({l.header, {}});
        if (l.kind != Line::Value) continue;
        // Always finds its section, because a value line's header came from a header line met
        // earlier in the same loop.
        Section& s = *std::find_if(sections.begin(), sections.end(),
                                   [&](const Section& s) { return s.header == l.header; });
        bool replaced = false;
        for (auto& [n, v] : s.values)
            if (n.compare(l.name, Qt::CaseInsensitive) == 0) {
                v = l.value;
                replaced = true;
            }
        if (!replaced) s.values.emplace_back(l.name, l.value);
    }
    return sections;
}

// An existing value has its last line rewritten in place. A new name goes after the section's last
// header or value line, and a new section is appended at the end of the file.
QByteArray Registry::withValue(const QByteArray& bytes, const QString& header, const QString& name,
                               const QString& value) {
    const std::vector<Line> lines = scan(bytes);
    const Line* last = nullptr;   // the line that holds the value now (the last one read wins)
    const Line* anchor = nullptr; // the last header or value line of the section
    for (const Line& l : lines) {
        if (l.kind != Line::Header && l.kind != Line::Value) continue;
        if (l.header.compare(header, Qt::CaseInsensitive) != 0) continue;
        anchor = &l;
        if (l.kind == Line::Value && l.name.compare(name, Qt::CaseInsensitive) == 0) last = &l;
    }
    QByteArray out = bytes;
    if (last) {
        // A line read in the Windows code page is written again whole, in UTF-8: with only its
        // value in UTF-8 the line would read as UTF-8, and its name as another name.
        const QByteArrayView was(bytes.constData() + last->begin, last->end - last->begin);
        if (decodeLine(was) != QString::fromUtf8(was))
            return out.replace(last->begin, last->end - last->begin,
                               (escapeName(last->name) + u'=' + escapeValue(value)).toUtf8());
        // Otherwise only the value's own bytes change, and the name keeps its spelling.
        return out.replace(last->valueBegin, last->end - last->valueBegin,
                           escapeValue(value).toUtf8());
    }
    const QByteArray entry = (escapeName(name) + u'=' + escapeValue(value)).toUtf8();
    if (anchor) {
        // The new line copies the anchor's line end, so a file using "\r\n" keeps it.
        const bool crLf = anchor->next - anchor->end == 2;
        const QByteArray lineEnd = crLf ? "\r\n" : "\n";
        if (anchor->next == anchor->end) // the last line of a file without a final line end
            return out.insert(anchor->next, lineEnd + entry);
        return out.insert(anchor->next, entry + lineEnd);
    }
    // "x" becomes "x\n\n[h]\nn=v\n", while an empty file becomes just "[h]\nn=v\n".
    if (!out.isEmpty() && !out.endsWith('\n')) out += '\n';
    if (!out.isEmpty()) out += '\n';
    return out + '[' + escapeHeader(header).toUtf8() + "]\n" + entry + '\n';
}

QByteArray Registry::withoutSection(const QByteArray& bytes, const QString& header) {
    QByteArray out;
    bool dropping = false;
    // Drops each matching header with every line up to the next header, broken or not, including
    // comments in between. Lines before the first header are kept.
    for (const Line& l : scan(bytes)) {
        if (l.kind == Line::Header || l.kind == Line::BrokenHeader)
            dropping = l.kind == Line::Header && l.header.compare(header, Qt::CaseInsensitive) == 0;
        if (!dropping) out += QByteArrayView(bytes.constData() + l.begin, l.next - l.begin);
    }
    return out;
}

Registry::Stamp Registry::stampOf() const {
    struct stat st {};
    if (::stat(QFile::encodeName(path_).constData(), &st) != 0) return {};
    // The modification time is in nanoseconds. The inode tells a replaced file from the old one
    // even when size and time are equal.
    return {qint64(st.st_size), qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec,
            qint64(st.st_ino)};
}

const std::vector<Registry::Section>& Registry::current() {
    const Stamp now = stampOf();
    // A stamp with negative size, as a failed stat gives here, means a missing file, which is an
    // empty store.
    if (now.size < 0) {
        cache_.clear();
        cacheStamp_ = now;
    } else if (!(now == cacheStamp_)) {
        QByteArray bytes;
        try {
            // After a failed read the cache is empty, and the new stamp means no retry until the
            // file changes.
            bytes = readStore(QFile::encodeName(path_).toStdString());
        } catch (const qed::EInOutError&) {
            // Unreadable: every reader gets its default, and writes refuse to go on.
        }
        cache_ = parse(bytes);
        cacheStamp_ = now;
    }
    return cache_;
}

const Registry::Section* Registry::find(const QString& key, const QString& section) {
    // Sections are found by the joined header, case-insensitively: key "K" and section "S" give
    // "K\S".
    const QString header = key + u'\\' + section;
    for (const Section& s : current())
        if (s.header.compare(header, Qt::CaseInsensitive) == 0) return &s;
    return nullptr;
}

std::optional<QString> Registry::value(const QString& key, const QString& section,
                                       const QString& name) {
    if (const Section* s = find(key, section))
        for (const auto& [n, v] : s->values)
            if (n.compare(name, Qt::CaseInsensitive) == 0) return v;
    return std::nullopt;
}

// Gives "name=value" with both unescaped, in the section's order.
QStringList Registry::sectionLines(const QString& key, const QString& section) {
    QStringList lines;
    if (const Section* s = find(key, section))
        for (const auto& [n, v] : s->values)
            lines << n + u'=' + v;
    return lines;
}

template <class Change>
bool Registry::change(Change&& apply) {
    lastError_.clear();
    // The store's folder must exist before the lock file can be created beside the store.
    if (!QDir().mkpath(QFileInfo(path_).absolutePath())) {
        lastError_ = QStringLiteral("Cannot create the folder of \"%1\"").arg(path_);
        return false;
    }
    FileLock lock(path_);
    // Read afresh under the lock: another copy of the program may have written meanwhile. A
    // file that is there but cannot be read is never written over.
    const std::string name = QFile::encodeName(path_).toStdString();
    try {
        QByteArray bytes = readStore(name);
        bytes = apply(bytes);
        qed::ReplaceFile(name, [&](qed::TQedFileSink& out) {
            out.Write(bytes.constData(), std::size_t(bytes.size()));
        });
        // The cache is taken from the bytes just written and is left untouched when anything
        // before this line raises.
        cache_ = parse(bytes);
    } catch (const qed::EInOutError& e) {
        lastError_ = QString::fromLocal8Bit(e.what());
        return false;
    }
    // Stamped while the lock is still held, so this write itself does not trigger a reparse.
    cacheStamp_ = stampOf();
    return true;
}

bool Registry::setValue(const QString& key, const QString& section, const QString& name,
                        const QString& value) {
    const QString header = key + u'\\' + section;
    return change([&](const QByteArray& bytes) { return withValue(bytes, header, name, value); });
}

bool Registry::eraseSection(const QString& key, const QString& section) {
    const QString header = key + u'\\' + section;
    // The file is rewritten even when no such section exists.
    return change([&](const QByteArray& bytes) { return withoutSection(bytes, header); });
}

} // namespace platform
