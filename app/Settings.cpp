/*
 * Wraps the user registry store for one key path. Reads return the stored text or the given
 * default; integers are parsed strictly, and booleans and colours go through integers. Every write
 * passes its result through written, which shows one error message for the first failed write in
 * the run and then only returns the result.
 */
#include "app/Settings.h"

#include "platform/Prompts.h"
#include "platform/Registry.h"

QString SettingsKeyPath() {
    return QStringLiteral("Software\\Veltrane\\Quillant32\\2.0");
}

QString TidyKeyPath() {
    return QStringLiteral("Software\\Veltrane\\Quillant Pro 32\\2.0");
}

// A "0x" prefix takes up to eight hex digits; otherwise decimal digits with an optional leading
// sign are read. Examples: "0xFF" gives 255, "0xFFFFFFFF" gives -1, "0x100000000" and " 5" give
// fallback, and "+7" gives 7. A bare "0x" or "-" fails the decimal check and gives fallback.
int ParseSettingInteger(const QString& text, int fallback) {
    bool ok = false;
    if (text.size() > 2 && text[0] == u'0' && (text[1] == u'x' || text[1] == u'X')) {
        const QString digits = text.mid(2);
        // Digits only: no sign or blanks after the prefix.
        for (QChar c : digits)
            if (!((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F')))
                return fallback;
        const qint64 v = digits.toLongLong(&ok, 16);
        if (!ok || v > 0xFFFFFFFFLL) return fallback;
        return int(quint32(v)); // eight digits give the full 32 bits, as a colour needs
    }
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (!(c >= u'0' && c <= u'9') && !(i == 0 && (c == u'-' || c == u'+') && text.size() > 1))
            return fallback;
    }
    const int value = text.toInt(&ok, 10);
    return ok ? value : fallback;
}

TSettingsStore::TSettingsStore(QString keyPath) : key_(std::move(keyPath)) {}

QString TSettingsStore::ReadString(const QString& section, const QString& key,
                                   const QString& def) const {
    return platform::Registry::user().value(key_, section, key).value_or(def);
}

int TSettingsStore::ReadInteger(const QString& section, const QString& key, int def) const {
    const auto v = platform::Registry::user().value(key_, section, key);
    return v ? ParseSettingInteger(*v, def) : def;
}

// Any nonzero value is true, so "2" reads as true; unparsable text gives the default.
bool TSettingsStore::ReadBool(const QString& section, const QString& key, bool def) const {
    return ReadInteger(section, key, def ? 1 : 0) != 0;
}

qed::TQedColor TSettingsStore::ReadColor(const QString& section, const QString& key,
                                         qed::TQedColor def) const {
    return qed::TQedColor(ReadInteger(section, key, int(def)));
}

QStringList TSettingsStore::ReadSection(const QString& section) const {
    return platform::Registry::user().sectionLines(key_, section);
}

bool TSettingsStore::written(bool ok) {
    // Static, so it is shared by every store: the message appears once per run however many writes
    // fail.
    static bool told = false;
    if (!ok && !told) {
        told = true;
        platform::prompts().messageBox(
            QStringLiteral("Settings"),
            QStringLiteral("Your settings could not be saved, so changes will be lost when "
                           "Quillant32 closes.\n\n") +
                platform::Registry::user().lastError(),
            platform::MsgKind::Error, platform::MsgButtons::Ok);
    }
    return ok;
}

bool TSettingsStore::WriteString(const QString& section, const QString& key, const QString& value) {
    return written(platform::Registry::user().setValue(key_, section, key, value));
}

bool TSettingsStore::WriteInteger(const QString& section, const QString& key, int value) {
    return WriteString(section, key, QString::number(value));
}

bool TSettingsStore::WriteBool(const QString& section, const QString& key, bool value) {
    return WriteString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

bool TSettingsStore::WriteColor(const QString& section, const QString& key, qed::TQedColor value) {
    return WriteInteger(section, key, int(value));
}

bool TSettingsStore::EraseSection(const QString& section) {
    return written(platform::Registry::user().eraseSection(key_, section));
}
