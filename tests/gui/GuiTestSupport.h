#pragma once
// What the window tests share: the per-user settings and data in a temporary folder, fresh
// for each test.

#include "app/Settings.h"
#include "editor/CustomEditor.h"
#include "platform/doubles/ScriptedDialogs.h"

#include <QAction>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <string>
#include <utility>

// A file's bytes; "(missing)" when it cannot be read, so that no expected content matches.
inline QByteArray slurp(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
}

inline void spit(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

inline void useTemporarySettings(const QTemporaryDir& dir) {
    qputenv("XDG_CONFIG_HOME", dir.path().toUtf8());
    qputenv("XDG_DATA_HOME", dir.path().toUtf8());
    QFile::remove(dir.filePath("quillant32/registry.ini"));
    // A window test scripts every dialog it expects: the tip shows at start only when asked.
    TSettingsStore(SettingsKeyPath()).WriteBool("Settings", "ShowTipsAtStartup", false);
}

// File New as a user who cancels the document properties dialog it opens: a new, empty
// document. act triggers the command (menu item, button or key).
template <class Act>
inline void cancellingProperties(Act&& act) {
    QStringList failures;
    platform::ScriptedDialogs dialogs([&](const QString& m) { failures << m; });
    dialogs.then([](QDialog&) { return int(QDialog::Rejected); });
    act();
    if (dialogs.shown() != QStringList{QStringLiteral("Document Properties")})
        failures << QStringLiteral("File New showed: ") + dialogs.shown().join(u',');
    for (const QString& f : failures)
        QTest::qFail(qPrintable(f), __FILE__, __LINE__);
}

inline void triggerFileNew(QAction* fileNew) {
    cancellingProperties([fileNew] { fileNew->trigger(); });
}

// An editor's paragraphs joined by line feeds.
inline std::string paragraphsOf(qed::TQedCustomEditor& editor) {
    std::string out;
    for (std::int32_t p = 1; p <= editor.ParaCount(); ++p) {
        if (p > 1) out += '\n';
        out += editor.GetPara(p);
    }
    return out;
}

// The caret as (line, column).
inline std::pair<int, int> caretOf(qed::TQedCustomEditor& editor) {
    std::int32_t col = 0;
    const std::int32_t line = editor.GetCaretPosition(col);
    return {line, col};
}
