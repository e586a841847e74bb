#pragma once
// File names as the program carries them. On Linux a name is bytes, not text: a name that is
// not valid UTF-8 must still reach the file it names. Such bytes travel inside a QString as
// the code units U+DC80..U+DCFF, which valid UTF-8 never decodes to, so the bytes come back
// unchanged. Every read, write and check of a file goes through FileNameToBytes.

#include <QString>
#include <string>
#include <string_view>
#include <sys/types.h>

QString FileNameFromBytes(std::string_view bytes);
std::string FileNameToBytes(const QString& name);

// The name made absolute against the current folder, "." and ".." resolved; no link followed.
QString AbsoluteFileName(const QString& name);
// The folder part of an absolute name, and the name without its folder.
QString FolderOf(const QString& name);
QString BareName(const QString& name);

// What the file system says of a name, links followed. readOnly looks at the mode bits alone,
// as a user reads them: the answer is the same whoever runs the program (root included).
struct FileFacts {
    bool exists = false;
    bool isFolder = false;
    bool readOnly = false;
    dev_t device = 0;
    ino_t inode = 0;
};
FileFacts FactsOf(const QString& name);
// Whether two names reach the same file (through links too); false when either is missing.
bool SameFile(const QString& a, const QString& b);

// The bytes of a regular file; anything else, or a failure, raises qed::EInOutError with the
// system's reason. Never waits on a pipe or device.
std::string ReadFileBytes(const QString& name);

// The folder a file dialog opens in: the document's own folder for a saved document, else the
// folder the user last chose a file in, else the home folder. Pass an empty name or "Untitled"
// when there is no saved document.
QString DialogFolder(const QString& documentName);
// Records the folder of a file the user chose in any file dialog; an empty name forgets it.
void RememberDialogFolder(const QString& chosenFile);
