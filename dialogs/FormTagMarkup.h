#pragma once
// The single form elements of the Form Tags commands, composed from their dialogs' fields.

#include <QString>
#include <QStringList>
#include <utility>

// The INPUT tag: TYPE as typed, NAME always, SIZE, VALUE and MAXLENGTH when filled in,
// CHECKED when asked for.
QString FormInputTag(const QString& type, const QString& name, const QString& size,
                     const QString& value, const QString& maxLength, bool checked);
// The start and end texts a text area wraps the selection in.
std::pair<QString, QString> TextAreaTags(int rows, int cols);
// The texts of a selection list, each inserted in turn: the start tag, one OPTION per
// non-empty option, the end tag.
QStringList SelectTexts(const QStringList& options);
// The start and end texts of the Form and Table tag commands.
std::pair<QString, QString> FormTags(const QString& action);
std::pair<QString, QString> TableTags(const QString& caption);
