#pragma once
// The markup of the object element dialogs (video, Java applet, script, embedded file),
// composed from their fields as plain values. An empty field writes no attribute.

#include <QString>
#include <utility>
#include <vector>

struct TVideoFields {
    QString File, Start;
    bool Controls = false;
    bool Infinite = false; // then the loop numbers are not written
    QString Loop, LoopDelay;
};
QString VideoTag(const TVideoFields& f);

struct TAppletFields {
    QString Code, CodeBase, Name, Width, Height, Align, VSpace, HSpace;
    std::vector<std::pair<QString, QString>> Params; // name and value, row by row
};
// The APPLET line, a PARAM line for each row with a name or a value, and "</APPLET>", each
// ended by CR LF.
QString AppletBlock(const TAppletFields& f);

// The tags a script block wraps the selection in; none for an empty language.
std::pair<QString, QString> ScriptTags(const QString& language);

// The EMBED tag for a chosen file: its name without the folder, in its own case.
QString EmbedTag(const QString& chosenFile);
