/*
 * Finds the desktop's default program for a MIME type by reading the freedesktop.org key files
 * directly, with no state kept between calls, so every call rereads them. It builds the ordered
 * list of mimeapps.list files from the XDG variables and their fallbacks, and takes the first
 * whose "Default Applications" entry names an installed .desktop file. Failing that, it takes the
 * first installed file that a mimeinfo.cache lists. The chosen file's Exec value is unescaped,
 * split by SplitWords, and its field codes are rewritten into a command with "%1" for the file.
 */
#include "platform/DesktopDefaults.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

namespace platform {

namespace {

// A variable that is unset and one set to the empty string both give the fallback.
QString env(const char* name, const QString& fallback) {
    const QString v = qEnvironmentVariable(name);
    return v.isEmpty() ? fallback : v;
}

// Empty entries are dropped, so "a::b" gives two folders, and a value of only colons gives no
// folders rather than the fallback.
QStringList dirList(const char* name, const QString& fallback) {
    QStringList dirs;
    for (const QString& d : env(name, fallback).split(u':', Qt::SkipEmptyParts))
        dirs << d;
    return dirs;
}

QString configHome() {
    return env("XDG_CONFIG_HOME", QDir::homePath() + QStringLiteral("/.config"));
}
QString dataHome() {
    return env("XDG_DATA_HOME", QDir::homePath() + QStringLiteral("/.local/share"));
}

// Data home comes first, then each data dir. With nothing set: ~/.local/share/applications,
// /usr/local/share/applications, /usr/share/applications.
QStringList applicationDirs() {
    QStringList dirs{dataHome() + QStringLiteral("/applications")};
    for (const QString& d : dirList("XDG_DATA_DIRS", QStringLiteral("/usr/local/share:/usr/share")))
        dirs << d + QStringLiteral("/applications");
    return dirs;
}

// The values of one key in one group of a key file, ";"-separated.
QStringList keyFileList(const QString& file, const QString& group, const QString& key) {
    QFile f(file);
    // A missing or unreadable file reads as a key that is not there.
    if (!f.open(QIODevice::ReadOnly)) return {};
    QTextStream in(&f);
    QString current;
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.startsWith(u'[')) {
            current = line.mid(1, line.indexOf(u']') - 1);
            continue;
        }
        if (current != group) continue;
        const qsizetype eq = line.indexOf(u'=');
        // Skips lines with no "=" or with "=" first. The key must match exactly after trimming,
        // and only the first matching line of the group counts.
        if (eq <= 0 || line.left(eq).trimmed() != key) continue;
        // "a.desktop;b.desktop;" gives ["a.desktop", "b.desktop"]; the trailing ";" adds nothing.
        return line.mid(eq + 1).trimmed().split(u';', Qt::SkipEmptyParts);
    }
    return {};
}

// Where an installed .desktop file of this id lies; "kde-a.desktop" may be "kde/a.desktop".
QString desktopFile(const QString& id) {
    // In each folder the id is tried as it is, then with its dashes turned into "/" one at a time
    // from the left: "x-y-z.desktop" tries x-y-z.desktop, x/y-z.desktop, x/y/z.desktop. The first
    // folder with a hit wins.
    for (const QString& dir : applicationDirs()) {
        QString name = id;
        for (;;) {
            const QString path = dir + u'/' + name;
            if (QFileInfo(path).isFile()) return path;
            const qsizetype dash = name.indexOf(u'-');
            if (dash < 0) break;
            name[dash] = u'/';
        }
    }
    return {};
}

QString firstInstalled(const QStringList& ids) {
    // Ids are tried in the list's order, so a default that is not installed passes to the next
    // one.
    for (const QString& id : ids)
        if (const QString path = desktopFile(id.trimmed()); !path.isEmpty()) return path;
    return {};
}

// A key file value's own escapes: \s \n \t \r \\.
QString unescapeValue(const QString& v) {
    QString out;
    for (qsizetype i = 0; i < v.size(); ++i) {
        // A lone backslash at the very end is kept. An unknown escape such as "\q" keeps just "q",
        // which is also how "\\" gives "\".
        if (v[i] != u'\\' || i + 1 == v.size()) {
            out += v[i];
            continue;
        }
        const QChar c = v[++i];
        out += c == u's'   ? QChar(u' ')
               : c == u'n' ? QChar(u'\n')
               : c == u't' ? QChar(u'\t')
               : c == u'r' ? QChar(u'\r')
                           : c;
    }
    return out;
}

} // namespace

// A quote joins with the text around it, so a"b c"d is the one word "ab cd". An unclosed quote
// runs to the end of the text.
QStringList SplitWords(const QString& exec, bool backslashInQuotes) {
    QStringList words;
    QString word;
    bool inWord = false, quoted = false;
    for (qsizetype i = 0; i < exec.size(); ++i) {
        const QChar c = exec[i];
        if (quoted) {
            if (c == u'"')
                quoted = false;
            else if (backslashInQuotes && c == u'\\' && i + 1 < exec.size())
                word += exec[++i];
            else
                word += c;
        } else if (c == u'"') {
            // Setting inWord here is what keeps an empty pair "" as an empty word.
            quoted = inWord = true;
        } else if (c == u' ' || c == u'\t') {
            if (inWord) words << word;
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (inWord) words << word;
    return words;
}

QString DefaultProgramCommand(const QString& mimeType) {
    QStringList lists;
    QStringList desktops;
    // "KDE:GNOME" makes kde-mimeapps.list and gnome-mimeapps.list come before mimeapps.list in
    // every folder.
    for (const QString& d :
         qEnvironmentVariable("XDG_CURRENT_DESKTOP").split(u':', Qt::SkipEmptyParts))
        desktops << d.toLower();
    auto addLists = [&](const QString& dir) {
        for (const QString& d : desktops)
            lists << dir + u'/' + d + QStringLiteral("-mimeapps.list");
        lists << dir + QStringLiteral("/mimeapps.list");
    };
    addLists(configHome());
    for (const QString& d : dirList("XDG_CONFIG_DIRS", QStringLiteral("/etc/xdg")))
        addLists(d);
    for (const QString& d : applicationDirs())
        addLists(d);

    QString file;
    for (const QString& list : lists) {
        // A list whose defaults are all uninstalled gives nothing, and the search moves on to the
        // next list.
        file = firstInstalled(keyFileList(list, QStringLiteral("Default Applications"), mimeType));
        if (!file.isEmpty()) break;
    }
    if (file.isEmpty())
        for (const QString& dir : applicationDirs()) {
            file = firstInstalled(keyFileList(dir + QStringLiteral("/mimeinfo.cache"),
                                              QStringLiteral("MIME Cache"), mimeType));
            if (!file.isEmpty()) break;
        }
    if (file.isEmpty()) return {};

    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) return {};
    QString exec;
    {
        QTextStream in(&f);
        QString group;
        while (!in.atEnd()) {
            const QString line = in.readLine().trimmed();
            if (line.startsWith(u'['))
                group = line.mid(1, line.indexOf(u']') - 1);
            else if (group == u"Desktop Entry" && line.startsWith(QStringLiteral("Exec=")))
                exec = unescapeValue(line.mid(5).trimmed());
        }
    }
    QStringList words;
    for (const QString& w : SplitWords(exec, true)) {
        QString out;
        bool hadCode = false;
        for (qsizetype i = 0; i < w.size(); ++i) {
            // A "%" at the end of a word is kept as it is.
            if (w[i] != u'%' || i + 1 == w.size()) {
                out += w[i];
                continue;
            }
            const QChar code = w[++i];
            if (code == u'%') {
                out += u'%';
                continue;
            }
            hadCode = true;
            // Other codes vanish without text: "x%iy" becomes "xy", while "--icon" before a lone
            // "%i" stays.
            if (code == u'u' || code == u'U' || code == u'f' || code == u'F')
                out += QStringLiteral("%1");
        }
        // A word that was only a dropped code (%i, %c, %k) goes with it.
        if (out.isEmpty() && hadCode) continue;
        // A word left empty by "" in the Exec value comes back as "".
        words << (out.contains(u' ') || out.isEmpty() ? u'"' + out + u'"' : out);
    }
    return words.join(u' ');
}

} // namespace platform
