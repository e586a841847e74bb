#pragma once
// The per-user settings store: one text file holding sections of named text values under key
// paths, as the system registry would. Every write locks the file, reads it again, changes the
// one value and replaces the file whole, so two running copies never lose each other's values
// and a crash never leaves half a file. A damaged line is skipped; the rest still loads, and
// writes keep it byte for byte. A file that is there but cannot be read is never written over.
// Lines in another encoding than UTF-8 read in the Windows code page.
//
// File layout: a "[key path\section]" header per section, then "name=value" lines. In names
// and values a backslash starts an escape (\\ \n \r \t \xHH), used for control characters,
// backslashes, blanks at either end, and in names for "=" and a leading "[", ";" or "#". In
// headers, "%HH" escapes "%", "]", control characters and blanks at either end.

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace platform {

class Registry {
public:
    explicit Registry(QString filePath);

    // The current user's store: ${XDG_CONFIG_HOME:-~/.config}/quillant32/registry.ini.
    static Registry& user();

    const QString& filePath() const { return path_; }

    std::optional<QString> value(const QString& key, const QString& section, const QString& name);
    // Every value of a section, as "name=value" lines in file order.
    QStringList sectionLines(const QString& key, const QString& section);
    // False, with the reason in lastError(), when the file could not be written.
    bool setValue(const QString& key, const QString& section, const QString& name,
                  const QString& value);
    bool eraseSection(const QString& key, const QString& section);
    const QString& lastError() const { return lastError_; }

    // The text forms, for tests and for anyone reading the file by hand.
    static QString escapeName(const QString& s);
    static QString escapeValue(const QString& s);
    static QString escapeHeader(const QString& s);
    static std::optional<QString> unescape(const QString& s);
    static std::optional<QString> unescapeHeader(const QString& s);

private:
    struct Section {
        QString header; // key path + "\" + section
        std::vector<std::pair<QString, QString>> values;
    };
    // One line of the file as it was read: its bytes (without and with its line end) and
    // what the reader understood of it. Writes change the bytes of one value and keep every
    // other byte of the file, lines the reader does not understand included.
    struct Line {
        enum Kind { Other, Header, BrokenHeader, Value } kind = Other;
        qsizetype begin = 0, end = 0, next = 0;
        qsizetype valueBegin = 0; // Value: where the value's bytes start
        QString header;           // Header and Value: the section
        QString name, value;      // Value
    };
    struct Stamp {
        qint64 size = -1, mtimeNs = -1, inode = -1;
        bool operator==(const Stamp&) const = default;
    };

    // The parsed file, read again when it changed on disk.
    const std::vector<Section>& current();
    const Section* find(const QString& key, const QString& section);
    static std::vector<Line> scan(const QByteArray& bytes);
    static std::vector<Section> parse(const QByteArray& bytes);
    static QByteArray withValue(const QByteArray& bytes, const QString& header, const QString& name,
                                const QString& value);
    static QByteArray withoutSection(const QByteArray& bytes, const QString& header);
    Stamp stampOf() const;
    template <class Change>
    bool change(Change&& apply);

    QString path_;
    std::vector<Section> cache_;
    Stamp cacheStamp_;
    QString lastError_;
};

} // namespace platform
