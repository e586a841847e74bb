#include "platform/Registry.h"

#include "editor/QedExceptions.h"
#include "editor/TextFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <fcntl.h>
#include <map>
#include <memory>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

QString hex2(char16_t c) {
    return QString::asprintf("%02X", unsigned(c));
}

// The byte written as two hexadecimal digits at s[i], or -1.
int hexByte(const QString& s, qsizetype i) {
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
    first = 0;
    last = s.size() - 1;
    while (first < s.size() && s[first] == u' ')
        ++first;
    while (last >= first && s[last] == u' ')
        --last;
}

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

QByteArray readAll(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

} // namespace

Registry::Registry(QString filePath) : path_(std::move(filePath)) {}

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

std::vector<Registry::Section> Registry::parse(const QByteArray& bytes) {
    std::vector<Section> sections;
    Section* current = nullptr;
    qsizetype start = 0;
    while (start < bytes.size()) {
        qsizetype end = bytes.indexOf('\n', start);
        if (end < 0) end = bytes.size();
        QByteArrayView raw(bytes.constData() + start, end - start);
        start = end + 1;
        if (raw.endsWith('\r')) raw.chop(1);
        const QString line = QString::fromUtf8(raw);
        if (line.isEmpty() || line[0] == u';' || line[0] == u'#') continue;
        if (line[0] == u'[') {
            // A damaged header takes its lines with it: they belong to no known section.
            current = nullptr;
            if (!line.endsWith(u']')) continue;
            const auto header = unescapeHeader(line.mid(1, line.size() - 2));
            if (!header || header->isEmpty()) continue;
            for (Section& s : sections)
                if (s.header.compare(*header, Qt::CaseInsensitive) == 0) current = &s;
            if (!current) {
                sections.push_back({*header, {}});
                current = &sections.back();
            }
            continue;
        }
        const qsizetype eq = line.indexOf(u'=');
        if (!current || eq <= 0) continue;
        const auto name = unescape(line.left(eq));
        const auto value = unescape(line.mid(eq + 1));
        if (!name || !value || name->isEmpty()) continue;
        bool replaced = false;
        for (auto& [n, v] : current->values)
            if (n.compare(*name, Qt::CaseInsensitive) == 0) {
                v = *value;
                replaced = true;
            }
        if (!replaced) current->values.emplace_back(*name, *value);
    }
    return sections;
}

QByteArray Registry::serialize(const std::vector<Section>& sections) {
    QString out;
    for (const Section& s : sections) {
        if (!out.isEmpty()) out += u'\n';
        out += u'[' + escapeHeader(s.header) + QStringLiteral("]\n");
        for (const auto& [n, v] : s.values)
            out += escapeName(n) + u'=' + escapeValue(v) + u'\n';
    }
    return out.toUtf8();
}

Registry::Stamp Registry::stampOf() const {
    struct stat st {};
    if (::stat(QFile::encodeName(path_).constData(), &st) != 0) return {};
    return {qint64(st.st_size), qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec,
            qint64(st.st_ino)};
}

const std::vector<Registry::Section>& Registry::current() {
    const Stamp now = stampOf();
    if (now.size < 0) {
        cache_.clear();
        cacheStamp_ = now;
    } else if (!(now == cacheStamp_)) {
        cache_ = parse(readAll(path_));
        cacheStamp_ = now;
    }
    return cache_;
}

const Registry::Section* Registry::find(const QString& key, const QString& section) {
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
    if (!QDir().mkpath(QFileInfo(path_).absolutePath())) {
        lastError_ = QStringLiteral("Cannot create the folder of \"%1\"").arg(path_);
        return false;
    }
    FileLock lock(path_);
    // Read afresh under the lock: another copy of the program may have written meanwhile.
    std::vector<Section> sections = parse(readAll(path_));
    apply(sections);
    const QByteArray bytes = serialize(sections);
    try {
        qed::ReplaceFile(QFile::encodeName(path_).toStdString(), [&](qed::TQedFileSink& out) {
            out.Write(bytes.constData(), std::size_t(bytes.size()));
        });
    } catch (const qed::EInOutError& e) {
        lastError_ = QString::fromLocal8Bit(e.what());
        return false;
    }
    cache_ = std::move(sections);
    cacheStamp_ = stampOf();
    return true;
}

bool Registry::setValue(const QString& key, const QString& section, const QString& name,
                        const QString& value) {
    const QString header = key + u'\\' + section;
    return change([&](std::vector<Section>& sections) {
        Section* target = nullptr;
        for (Section& s : sections)
            if (s.header.compare(header, Qt::CaseInsensitive) == 0) target = &s;
        if (!target) {
            sections.push_back({header, {}});
            target = &sections.back();
        }
        for (auto& [n, v] : target->values)
            if (n.compare(name, Qt::CaseInsensitive) == 0) {
                v = value;
                return;
            }
        target->values.emplace_back(name, value);
    });
}

bool Registry::eraseSection(const QString& key, const QString& section) {
    const QString header = key + u'\\' + section;
    return change([&](std::vector<Section>& sections) {
        std::erase_if(sections, [&](const Section& s) {
            return s.header.compare(header, Qt::CaseInsensitive) == 0;
        });
    });
}

} // namespace platform
