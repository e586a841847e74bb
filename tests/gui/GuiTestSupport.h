#pragma once
// What the window tests share: the per-user settings and data in a temporary folder, fresh
// for each test.

#include <QFile>
#include <QTemporaryDir>

inline void useTemporarySettings(const QTemporaryDir& dir) {
    qputenv("XDG_CONFIG_HOME", dir.path().toUtf8());
    qputenv("XDG_DATA_HOME", dir.path().toUtf8());
    QFile::remove(dir.filePath("quillant32/registry.ini"));
}
