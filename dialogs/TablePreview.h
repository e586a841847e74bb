#pragma once
// The source viewer the table and form designers share.

#include <QDialog>

class QPlainTextEdit;
class QPushButton;

class TTablePreview : public QDialog {
    Q_OBJECT
public:
    TTablePreview(const QString& caption, const QStringList& lines, QWidget* parent = nullptr);

    QPlainTextEdit* Memo1;
    QPushButton* Button1;
};

#include <functional>

// How the designers place the dialogs they open: centred over the main window.
using TCentreDialog = std::function<void(QWidget*)>;

// Shows lines in a viewer with that caption, modally.
void ShowSource(const QString& caption, const QStringList& lines, QWidget* parent,
                const TCentreDialog& centre);

// Runs one of the designers' own dialogs modally, placed by centre.
int RunDialog(QDialog& dialog, const TCentreDialog& centre);
