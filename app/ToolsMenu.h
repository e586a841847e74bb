#pragma once
// The external tools: their list in the settings, the entries of the Tools menu after
// ToolsSeparator, and running one.

#include <QString>
#include <functional>
#include <vector>

class QAction;
class QMenu;
class TMDIChild;

struct TToolItem {
    QString Title;
    QString Program;
    QString WorkDir;
    QString Param; // "", "%f" (the file name) or "%u" (its URL)
};

// How many tools the store holds: Tools / Count, but never more than the highest number that
// has a value, so that a damaged Count costs nothing.
int StoredToolCount();
// The tools 0 .. StoredToolCount() - 1, as stored.
std::vector<TToolItem> ReadTools();
TToolItem ReadTool(int n);
// Writes Count and every tool; values numbered Count or more stay where they are.
void WriteTools(const std::vector<TToolItem>& tools);

// Removes every entry after separator and appends one per stored tool: caption Title n,
// number n in its data, triggering run(n).
void BuildToolsMenu(QMenu* tools, QAction* separator, const std::function<void(int)>& run);

// The words a tool is started with: its program (one word when it names an existing file)
// and, with a document, its file name ("%f") or URL ("%u") as one more word.
QStringList ToolCommandLine(const TToolItem& tool, TMDIChild* document);
// Runs tool n; an empty program does nothing; a failure to start is reported with its errno.
void RunTool(int n, TMDIChild* document);
