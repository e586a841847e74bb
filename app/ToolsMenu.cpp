/*
 * Stores the external tools in the settings under the Tools section, as numbered Title, Program,
 * WorkDir and Param values beside a Count. Each function opens its own TSettingsStore on
 * SettingsKeyPath() and keeps nothing between calls, so whatever WriteTools stores shows at the
 * next ReadTools, BuildToolsMenu or RunTool. Those three find the tool count through
 * StoredToolCount and read each tool with ReadTool.
 */
#include "app/ToolsMenu.h"

#include "app/FileNames.h"
#include "app/FileToURL.h"
#include "app/ProgramCommand.h"
#include "app/Settings.h"
#include "document/ChildWin.h"
#include "platform/Prompts.h"

#include <QMenu>
#include <QRegularExpression>

namespace {

const QString kTools = QStringLiteral("Tools");

} // namespace

int StoredToolCount() {
    TSettingsStore store(SettingsKeyPath());
    const int count = store.ReadInteger(kTools, QStringLiteral("Count"), 0);
    // The digits are capped at nine so that toInt always fits in an int; the match ignores case,
    // so "title3=" counts too.
    static const QRegularExpression numbered(
        QStringLiteral("^(?:Title|Program|WorkDir|Param)(\\d{1,9})="),
        QRegularExpression::CaseInsensitiveOption);
    // Stays -1 when no numbered value exists, which clamps the count to 0.
    int highest = -1;
    for (const QString& line : store.ReadSection(kTools)) {
        const QRegularExpressionMatch m = numbered.match(line);
        if (m.hasMatch()) highest = std::max(highest, m.captured(1).toInt());
    }
    // For example, Count 5 with values only up to Title2 gives highest 2 and returns clamp(5, 0,
    // 3) = 3; a negative Count gives 0.
    return std::clamp(count, 0, highest + 1);
}

TToolItem ReadTool(int n) {
    TSettingsStore store(SettingsKeyPath());
    const QString k = QString::number(n);
    // A value missing for a number in the range reads as an empty string, so a gap yields a tool
    // with empty fields rather than ending the list.
    return {store.ReadString(kTools, QStringLiteral("Title") + k, {}),
            store.ReadString(kTools, QStringLiteral("Program") + k, {}),
            store.ReadString(kTools, QStringLiteral("WorkDir") + k, {}),
            store.ReadString(kTools, QStringLiteral("Param") + k, {})};
}

std::vector<TToolItem> ReadTools() {
    std::vector<TToolItem> tools;
    const int count = StoredToolCount();
    for (int n = 0; n < count; ++n)
        tools.push_back(ReadTool(n));
    return tools;
}

void WriteTools(const std::vector<TToolItem>& tools) {
    TSettingsStore store(SettingsKeyPath());
    // Count is what hides leftovers: a shorter list leaves higher-numbered values in place, and
    // StoredToolCount never returns more than Count.
    store.WriteInteger(kTools, QStringLiteral("Count"), int(tools.size()));
    for (std::size_t n = 0; n < tools.size(); ++n) {
        const QString k = QString::number(n);
        store.WriteString(kTools, QStringLiteral("Title") + k, tools[n].Title);
        store.WriteString(kTools, QStringLiteral("Program") + k, tools[n].Program);
        store.WriteString(kTools, QStringLiteral("WorkDir") + k, tools[n].WorkDir);
        store.WriteString(kTools, QStringLiteral("Param") + k, tools[n].Param);
    }
}

void BuildToolsMenu(QMenu* tools, QAction* separator, const std::function<void(int)>& run) {
    const QList<QAction*> entries = tools->actions();
    // When separator is not in the menu, indexOf gives -1, i starts at 0 and the i > 0 test
    // removes nothing.
    for (qsizetype i = entries.indexOf(separator) + 1; i > 0 && i < entries.size(); ++i) {
        tools->removeAction(entries[i]);
        // deleteLater frees the action only once control returns to the event loop, not during
        // this call.
        entries[i]->deleteLater();
    }
    const int count = StoredToolCount();
    for (int n = 0; n < count; ++n) {
        QAction* entry = tools->addAction(ReadTool(n).Title);
        entry->setObjectName(QStringLiteral("ToolItem"));
        entry->setData(n);
        // entry is the connection's context, so the connection ends when the action is deleted;
        // run and n are captured by copy.
        QObject::connect(entry, &QAction::triggered, entry, [run, n] { run(n); });
    }
}

QStringList ToolCommandLine(const TToolItem& tool, TMDIChild* document) {
    QStringList words = ProgramWords(tool.Program);
    // No program (blanks only): the document must never become one.
    if (!document || words.isEmpty()) return words;
    const QString name = FileNameFromBytes(document->Editor().FileName());
    // Any other Param, the empty one included, adds no word.
    if (tool.Param == u"%f")
        words << name;
    else if (tool.Param == u"%u")
        words << FileToURL(name);
    return words;
}

void RunTool(int n, TMDIChild* document) {
    const TToolItem tool = ReadTool(n);
    if (tool.Program.isEmpty()) return;
    const int error = StartProgram(ToolCommandLine(tool, document), tool.WorkDir);
    // StartProgram's nonzero result is shown as a number after the program text.
    if (error != 0)
        platform::prompts().messageBox(QStringLiteral("Error"),
                                       QStringLiteral("Error running ") + tool.Program +
                                           QStringLiteral(": ") + QString::number(error),
                                       platform::MsgKind::Error, platform::MsgButtons::Ok);
}
