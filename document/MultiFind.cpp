/*
 * Builds the Find and Replace dialog and turns its buttons into exec results. Every button except
 * Replace ends the dialog at once with its own TAction. Replace goes through ReplaceButtonClick,
 * which refuses an empty replacement with a beep. Action() reads the result of the last showing
 * and turns anything that is not FindNext, Replace or ReplaceAll into Cancel. A caller can
 * therefore exec the dialog again and again and branch on Action() each time.
 */
#include "document/MultiFind.h"

#include "dialogs/DialogParts.h"

#include <QApplication>
#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TMultiFind::TMultiFind(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("MultiFind"));
    setWindowTitle(QStringLiteral("Find and Replace"));

    auto edit = [this](const char* name) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        e->setMinimumWidth(260);
        return e;
    };
    FindWhatEdit = edit("FindWhatEdit");
    ReplaceWithEdit = edit("ReplaceWithEdit");
    auto check = [this](const char* name, const char* caption) {
        auto* c = new QCheckBox(QString::fromLatin1(caption), this);
        c->setObjectName(QString::fromLatin1(name));
        return c;
    };
    MatchWholeWord = check("MatchWholeWord", "Match whole word only");
    MatchCase = check("MatchCase", "Match case");
    SearchBackward = check("SearchBackward", "Search backward");
    SelectionOnly = check("SelectionOnly", "Selection only");
    AllFiles = check("AllFiles", "Search all open files");

    // Replace gets no done() here, because its click goes through ReplaceButtonClick, which may
    // refuse it. Each other button closes the dialog with its TAction as the exec result, for
    // example Replace All with 6.
    auto button = [this](const char* name, const char* caption, TAction result) {
        QPushButton* b = NamedButton(this, name, caption);
        if (result != Replace)
            connect(b, &QPushButton::clicked, this, [this, result] { done(result); });
        return b;
    };
    FindNextButton = button("FindNextButton", "Find Next", FindNext);
    // Enter triggers Find Next, so repeated searching needs only the Enter key.
    FindNextButton->setDefault(true);
    ReplaceButton = button("ReplaceButton", "Replace", Replace);
    connect(ReplaceButton, &QPushButton::clicked, this, [this] { ReplaceButtonClick(); });
    ReplaceAllButton = button("ReplaceAllButton", "Replace All", ReplaceAll);
    CancelButton = button("CancelButton", "Cancel", Cancel);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Find what:"), FindWhatEdit);
    form->addRow(QStringLiteral("Replace with:"), ReplaceWithEdit);
    auto* checks = new QVBoxLayout;
    for (QCheckBox* c : {MatchWholeWord, MatchCase, SearchBackward, SelectionOnly, AllFiles})
        checks->addWidget(c);
    form->addRow(QString(), checks);
    auto* buttons = new QVBoxLayout;
    for (QPushButton* b : {FindNextButton, ReplaceButton, ReplaceAllButton, CancelButton})
        buttons->addWidget(b);
    buttons->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(form, 1);
    layout->addLayout(buttons);
    // The size is fixed at the layout's size hint, so the user cannot resize the dialog.
    setFixedSize(sizeHint());
}

TMultiFind::TAction TMultiFind::Action() const {
    // Escape or the close box rejects the dialog, which makes result() 0. That falls to the
    // default branch and reads as Cancel, just as done(Cancel) with 2 does.
    switch (result()) {
    case FindNext:
    case Replace:
    case ReplaceAll:
        return TAction(result());
    default:
        return Cancel;
    }
}

void TMultiFind::ReplaceButtonClick() {
    // Replacing with nothing is for Replace All only.
    if (ReplaceWithEdit->text().isEmpty()) {
        // The dialog stays open and no result is set, so the user can type a replacement or pick
        // Replace All.
        QApplication::beep();
        return;
    }
    done(Replace);
}
