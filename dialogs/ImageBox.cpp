/*
 * Runs the inline image dialog. Each field change calls UpdateURL, which recomposes the image tag
 * into the editable TagCombo, and OK stores that tag in the IMAGES.HIS history before accepting.
 * SetSelectedTag loads an existing tag into the fields and keeps its extra attributes and
 * self-closing form for every later composition. A new source looks up the picture's size for
 * Width and Height, except while a selected tag is being loaded. The document folder, worked out
 * once here, is used to find pictures and goes to ComposeImageTag.
 */
#include "dialogs/ImageBox.h"

#include "app/FileNames.h"
#include "dialogs/DialogParts.h"
#include "dialogs/ImageMarkup.h"
#include "dialogs/LinkMarkup.h"
#include "dialogs/PictureSize.h"
#include "platform/Help.h"
#include "platform/Prompts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

TInsertImageBox::TInsertImageBox(const QString& documentName, qed::TQedEncoding encoding,
                                 QWidget* parent)
    : QDialog(parent), documentName_(documentName), documentFolder_(DocumentFolderOf(documentName)),
      encoding_(encoding) {
    setObjectName(QStringLiteral("InsertImageBox"));
    setWindowTitle(QStringLiteral("Inline Image"));

    SrcEdit = NamedLineEdit(this, "SrcEdit");
    BrowseButton = NamedButton(this, "BrowseButton", "Browse...");
    IncludeLocalPathCheck = new QCheckBox(QStringLiteral("Include Local Path"), this);
    IncludeLocalPathCheck->setObjectName(QStringLiteral("IncludeLocalPathCheck"));
    AltEdit = NamedLineEdit(this, "AltEdit");
    UseMapCombo = EditableCombo(this, "UseMapCombo", {});
    IsMapCheck = new QCheckBox(QStringLiteral("Server-based Image Map"), this);
    IsMapCheck->setObjectName(QStringLiteral("IsMapCheck"));
    WidthEdit = NamedLineEdit(this, "WidthEdit");
    HeightEdit = NamedLineEdit(this, "HeightEdit");
    VSpaceEdit = NamedLineEdit(this, "VSpaceEdit");
    HSpaceEdit = NamedLineEdit(this, "HSpaceEdit");
    BorderEdit = NamedLineEdit(this, "BorderEdit");
    AlignCombo = EditableCombo(this, "AlignCombo",
                               {"left", "right", "top", "texttop", "middle", "absmiddle",
                                "baseline", "bottom", "absbottom"});
    TagCombo = EditableCombo(this, "TagCombo", {});
    OKButton = NamedButton(this, "OKButton", "&OK");
    OKButton->setDefault(true);
    CancelButton = NamedButton(this, "CancelButton", "&Cancel");
    HelpButton = NamedButton(this, "HelpButton", "&Help");

    // The history is loaded once per dialog into images_ and listed in TagCombo; OkButtonClick
    // saves images_ with the new tag.
    FillHistoryCombo(TagCombo, images_ = LoadHistoryFile(HistoryFileName("IMAGES.HIS")));

    auto label = [this](const char* text) { return new QLabel(QString::fromLatin1(text), this); };
    auto* grid = new QGridLayout;
    grid->addWidget(label("Image"), 0, 0);
    grid->addWidget(SrcEdit, 0, 1, 1, 3);
    grid->addWidget(BrowseButton, 0, 4);
    grid->addWidget(IncludeLocalPathCheck, 1, 1, 1, 3);
    grid->addWidget(label("Alternate Text"), 2, 0);
    grid->addWidget(AltEdit, 2, 1, 1, 4);
    grid->addWidget(label("Client-side Image Map"), 3, 0);
    grid->addWidget(UseMapCombo, 3, 1, 1, 2);
    grid->addWidget(IsMapCheck, 3, 3, 1, 2);
    grid->addWidget(label("Width"), 4, 0);
    grid->addWidget(WidthEdit, 4, 1);
    grid->addWidget(label("Height"), 4, 2);
    grid->addWidget(HeightEdit, 4, 3);
    grid->addWidget(label("VSPACE"), 5, 0);
    grid->addWidget(VSpaceEdit, 5, 1);
    grid->addWidget(label("HSPACE"), 5, 2);
    grid->addWidget(HSpaceEdit, 5, 3);
    grid->addWidget(label("Border"), 6, 0);
    grid->addWidget(BorderEdit, 6, 1);
    grid->addWidget(label("Align"), 6, 2);
    grid->addWidget(AlignCombo, 6, 3);
    grid->addWidget(label("URL"), 7, 0);
    grid->addWidget(TagCombo, 7, 1, 1, 4);
    // Columns 1 and 3 hold the edits and take the extra width, while the label and button columns
    // keep their natural size.
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(ButtonRow({OKButton, CancelButton, HelpButton}));
    FixDialogFrame(this, 520);

    const QList<QWidget*> order = {SrcEdit,    BrowseButton, IncludeLocalPathCheck,
                                   AltEdit,    UseMapCombo,  IsMapCheck,
                                   WidthEdit,  HeightEdit,   VSpaceEdit,
                                   HSpaceEdit, BorderEdit,   AlignCombo,
                                   TagCombo,   OKButton,     CancelButton,
                                   HelpButton};
    for (qsizetype k = 1; k < order.size(); ++k)
        setTabOrder(order[k - 1], order[k]);

    // Every field change recomposes the tag, so a hand edit in TagCombo lasts only until the next
    // field change.
    for (QLineEdit* e : {AltEdit, WidthEdit, HeightEdit, VSpaceEdit, HSpaceEdit, BorderEdit})
        connect(e, &QLineEdit::textChanged, this, [this] { UpdateURL(); });
    for (QComboBox* c : {UseMapCombo, AlignCombo})
        connect(c, &QComboBox::editTextChanged, this, [this] { UpdateURL(); });
    connect(SrcEdit, &QLineEdit::textChanged, this, [this] { SrcEditChange(); });
    connect(IncludeLocalPathCheck, &QCheckBox::clicked, this, [this] { UpdateURL(); });
    // clicked comes only from user clicks, not from setChecked, so a programmatic change of this
    // box neither recomposes nor runs IsMapCheckClick.
    connect(IsMapCheck, &QCheckBox::clicked, this, [this] { IsMapCheckClick(); });
    connect(BrowseButton, &QPushButton::clicked, this, [this] { BrowseButtonClick(); });
    connect(OKButton, &QPushButton::clicked, this, [this] { OkButtonClick(); });
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(HelpButton, &QPushButton::clicked, this, [] {
        platform::help().showTopic(QStringLiteral("quillant32"), QStringLiteral("inline_img"));
    });
}

void TInsertImageBox::SetMapNames(const QStringList& names) {
    // Offering names changes no field: the tag box stays as it is.
    const QSignalBlocker quiet(UseMapCombo);
    const QString text = UseMapCombo->currentText();
    // Adding items to an empty combo selects the first one and replaces the typed text; the index
    // reset and setEditText put the text back.
    UseMapCombo->addItems(names);
    UseMapCombo->setCurrentIndex(-1);
    UseMapCombo->setEditText(text);
}

void TInsertImageBox::SetSelectedTag(const QString& tag) {
    // An empty selection leaves the fields and the kept attributes as they were.
    if (tag.isEmpty()) return;
    const TImageFields f = ReadImageTag(tag);
    // Set before the fields, because each setText below already fires UpdateURL, and every
    // composition must carry what the tag held beyond the fields.
    kept_ = f.Kept;
    selfClosing_ = f.SelfClosing;
    // The tag's own size stands, not the picture's: an untouched tag comes back as it was.
    readingTag_ = true;
    SrcEdit->setText(f.Src);
    BorderEdit->setText(f.Border);
    WidthEdit->setText(f.Width);
    HeightEdit->setText(f.Height);
    HSpaceEdit->setText(f.HSpace);
    VSpaceEdit->setText(f.VSpace);
    AltEdit->setText(f.Alt);
    AlignCombo->setEditText(f.Align);
    UseMapCombo->setEditText(f.UseMap);
    IsMapCheck->setChecked(f.IsMap);
    readingTag_ = false;
    // setChecked emits no clicked signal, so this final call is what brings IsMap into the tag; it
    // also composes once from the complete set of fields.
    UpdateURL();
}

QString TInsertImageBox::TagText() const {
    return TagCombo->currentText();
}

void TInsertImageBox::UpdateURL() {
    TImageFields f;
    f.Src = SrcEdit->text();
    f.Alt = AltEdit->text();
    f.Align = AlignCombo->currentText();
    f.Width = WidthEdit->text();
    f.Height = HeightEdit->text();
    f.Border = BorderEdit->text();
    f.VSpace = VSpaceEdit->text();
    f.HSpace = HSpaceEdit->text();
    f.UseMap = UseMapCombo->currentText();
    f.IsMap = IsMapCheck->isChecked();
    f.IncludeLocalPath = IncludeLocalPathCheck->isChecked();
    // ComposeImageTag also receives the document folder and the include-local-path choice, along
    // with what a read tag held beyond the fields.
    f.DocumentFolder = documentFolder_;
    f.Kept = kept_;
    f.SelfClosing = selfClosing_;
    const QString tag = ComposeImageTag(f);
    if (tag != TagCombo->currentText()) TagCombo->setEditText(tag);
}

void TInsertImageBox::SrcEditChange() {
    // A new source brings its picture's size, which the user may then change.
    if (!readingTag_)
        if (const std::optional<QSize> size =
                PictureSizeOf(PictureFileFor(SrcEdit->text(), documentFolder_))) {
            // Each setText here runs UpdateURL too; the call below still covers a source whose
            // size was not found.
            WidthEdit->setText(QString::number(size->width()));
            HeightEdit->setText(QString::number(size->height()));
        }
    UpdateURL();
}

void TInsertImageBox::IsMapCheckClick() {
    UpdateURL();
    // UseMapCombo is enabled only while IsMapCheck is checked.
    UseMapCombo->setEnabled(IsMapCheck->isChecked());
}

void TInsertImageBox::BrowseButtonClick() {
    // The filter lists description and pattern pairs separated by pipes; the dialog opens in the
    // folder DialogFolder gives for the document.
    const std::optional<QString> chosen = platform::prompts().openFileName(
        QStringLiteral("Select Image"),
        QStringLiteral("GIF Images (*.gif)|*.gif|JPEG Images (*.jpg)|*.jpg;*.jpeg|PNG Images "
                       "(*.png)|*.png|All Files (*.*)|*.*"),
        QString(), DialogFolder(documentName_));
    if (!chosen || chosen->isEmpty()) return;
    RememberDialogFolder(*chosen);
    // setText already triggers SrcEditChange, which fills in the picture's size and recomposes.
    SrcEdit->setText(*chosen);
    UpdateURL();
}

void TInsertImageBox::OkButtonClick() {
    // The history receives TagCombo's current text, hand edits included, which is the same text
    // TagText gives the caller after accept.
    SaveHistories({{"IMAGES.HIS", &images_, TagText()}}, encoding_);
    accept();
}
