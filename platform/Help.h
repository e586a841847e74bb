#pragma once
// The help system: the program's own help pages and the HTML tag reference, shown in a help
// window of the program. A help file is named by its base name ("quillant32", "rovovaza").

#include <QString>

namespace platform {

class Help {
public:
    virtual ~Help() = default;
    virtual void showContents(const QString& helpFile) = 0;
    // The topic whose index entry is exactly topic (any letter case), else the contents.
    virtual void showTopic(const QString& helpFile, const QString& topic) = 0;
    // The index, narrowed to the entries that begin with key; an empty key shows all of it.
    virtual void searchKey(const QString& helpFile, const QString& key) = 0;
    virtual void helpOnHelp() = 0;
    // Closes the help window.
    virtual void quit() = 0;
};

Help& help();
// Installs h (not owned) and returns what was installed; nullptr restores the Qt one.
Help* setHelp(Help* h);

} // namespace platform
