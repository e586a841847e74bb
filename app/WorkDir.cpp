/*
 * Keeps the working directory in one function-local static, which starts as the process's current
 * directory.
 */
#include "app/WorkDir.h"

#include <QDir>

namespace {

QString& workDir() {
    static QString dir = QDir::currentPath();
    return dir;
}

} // namespace

QString GetWorkDir() {
    const QString& d = workDir();
    return d.endsWith(u'/') ? d : d + u'/';
}

void SetWorkDir(const QString& dir) {
    workDir() = dir;
    QDir::setCurrent(dir);
}

QString DefaultWorkDir() {
    QString base = qEnvironmentVariable("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME is ignored, as when it is unset.
    if (base.isEmpty() || !QDir::isAbsolutePath(base))
        base = QDir::homePath() + QStringLiteral("/.local/share");
    const QString dir = base + QStringLiteral("/quillant32");
    QDir().mkpath(dir);
    return dir;
}
