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
    QStringList tries;
    if (name.contains(u'/')) {
        tries << name;
    } else {
        const QString own = QCoreApplication::applicationDirPath() + u'/';
        tries << own + QStringLiteral("lib") + name + QStringLiteral(".so")
              << own + name + QStringLiteral(".so")
              << QStringLiteral("lib") + name + QStringLiteral(".so")
              << name + QStringLiteral(".so");
    }
    for (const QString& t : tries) {
        handle_ = ::dlopen(QFile::encodeName(t).constData(), RTLD_NOW | RTLD_LOCAL);
        if (handle_) return true;
        if (const char* why = ::dlerror()) error_ = QString::fromLocal8Bit(why);
    }
    return false;
}

void* DynamicLibrary::symbol(const char* name) const {
    return handle_ ? ::dlsym(handle_, name) : nullptr;
}

} // namespace platform
