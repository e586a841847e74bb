#pragma once
// Controls and steps the markup dialogs share.

#include "dialogs/HistoryList.h"

#include <QStringList>
#include <initializer_list>

class QComboBox;
class QHBoxLayout;
class QLineEdit;
class QPushButton;
class QWidget;

// An editable combo box with the items, its text empty; typing never adds to its list.
QComboBox* EditableCombo(QWidget* parent, const char* name, const QStringList& items);
QLineEdit* NamedLineEdit(QWidget* parent, const char* name);
QPushButton* NamedButton(QWidget* parent, const char* name, const char* caption);
// A dialog of fixed size with a title and a close button only, at its natural width or
// minWidth when that is more.
void FixDialogFrame(QWidget* dialog, int minWidth);
// The buttons at the foot of a dialog, to the right.
QHBoxLayout* ButtonRow(std::initializer_list<QPushButton*> buttons);

struct THistoryUpdate {
    const char* FileName; // in the working directory
    THistory* List;
    QString Text;
};
// Stores each text in its history file, in order; a file that cannot be written is reported
// in an error box and the others are still stored.
void SaveHistories(std::initializer_list<THistoryUpdate> updates, qed::TQedEncoding encoding);
