/*
 * Turns command texts into word lists and starts them. CommandWords splits by quotes and blanks,
 * ProgramWords keeps an existing file's path whole, and ClassCommandLine puts a file path into a
 * registered command. StartProgram converts each word to file-name bytes and hands the list to the
 * process starter.
 */
#include "app/ProgramCommand.h"

#include "app/FileNames.h"
#include "platform/DesktopDefaults.h"
#include "platform/Processes.h"

#include <cerrno>

QStringList CommandWords(const QString& text) {
    return platform::SplitWords(text, false);
}

QStringList ProgramWords(const QString& program) {
    const FileFacts facts = FactsOf(program);
    if (facts.exists && !facts.isFolder) return {program};
    return CommandWords(program);
}

QStringList ClassCommandLine(const QString& command, const QString& path) {
    QStringList words = CommandWords(command);
    // No program: the file itself must never become one.
    if (words.isEmpty()) return {};
    for (QString& w : words) {
        // Only the first word holding "%1" is changed, and only its first "%1". For example, with
        // the words viewer and --open=%1 and the path /a.html, the result is viewer and
        // --open=/a.html.
        const qsizetype at = w.indexOf(QStringLiteral("%1"));
        if (at < 0) continue;
        w.replace(at, 2, path);
        return words;
    }
    words << path;
    return words;
}

int StartProgram(const QStringList& words, const QString& workDir) {
    if (words.isEmpty()) return ENOENT;
    std::vector<std::string> argv;
    for (const QString& w : words)
        argv.push_back(FileNameToBytes(w));
    return platform::processes().start(argv, workDir.isEmpty() ? std::string()
                                                               : FileNameToBytes(workDir));
}
