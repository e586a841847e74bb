#pragma once
// A shared library loaded by name for one use and unloaded when the object goes.

#include <QString>
#include <QStringList>

namespace platform {

class DynamicLibrary {
public:
    DynamicLibrary() = default;
    ~DynamicLibrary();
    DynamicLibrary(const DynamicLibrary&) = delete;
    DynamicLibrary& operator=(const DynamicLibrary&) = delete;

    // A name without "/" is tried as lib<name>.so and <name>.so in the program's folder, then
    // in the installed program's own library folder (<prefix>/lib/quillant32 beside
    // <prefix>/bin), then the same two through the dynamic loader's search; a name with "/"
    // is loaded as given.
    // False when none loads; the loader's reason is in error().
    bool load(const QString& name);
    // An exported symbol of the loaded library, or null.
    void* symbol(const char* name) const;
    bool loaded() const { return handle_ != nullptr; }
    const QString& error() const { return error_; }

    // The files load tries for a name, in order, for a program in programDir.
    static QStringList candidates(const QString& name, const QString& programDir);

private:
    void* handle_ = nullptr;
    QString error_;
};

} // namespace platform
