#pragma once
// The settings store object: sections of named values under one key path of the per-user
// store, with the program's value encoding. One is opened for each use and released after it.

#include "editor/Color.h"

#include <QString>
#include <QStringList>

// "Software\Veltrane\Quillant32\2.0": every setting of the program.
QString SettingsKeyPath();
// "Software\Veltrane\Quillant Pro 32\2.0": only Files / TidyDLL.
QString TidyKeyPath();

// An integer as the store writes it: decimal, or hexadecimal after "0x" or "0X" when the text
// is longer than two characters; fallback for anything else.
int ParseSettingInteger(const QString& text, int fallback);

class TSettingsStore {
public:
    explicit TSettingsStore(QString keyPath);

    QString ReadString(const QString& section, const QString& key, const QString& def) const;
    int ReadInteger(const QString& section, const QString& key, int def) const;
    bool ReadBool(const QString& section, const QString& key, bool def) const;
    qed::TQedColor ReadColor(const QString& section, const QString& key, qed::TQedColor def) const;
    // "name=value" lines, in the order the values were first written.
    QStringList ReadSection(const QString& section) const;

    // Each returns false when the store could not be written; the user is told once a run.
    bool WriteString(const QString& section, const QString& key, const QString& value);
    bool WriteInteger(const QString& section, const QString& key, int value);
    bool WriteBool(const QString& section, const QString& key, bool value);
    bool WriteColor(const QString& section, const QString& key, qed::TQedColor value);
    bool EraseSection(const QString& section);

private:
    bool written(bool ok);
    QString key_;
};
