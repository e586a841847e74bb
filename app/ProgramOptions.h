#pragma once
// Program-wide options read straight from the settings store at start-up and again when the
// Preferences open and close.

#include <QString>

extern bool UseActualCharacters;
extern bool NewlineAfterTitle;
// The filter of the file dialogs, in the stored form ("desc|patterns|desc|patterns|").
extern QString FileDialogFilter;

QString DefaultFileDialogFilter();
// Reads the three from the store; an empty filter gives the default.
void ReadProgramOptions();
