/*
 * Walks the user through six stacked pages of questions and writes one home page file from the
 * answers. The constructor builds the pages in a fixed order in a QStackedWidget: intro, title,
 * image, text, links, save. updateButtons keeps the Previous, Next and Finish buttons, the page
 * counter and the keyboard focus in step with the current page. The two browse handlers fill their
 * edits from file dialogs. The save handler also records in confirmedName_ a name the user agreed
 * to overwrite, so FinishButtonClick does not ask twice. FinishButtonClick validates the entries,
 * resolves the file name against folder_, writes Page() and accepts, leaving SavedFileName set.
 */
#include "dialogs/PageWizDlg.h"

#include "app/FileNames.h"
#include "app/ProgramOptions.h"
#include "dialogs/DialogParts.h"
#include "platform/Help.h"
#include "platform/Prompts.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <exception>

using platform::MsgButtons;
using platform::MsgKind;
using platform::MsgResult;

namespace {

// A word-wrapped label, so long prompts fold to the page width instead of widening the dialog.
QLabel* text(QWidget* parent, const QString& s) {
    auto* l = new QLabel(s, parent);
    l->setWordWrap(true);
    return l;
}

// Both the object name and the caption are read as Latin-1, so only characters in that range come
// through unchanged.
QCheckBox* check(QWidget* parent, const char* name, const char* caption) {
    auto* c = new QCheckBox(QString::fromLatin1(caption), parent);
    c->setObjectName(QString::fromLatin1(name));
    return c;
}

// A page of the book: its caption as a heading, then its rows from the top.
QVBoxLayout* page(QStackedWidget* book, const char* caption) {
    // Pages are appended in call order, so the order of page() calls in the constructor fixes each
    // page's index in the book.
    auto* w = new QWidget(book);
    w->setObjectName(QString::fromLatin1(caption));
    auto* heading = new QLabel(QStringLiteral("<b>%1</b>").arg(QLatin1String(caption)), w);
    // The layout is installed on the page widget, so widgets created with the dialog as parent are
    // reparented onto the page when they are added to it.
    auto* rows = new QVBoxLayout(w);
    rows->addWidget(heading);
    book->addWidget(w);
    return rows;
}

// Whether the user lets an existing file of that name be replaced.
bool mayReplace(const QString& name) {
    // Only a Yes answer returns true; any other result leaves the existing file alone.
    return platform::prompts().messageBox(
               QStringLiteral("Confirm"), name + QStringLiteral(" exists.  Overwrite?"),
               MsgKind::Confirmation, MsgButtons::YesNo) == MsgResult::Yes;
}

// The handlers call this as the return value, so a failed check shows the message and leaves the
// dialog open on the same page.
void error(const QString& message) {
    platform::prompts().messageBox(QStringLiteral("Error"), message, MsgKind::Error,
                                   MsgButtons::Ok);
}

} // namespace

// encoding_ and folder_ are fixed for the dialog's life; folder_ seeds both file dialogs and
// resolves relative names typed on the last page.
TPageWizDlg::TPageWizDlg(qed::TQedEncoding encoding, const QString& folder, QWidget* parent)
    : QDialog(parent), encoding_(encoding), folder_(folder) {
    setObjectName(QStringLiteral("PageWizDlg"));
    setWindowTitle(QStringLiteral("HTML Page Builder"));
    Notebook1 = new QStackedWidget(this);
    Notebook1->setObjectName(QStringLiteral("Notebook1"));

    // The six pages must stay in this order: updateButtons maps each page index to the widget that
    // gets focus, and only the last index enables Finish.
    QVBoxLayout* intro = page(Notebook1, "Intro");
    intro->addWidget(text(this, QStringLiteral("Welcome to the Quillant32 HTML Page Builder.")));
    intro->addWidget(
        text(this, QStringLiteral("It asks you for a title, a picture, a paragraph of text "
                                  "and a few links, and writes a complete home page from "
                                  "them, which then opens for you to edit further.")));
    intro->addWidget(
        text(this, QStringLiteral("Press the 'Next' button when you are ready to begin.")));
    intro->addWidget(text(this, QStringLiteral("You can abort the whole process at any time "
                                               "by pressing the 'Cancel' button.")));
    intro->addStretch();

    QVBoxLayout* title = page(Notebook1, "Title");
    TitleEdit = NamedLineEdit(this, "TitleEdit");
    SubHeadingEdit = NamedLineEdit(this, "SubHeadingEdit");
    HRAfterHeadingsCheck =
        check(this, "HRAfterHeadingsCheck", "Put a Horizontal Rule (line) after headings");
    // The rule box starts checked; every other box starts unchecked.
    HRAfterHeadingsCheck->setChecked(true);
    CenterCheck = check(this, "CenterCheck", "Center headings on the page");
    title->addWidget(text(this, QStringLiteral("Enter the title of your page. It is also the "
                                               "heading at the top of the page:")));
    title->addWidget(TitleEdit);
    title->addWidget(text(this, QStringLiteral("You can also specify a subheading:")));
    title->addWidget(SubHeadingEdit);
    title->addWidget(HRAfterHeadingsCheck);
    title->addWidget(CenterCheck);
    title->addStretch();

    QVBoxLayout* image = page(Notebook1, "Image");
    ImageFileNameEdit = NamedLineEdit(this, "ImageFileNameEdit");
    ImageBrowseButton = NamedButton(this, "ImageBrowseButton", "&Browse...");
    CenterImageCheck = check(this, "CenterImageCheck", "Center the image on the page");
    image->addWidget(text(this, QStringLiteral("A picture shows under the headings. Leave the "
                                               "name empty for a page without one; keep the "
                                               "picture in the page's folder.")));
    image->addWidget(text(this, QStringLiteral("Image file:")));
    auto* imageRow = new QHBoxLayout;
    imageRow->addWidget(ImageFileNameEdit);
    imageRow->addWidget(ImageBrowseButton);
    image->addLayout(imageRow);
    image->addWidget(CenterImageCheck);
    image->addStretch();

    QVBoxLayout* body = page(Notebook1, "Text");
    ParagraphMemo = new QPlainTextEdit(this);
    ParagraphMemo->setObjectName(QStringLiteral("ParagraphMemo"));
    // Tab moves focus on instead of inserting a tab character, so the keyboard can leave the memo.
    ParagraphMemo->setTabChangesFocus(true);
    CenterParagraphCheck = check(this, "CenterParagraphCheck", "Center this paragraph on the page");
    body->addWidget(text(this, QStringLiteral("Enter the text below:")));
    // Stretch factor 1 gives the memo the page's spare height.
    body->addWidget(ParagraphMemo, 1);
    body->addWidget(CenterParagraphCheck);

    QVBoxLayout* links = page(Notebook1, "Links");
    links->addWidget(text(this, QStringLiteral("Any or all of these can be left blank.")));
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Link Text"), this), 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("URL"), this), 0, 1);
    // Three link rows, matching the three-element LinkDescEdit and LinkURLEdit arrays and the loop
    // in Page(); grid row 0 holds the column captions, so link n sits in grid row n + 1.
    for (int n = 0; n < 3; ++n) {
        LinkDescEdit[n] =
            NamedLineEdit(this, QStringLiteral("LinkDesc%1Edit").arg(n + 1).toLatin1());
        LinkURLEdit[n] = NamedLineEdit(this, QStringLiteral("LinkURL%1Edit").arg(n + 1).toLatin1());
        grid->addWidget(LinkDescEdit[n], n + 1, 0);
        grid->addWidget(LinkURLEdit[n], n + 1, 1);
    }
    links->addLayout(grid);
    links->addStretch();

    QVBoxLayout* save = page(Notebook1, "Save");
    SaveBrowseEdit = NamedLineEdit(this, "SaveBrowseEdit");
    SaveBrowseButton = NamedButton(this, "SaveBrowseButton", "&Browse...");
    save->addWidget(text(this, QStringLiteral("Name the file the page is saved in, then press "
                                              "'Finish'. A name without a folder is saved in ") +
                                   folder_ + QStringLiteral(".")));
    save->addWidget(text(this, QStringLiteral("File Name:")));
    auto* saveRow = new QHBoxLayout;
    saveRow->addWidget(SaveBrowseEdit);
    saveRow->addWidget(SaveBrowseButton);
    save->addLayout(saveRow);
    save->addStretch();

    PageNumLabel = new QLabel(this);
    PageNumLabel->setObjectName(QStringLiteral("PageNumLabel"));
    BitBtn1 = NamedButton(this, "BitBtn1", "&Help");
    PrevButton = NamedButton(this, "PrevButton", "< &Previous ");
    NextButton = NamedButton(this, "NextButton", "&Next >");
    CancelButton = NamedButton(this, "CancelButton", "Cancel");
    FinishButton = NamedButton(this, "FinishButton", "&Finish");
    // Finish is the dialog's default button, the one Enter presses.
    FinishButton->setDefault(true);
    auto* foot = ButtonRow({BitBtn1, PrevButton, NextButton, CancelButton, FinishButton});
    // The page counter goes in front of the buttons, at the start of the row.
    foot->insertWidget(0, PageNumLabel);

    connect(NextButton, &QPushButton::clicked, this, &TPageWizDlg::NextButtonClick);
    connect(PrevButton, &QPushButton::clicked, this, &TPageWizDlg::PrevButtonClick);
    // Cancel closes without writing anything, and SavedFileName stays empty.
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(FinishButton, &QPushButton::clicked, this, &TPageWizDlg::FinishButtonClick);
    connect(ImageBrowseButton, &QPushButton::clicked, this, &TPageWizDlg::ImageBrowseButtonClick);
    connect(SaveBrowseButton, &QPushButton::clicked, this, &TPageWizDlg::SaveBrowseButtonClick);
    connect(BitBtn1, &QPushButton::clicked, this, [] {
        platform::help().showTopic(QStringLiteral("quillant32"), QStringLiteral("page_builder"));
    });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Notebook1, 1);
    layout->addLayout(foot);
    // Sets the first page's button states and counter before the dialog is shown.
    updateButtons();
    // The dialog is at least 480 by 320 pixels, larger if its contents ask for more.
    resize(sizeHint().expandedTo(QSize(480, 320)));
    FixDialogFrame(this, 480);
}

THomePage TPageWizDlg::Page() const {
    // Reads the widgets as they are at the call, with no checks; FinishButtonClick has already
    // required a title before it uses this.
    THomePage p;
    p.Title = TitleEdit->text();
    p.SubHeading = SubHeadingEdit->text();
    p.HRAfterHeadings = HRAfterHeadingsCheck->isChecked();
    p.CenterHeadings = CenterCheck->isChecked();
    p.ImageFileName = ImageFileNameEdit->text();
    p.CenterImage = CenterImageCheck->isChecked();
    p.Paragraph = MemoLines(ParagraphMemo->toPlainText());
    p.CenterParagraph = CenterParagraphCheck->isChecked();
    for (int n = 0; n < 3; ++n) {
        p.LinkText[std::size_t(n)] = LinkDescEdit[n]->text();
        p.LinkURL[std::size_t(n)] = LinkURLEdit[n]->text();
    }
    return p;
}

void TPageWizDlg::showEvent(QShowEvent* e) {
    // Runs updateButtons again once the dialog is visible, so focus lands on the current page's
    // first field.
    QDialog::showEvent(e);
    updateButtons();
}

void TPageWizDlg::updateButtons() {
    // With six pages, on the first page at is 0: Previous off, Next on, Finish off, label "1 of
    // 6"; on the last page at is 5, Next is off and Previous and Finish are on.
    const int at = Notebook1->currentIndex(), count = Notebook1->count();
    PrevButton->setEnabled(at > 0);
    NextButton->setEnabled(at < count - 1);
    FinishButton->setEnabled(at == count - 1);
    PageNumLabel->setText(QStringLiteral("%1 of %2").arg(at + 1).arg(count));
    // The keyboard goes on where the page's questions start.
    QWidget* const first[] = {NextButton,    TitleEdit,       ImageFileNameEdit,
                              ParagraphMemo, LinkDescEdit[0], SaveBrowseEdit};
    // first holds one widget per page, indexed by the current page; adding or removing a page
    // needs a matching change here. The intro page has no fields, so it focuses Next.
    first[at]->setFocus();
}

void TPageWizDlg::NextButtonClick() {
    // Clamped to the last page, so a call there leaves the page unchanged.
    Notebook1->setCurrentIndex(std::min(Notebook1->currentIndex() + 1, Notebook1->count() - 1));
    updateButtons();
}

void TPageWizDlg::PrevButtonClick() {
    // Clamped to the first page in the same way.
    Notebook1->setCurrentIndex(std::max(Notebook1->currentIndex() - 1, 0));
    updateButtons();
}

void TPageWizDlg::ImageBrowseButtonClick() {
    // Starts in folder_; the filter string lists description and pattern pairs separated by '|'.
    const std::optional<QString> chosen = platform::prompts().openFileName(
        QStringLiteral("Select Image"),
        QStringLiteral("GIF Files (*.gif)|*.gif|JPEG Files (*.jpg)|*.jpg|All files (*.*)|*.*"),
        QString(), folder_);
    // A cancelled dialog (no value) or an empty choice leaves the field as it was.
    if (!chosen || chosen->isEmpty()) return;
    RememberDialogFolder(*chosen);
    // The bare name, in its own case: the page links to it beside itself.
    ImageFileNameEdit->setText(BareName(*chosen));
}

void TPageWizDlg::SaveBrowseButtonClick() {
    const std::optional<QString> chosen =
        platform::prompts().saveFileName(QStringLiteral("Home Page Filename"), FileDialogFilter,
                                         QStringLiteral("HOMEPAGE.HTM"), folder_);
    if (!chosen || chosen->isEmpty()) return;
    RememberDialogFolder(*chosen);
    const QString name = AbsoluteFileName(*chosen);
    // Declining the overwrite returns before either the edit or confirmedName_ changes, so the
    // earlier choice stays.
    if (FactsOf(name).exists && !mayReplace(name)) return;
    // Recorded even when the file does not exist yet; Finish then skips its own prompt for this
    // exact name.
    confirmedName_ = name;
    SaveBrowseEdit->setText(name);
}

QString TPageWizDlg::resolvedName() const {
    const QString typed = SaveBrowseEdit->text();
    // A name starting with '/' is used as typed; any other name is joined to folder_, e.g. folder_
    // "/home/u/site" and "index.htm" give "/home/u/site/index.htm", before AbsoluteFileName is
    // applied.
    return AbsoluteFileName(typed.startsWith(u'/') ? typed : folder_ + u'/' + typed);
}

void TPageWizDlg::FinishButtonClick() {
    // The file name is checked before the title, so with both empty only the file-name message
    // shows.
    if (SaveBrowseEdit->text().isEmpty())
        return error(QStringLiteral("You must specify a file name."));
    if (TitleEdit->text().isEmpty()) return error(QStringLiteral("You must specify a title."));
    const QString name = resolvedName();
    const FileFacts facts = FactsOf(name);
    // A typed name is not replaced without asking, as the save dialog's choice was not.
    if (facts.exists && !facts.isFolder && name != confirmedName_ && !mayReplace(name)) return;
    // WriteHomePage reports failure by throwing; the message is shown and the dialog stays open so
    // another name can be tried.
    try {
        WriteHomePage(name, Page(), encoding_);
    } catch (const std::exception& e) {
        return error(QString::fromLocal8Bit(e.what()));
    }
    // Only reached after a successful write.
    platform::prompts().messageBox(QStringLiteral("Information"),
                                   QStringLiteral("Your Home Page has been saved in the file ") +
                                       name,
                                   MsgKind::Information, MsgButtons::Ok);
    // Set just before accept, so a caller that sees Accepted finds the written name here.
    SavedFileName = name;
    accept();
}
