/*
 * Loads a shared library with dlopen by trying a list of likely paths in turn, and looks symbols
 * up in whichever one opened; the handle is closed on reload and on destruction.
 */
#include "platform/DynamicLibrary.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringList>
#include <dlfcn.h>

namespace platform {

DynamicLibrary::~DynamicLibrary() {
    if (handle_) ::dlclose(handle_);
}

bool DynamicLibrary::load(const QString& name) {
    if (handle_) ::dlclose(handle_);
    handle_ = nullptr;
    error_.clear();
    if (name.isEmpty()) return false;
    // Each failure whose reason dlerror reports replaces error_, so after a total failure it holds
    // the last reason. For "foo" and program folder /opt/q/bin the tries are /opt/q/bin/libfoo.so,
    // /opt/q/bin/foo.so, the same two under /opt/q/bin/../lib/quillant32/, then bare libfoo.so and
    // foo.so, which dlopen looks for on the system's library paths.
    for (const QString& t : candidates(name, QCoreApplication::applicationDirPath())) {
        handle_ = ::dlopen(QFile::encodeName(t).constData(), RTLD_NOW | RTLD_LOCAL);
        if (handle_) return true;
        if (const char* why = ::dlerror()) error_ = QString::fromLocal8Bit(why);
    }
    return false;
}

QStringList DynamicLibrary::candidates(const QString& name, const QString& programDir) {
    // A name with a slash is already a path and is tried alone, unchanged.
    if (name.contains(u'/')) return {name};
    const QStringList files = {QStringLiteral("lib") + name + QStringLiteral(".so"),
                               name + QStringLiteral(".so")};
    QStringList tries;
    for (const QString& folder :
         {programDir + u'/', programDir + QStringLiteral("/../lib/quillant32/"), QString()})
        for (const QString& f : files)
            tries << folder + f;
    return tries;
}

void* DynamicLibrary::symbol(const char* name) const {
    return handle_ ? ::dlsym(handle_, name) : nullptr;
}

} // namespace platform
