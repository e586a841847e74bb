/*
 * Holds program-wide options as globals that start off and with the default filter.
 * ReadProgramOptions overwrites them from the "Settings" section.
 */
#include "app/ProgramOptions.h"

#include "app/Settings.h"

bool UseActualCharacters = false;
bool NewlineAfterTitle = false;
QString FileDialogFilter = DefaultFileDialogFilter();

QString DefaultFileDialogFilter() {
    return QStringLiteral(
        "HTML files (*.htm,*.html)|*.htm;*.html|Text files (*.txt)|*.txt|All files (*.*)|*.*|");
}

void ReadProgramOptions() {
    TSettingsStore store(SettingsKeyPath());
    UseActualCharacters = store.ReadBool("Settings", "UseActualCharacters", false);
    NewlineAfterTitle = store.ReadBool("Settings", "NewlineAfterTitle", false);
    FileDialogFilter = store.ReadString("Settings", "FileDialogFilter", QString());
    // A missing or empty stored filter falls back to the default.
    if (FileDialogFilter.isEmpty()) FileDialogFilter = DefaultFileDialogFilter();
}
