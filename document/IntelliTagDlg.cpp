/*
 * Builds the Intelligent Tag Insert dialog and reads its choices back as a TIntelliTagRule. The
 * constructor creates two groups of three radio buttons, the search and tag edits and two check
 * boxes, with Containing, Both and Require confirmation set by default. The caller reads Rule()
 * once the dialog has closed, and Rule() turns the edits' text into bytes of the document's
 * encoding.
 */
#include "document/IntelliTagDlg.h"

#include "dialogs/DialogParts.h"
#include "editor/qt/QtText.h"
#include "platform/Help.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

QRadioButton* radio(QWidget* parent, const char* name, const char* caption) {
    auto* r = new QRadioButton(QString::fromLatin1(caption), parent);
    r->setObjectName(QString::fromLatin1(name));
    return r;
}

// A group's three choices side by side, the checked one given; the group's rows go below.
QVBoxLayout* choices(QGroupBox* group, std::initializer_list<QRadioButton*> buttons,
                     QRadioButton* checked) {
    auto* row = new QHBoxLayout;
    for (QRadioButton* r : buttons)
        row->addWidget(r);
    // Checking one button clears the others because Qt radio buttons sharing a parent are
    // auto-exclusive by default. Each group box is its own parent, so the search and tag choices
    // stay independent.
    checked->setChecked(true);
    auto* rows = new QVBoxLayout(group);
    rows->addLayout(row);
    return rows;
}

QCheckBox* check(QWidget* parent, const char* name, const char* caption, bool on) {
    auto* c = new QCheckBox(QString::fromLatin1(caption), parent);
    c->setObjectName(QString::fromLatin1(name));
    c->setChecked(on);
    return c;
}

} // namespace

TIntelliTagDlg::TIntelliTagDlg(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("IntelliTagDlg"));
    setWindowTitle(QStringLiteral("Intelligent Tag Insert"));

    auto* searchGroup = new QGroupBox(QStringLiteral("Search for all lines"), this);
    StartingWith = radio(searchGroup, "StartingWith", "starting with");
    Containing = radio(searchGroup, "Containing", "containing");
    EndingWith = radio(searchGroup, "EndingWith", "ending with");
    SearchFor = NamedLineEdit(searchGroup, "SearchFor");
    choices(searchGroup, {StartingWith, Containing, EndingWith}, Containing)->addWidget(SearchFor);

    auto* tagGroup = new QGroupBox(QStringLiteral("Insert tag(s) at"), this);
    StartOfLine = radio(tagGroup, "StartOfLine", "start of line");
    EndOfLine = radio(tagGroup, "EndOfLine", "end of line");
    Both = radio(tagGroup, "Both", "both");
    FirstTag = NamedLineEdit(tagGroup, "FirstTag");
    SecondTag = NamedLineEdit(tagGroup, "SecondTag");
    auto* tags = new QFormLayout;
    tags->addRow(QStringLiteral("First Tag"), FirstTag);
    tags->addRow(QStringLiteral("Second Tag"), SecondTag);
    // Both is checked here, before the toggled connection exists, so SecondTag keeps its initial
    // enabled state, which agrees with Both being checked. Later toggles keep the two in step.
    choices(tagGroup, {StartOfLine, EndOfLine, Both}, Both)->addLayout(tags);
    // Only "both" writes the second tag.
    connect(Both, &QRadioButton::toggled, SecondTag, &QLineEdit::setEnabled);

    CaseSensitive = check(this, "CaseSensitive", "Case-sensitive", false);
    // Confirmation is on by default, so the command asks about each matching line unless the user
    // clears it.
    RequireConfirmation = check(this, "RequireConfirmation", "Require confirmation", true);
    auto* options = new QHBoxLayout;
    options->addWidget(CaseSensitive);
    options->addWidget(RequireConfirmation);
    options->addStretch();

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel |
                                         QDialogButtonBox::Help);
    // In Qt button text, the "&" marks the underlined access key.
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("&OK"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("&Cancel"));
    buttons->button(QDialogButtonBox::Help)->setText(QStringLiteral("&Help"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(buttons, &QDialogButtonBox::helpRequested, this, [] {
        platform::help().showTopic(QStringLiteral("quillant32"),
                                   QStringLiteral("intelligent_insert"));
    });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(searchGroup);
    layout->addWidget(tagGroup);
    layout->addLayout(options);
    layout->addWidget(buttons);
    // Focus is set before the dialog shows, so typing goes into the search text first.
    SearchFor->setFocus();
    FixDialogFrame(this, 360);
}

TIntelliTagRule TIntelliTagDlg::Rule(qed::TQedEncoding encoding) const {
    TIntelliTagRule rule;
    // If neither StartingWith nor EndingWith is checked, the result is Containing, the same as the
    // default.
    rule.Match = StartingWith->isChecked() ? TIntelliMatch::StartingWith
                 : EndingWith->isChecked() ? TIntelliMatch::EndingWith
                                           : TIntelliMatch::Containing;
    rule.Placement = StartOfLine->isChecked() ? TIntelliPlacement::StartOfLine
                     : EndOfLine->isChecked() ? TIntelliPlacement::EndOfLine
                                              : TIntelliPlacement::Both;
    // Converted with the document's encoding, so TaggedLine compares and inserts bytes in the same
    // encoding as the paragraphs.
    rule.SearchFor = qedqt::fromQString(SearchFor->text(), encoding);
    rule.FirstTag = qedqt::fromQString(FirstTag->text(), encoding);
    // Read even when the edit is disabled; TaggedLine uses it only when Placement is Both.
    rule.SecondTag = qedqt::fromQString(SecondTag->text(), encoding);
    rule.CaseSensitive = CaseSensitive->isChecked();
    return rule;
}
