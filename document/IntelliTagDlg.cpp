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
    Containing->setChecked(true);
    SearchFor = NamedLineEdit(searchGroup, "SearchFor");
    auto* searchModes = new QHBoxLayout;
    for (QRadioButton* r : {StartingWith, Containing, EndingWith})
        searchModes->addWidget(r);
    auto* searchLayout = new QVBoxLayout(searchGroup);
    searchLayout->addLayout(searchModes);
    searchLayout->addWidget(SearchFor);

    auto* tagGroup = new QGroupBox(QStringLiteral("Insert tag(s) at"), this);
    StartOfLine = radio(tagGroup, "StartOfLine", "start of line");
    EndOfLine = radio(tagGroup, "EndOfLine", "end of line");
    Both = radio(tagGroup, "Both", "both");
    Both->setChecked(true);
    FirstTag = NamedLineEdit(tagGroup, "FirstTag");
    SecondTag = NamedLineEdit(tagGroup, "SecondTag");
    auto* places = new QHBoxLayout;
    for (QRadioButton* r : {StartOfLine, EndOfLine, Both})
        places->addWidget(r);
    auto* tags = new QFormLayout;
    tags->addRow(QStringLiteral("First Tag"), FirstTag);
    tags->addRow(QStringLiteral("Second Tag"), SecondTag);
    auto* tagLayout = new QVBoxLayout(tagGroup);
    tagLayout->addLayout(places);
    tagLayout->addLayout(tags);
    // Only "both" writes the second tag.
    connect(Both, &QRadioButton::toggled, SecondTag, &QLineEdit::setEnabled);

    CaseSensitive = check(this, "CaseSensitive", "Case-sensitive", false);
    RequireConfirmation = check(this, "RequireConfirmation", "Require confirmation", true);
    auto* options = new QHBoxLayout;
    options->addWidget(CaseSensitive);
    options->addWidget(RequireConfirmation);
    options->addStretch();

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel |
                                         QDialogButtonBox::Help);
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
    SearchFor->setFocus();
    FixDialogFrame(this, 360);
}

TIntelliTagRule TIntelliTagDlg::Rule(qed::TQedEncoding encoding) const {
    TIntelliTagRule rule;
    rule.Match = StartingWith->isChecked() ? TIntelliMatch::StartingWith
                 : EndingWith->isChecked() ? TIntelliMatch::EndingWith
                                           : TIntelliMatch::Containing;
    rule.Placement = StartOfLine->isChecked() ? TIntelliPlacement::StartOfLine
                     : EndOfLine->isChecked() ? TIntelliPlacement::EndOfLine
                                              : TIntelliPlacement::Both;
    rule.SearchFor = qedqt::fromQString(SearchFor->text(), encoding);
    rule.FirstTag = qedqt::fromQString(FirstTag->text(), encoding);
    rule.SecondTag = qedqt::fromQString(SecondTag->text(), encoding);
    rule.CaseSensitive = CaseSensitive->isChecked();
    return rule;
}
