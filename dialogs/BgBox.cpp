/*
 * Builds the document properties dialog, fills it from the document's parsed head text and body
 * start tag, and composes the new head and body tag when OK is pressed. The constructor creates
 * the widgets, lays them out, wires each button to a handler, and only then loads the document's
 * values. The colour preview keeps a reference to body_, so colour and default picks change body_
 * and then call update() to repaint it. OKButtonClick writes the title, sound tag and body tag
 * into result_, which the caller reads through Result() after the dialog is accepted. For a
 * FRAMESET document the body widgets are disabled and BodyTag is left empty.
 */
#include "dialogs/BgBox.h"

#include "app/FileNames.h"
#include "app/HtmlColors.h"
#include "app/Settings.h"
#include "dialogs/DialogParts.h"
#include "dialogs/DocInfoDlg.h"
#include "platform/Help.h"
#include "platform/ModalDialogs.h"
#include "platform/Prompts.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// Builds an opaque QColor from the red, green and blue parts of a TQedColor.
QColor shown(qed::TQedColor c) {
    return QColor(qed::RedOf(c), qed::GreenOf(c), qed::BlueOf(c));
}

// The colour preview: the page's background with its text and link colours.
class TColorPreview : public QWidget {
public:
    // Holds a reference to the dialog's body_, not a copy, so it shows the current colours
    // whenever it repaints. The dialog owns it as a child, so it never outlives body_.
    TColorPreview(const TBodyFields& body, bool frameset, QWidget* parent)
        : QWidget(parent), body_(body), frameset_(frameset) {
        setObjectName(QStringLiteral("PaintBox1"));
        setFixedSize(150, 90);
    }

protected:
    // Fills with the background colour and adds a one-pixel black border. The rectangle is shrunk
    // by 1 so its right and bottom edges fall inside the widget. A FRAMESET document shows only
    // the background.
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), shown(body_.Colors[bcBackground]));
        p.setPen(Qt::black);
        p.drawRect(rect().adjusted(0, 0, -1, -1));
        if (frameset_) return;
        QFont font(QStringLiteral("Courier New"));
        font.setPixelSize(13);
        // Each y is the top of a line, 18 pixels below the previous one. The drawing call adds the
        // font's ascent to turn it into the baseline.
        const struct {
            const char* text;
            TBodyColor color;
            int y;
        } lines[] = {{"Plain Text", bcText, 10},
                     {"Links", bcLink, 28},
                     {"Visited Links", bcVisited, 46},
                     {"Active Links", bcActive, 64}};
        for (const auto& line : lines) {
            // Every entry except plain text is underlined, as links are.
            font.setUnderline(line.color != bcText);
            p.setFont(font);
            p.setPen(shown(body_.Colors[line.color]));
            p.drawText(10, line.y + QFontMetrics(font).ascent(), QString::fromLatin1(line.text));
        }
    }

private:
    const TBodyFields& body_;
    bool frameset_;
};

} // namespace

TTBackgroundBox::TTBackgroundBox(const QString& documentName, const QString& headText,
                                 const QString& bodyTag, bool frameset, QWidget* parent)
    : QDialog(parent), documentName_(documentName), bodyTag_(bodyTag), frameset_(frameset) {
    setObjectName(QStringLiteral("BackgroundBox"));
    // The frameset flag chooses the window title and, later, which widgets are enabled.
    setWindowTitle(frameset ? QStringLiteral("Document Properties - FRAMSET Document")
                            : QStringLiteral("Document Properties"));

    TitleEdit = NamedLineEdit(this, "TitleEdit");
    ImagePathEdit = NamedLineEdit(this, "ImagePathEdit");
    ImageBrowseButton = NamedButton(this, "ImageBrowseButton", "Browse...");
    WatermarkCheck = new QCheckBox(QStringLiteral("&Watermark"), this);
    WatermarkCheck->setObjectName(QStringLiteral("WatermarkCheck"));
    SoundPathEdit = NamedLineEdit(this, "SoundPathEdit");
    SoundBrowseButton = NamedButton(this, "SoundBrowseButton", "&Browse...");
    LoopEdit = new QSpinBox(this);
    LoopEdit->setObjectName(QStringLiteral("LoopEdit"));
    // The loop count stays between 1 and 1000 and starts at 1. It keeps that value unless the head
    // holds a number.
    LoopEdit->setRange(1, 1000);
    LoopEdit->setValue(1);
    LoopCheck = new QCheckBox(QStringLiteral("Infinite"), this);
    LoopCheck->setObjectName(QStringLiteral("LoopCheck"));
    TextButton = NamedButton(this, "TextButton", "&Text...");
    LinkButton = NamedButton(this, "LinkButton", "&Link...");
    VisitedButton = NamedButton(this, "VisitedButton", "&Visited Link...");
    ActiveButton = NamedButton(this, "ActiveButton", "&Active Link...");
    BGButton = NamedButton(this, "BGButton", "&Background...");
    DefaultsButton = NamedButton(this, "DefaultsButton", "&Defaults");
    // body_ is still default-constructed here. The preview picks up the values ReadBodyTag stores
    // later, because it keeps a reference.
    PaintBox1 = new TColorPreview(body_, frameset, this);
    DocInfoButton = NamedButton(this, "DocInfoButton", "Document &Info...");
    OKButton = NamedButton(this, "OKButton", "&OK");
    OKButton->setDefault(true);
    CancelButton = NamedButton(this, "CancelButton", "&Cancel");
    HelpButton = NamedButton(this, "HelpButton", "&Help");

    auto* imageLabel = new QLabel(QStringLiteral("Background Image"), this);
    auto* soundLabel = new QLabel(QStringLiteral("Background Sound"), this);
    loopLabel_ = new QLabel(QStringLiteral("Loop"), this);
    auto* fields = new QGridLayout;
    fields->addWidget(new QLabel(QStringLiteral("Document Title"), this), 0, 0);
    fields->addWidget(TitleEdit, 0, 1, 1, 4);
    fields->addWidget(imageLabel, 1, 0);
    fields->addWidget(ImagePathEdit, 1, 1, 1, 3);
    fields->addWidget(ImageBrowseButton, 1, 4);
    fields->addWidget(WatermarkCheck, 2, 1, 1, 4);
    fields->addWidget(soundLabel, 3, 0);
    fields->addWidget(SoundPathEdit, 3, 1, 1, 3);
    fields->addWidget(SoundBrowseButton, 3, 4);
    // The Loop label sits right-aligned under the path fields, next to the count and the Infinite
    // box. Column 3 takes the extra width.
    fields->addWidget(loopLabel_, 4, 1, Qt::AlignRight);
    fields->addWidget(LoopEdit, 4, 2);
    fields->addWidget(LoopCheck, 4, 3);
    fields->setColumnStretch(3, 1);

    auto* colors = new QGroupBox(QStringLiteral("Colors"), this);
    auto* colorButtons = new QVBoxLayout;
    for (QPushButton* b :
         {TextButton, LinkButton, VisitedButton, ActiveButton, BGButton, DefaultsButton})
        colorButtons->addWidget(b);
    auto* colorRow = new QHBoxLayout(colors);
    colorRow->addLayout(colorButtons);
    colorRow->addWidget(PaintBox1, 0, Qt::AlignTop);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(colors);
    auto* buttons = ButtonRow({OKButton, CancelButton, HelpButton});
    // Document Info goes at the left, and the stretch inserted after it pushes OK, Cancel and Help
    // to the right.
    buttons->insertWidget(0, DocInfoButton);
    buttons->insertStretch(1);
    layout->addLayout(buttons);
    FixDialogFrame(this, 440);

    connect(ImageBrowseButton, &QPushButton::clicked, this, [this] { BrowseBtnClick(); });
    connect(SoundBrowseButton, &QPushButton::clicked, this, [this] { SoundBrowseButtonClick(); });
    connect(LoopCheck, &QCheckBox::clicked, this, [this] { LoopCheckClick(); });
    const std::pair<QPushButton*, TBodyColor> colorOf[] = {{TextButton, bcText},
                                                           {LinkButton, bcLink},
                                                           {VisitedButton, bcVisited},
                                                           {ActiveButton, bcActive},
                                                           {BGButton, bcBackground}};
    // The init-capture copies each colour into its own lambda, so every button opens the colour it
    // is paired with.
    for (auto [button, which] : colorOf)
        connect(button, &QPushButton::clicked, this,
                [this, which = which] { ColorButtonClick(which); });
    connect(DefaultsButton, &QPushButton::clicked, this, [this] { DefaultsButtonClick(); });
    connect(DocInfoButton, &QPushButton::clicked, this, [this] { DocInfoButtonClick(); });
    connect(OKButton, &QPushButton::clicked, this, [this] { OKButtonClick(); });
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(HelpButton, &QPushButton::clicked, this, [] {
        platform::help().showTopic(QStringLiteral("quillant32"), QStringLiteral("body"));
    });

    // What the document holds.
    const THeadFields head = ReadHeadText(headText);
    // An empty title is shown as the text "Document Title".
    TitleEdit->setText(head.Title.isEmpty() ? QStringLiteral("Document Title") : head.Title);
    result_.Keywords = head.Keywords;
    result_.Description = head.Description;
    // Without an author in the head, the DefaultAuthor setting is used, or an empty string when
    // that is not set.
    result_.Author = head.Author.isEmpty()
                         ? TSettingsStore(SettingsKeyPath())
                               .ReadString(QStringLiteral("Settings"),
                                           QStringLiteral("DefaultAuthor"), QString())
                         : head.Author;
    // Owner and the kept items are not shown in this dialog. They are carried into result_ so that
    // OK writes them back.
    result_.Owner = head.Owner;
    result_.Kept = head.Kept;
    SoundPathEdit->setText(head.Sound);
    LoopCheck->setChecked(head.LoopInfinite);
    bool number = false;
    // The count is only taken when the head's text parses as an integer. Otherwise LoopEdit keeps
    // 1, and values outside 1 to 1000 are clamped by the spin box.
    if (const int loop = head.Loop.toInt(&number); number) LoopEdit->setValue(loop);
    // A frameset document has no body tag to read. The body's image and sound replace the head's
    // values only when they are not empty.
    if (!frameset) {
        body_ = ReadBodyTag(bodyTag);
        if (!body_.Image.isEmpty()) ImagePathEdit->setText(body_.Image);
        if (!body_.Sound.isEmpty()) SoundPathEdit->setText(body_.Sound);
        WatermarkCheck->setChecked(body_.Watermark);
    }
    // setChecked does not emit clicked, so this call makes the enabled state of the loop count
    // match the loaded Infinite box.
    LoopCheckClick();

    // The title, loop fields and Document Info stay enabled for a frameset document.
    if (frameset)
        for (QWidget* w : std::initializer_list<QWidget*>{
                 TextButton, LinkButton, VisitedButton, ActiveButton, BGButton, DefaultsButton,
                 ImagePathEdit, ImageBrowseButton, imageLabel, SoundPathEdit, SoundBrowseButton,
                 soundLabel, WatermarkCheck, PaintBox1})
            w->setEnabled(false);
}

// Opens in the folder that DialogFolder gives for the document. It returns an empty string when
// the prompt is cancelled or returns an empty name, and remembers the chosen file's folder
// otherwise.
QString TTBackgroundBox::browse(const QString& filter) {
    const std::optional<QString> chosen = platform::prompts().openFileName(
        QStringLiteral("Open"), filter, QString(), DialogFolder(documentName_));
    if (!chosen || chosen->isEmpty()) return {};
    RememberDialogFolder(*chosen);
    // The name as the page refers to it: without its folder, in its own case.
    return BareName(*chosen);
}

void TTBackgroundBox::BrowseBtnClick() {
    const QString name = browse(
        QStringLiteral("GIF Images (*.gif)|*.gif|JPEG Images (*.jpg)|*.jpg|All files (*.*)|*.*"));
    // An empty name, from a cancelled prompt, leaves the field as it was.
    if (!name.isEmpty()) ImagePathEdit->setText(name);
}

void TTBackgroundBox::SoundBrowseButtonClick() {
    const QString name =
        browse(QStringLiteral("WAV Sounds (*.wav)|*.wav|Sun/NeXT Sounds (*.au)|*.au|Mac/SGI Sounds "
                              "(*.aif)|*.aif|All files (*.*)|*.*"));
    if (!name.isEmpty()) SoundPathEdit->setText(name);
}

// The picker starts from the current colour. When ChooseColor returns false, nothing changes. The
// text it fills is not used here.
void TTBackgroundBox::ColorButtonClick(TBodyColor which) {
    qed::TQedColor color = body_.Colors[which];
    QString text;
    if (!ChooseColor(color, text)) return;
    PickBodyColor(body_, which, color);
    PaintBox1->update();
}

// Resets the colours in body_ and repaints the preview to show them.
void TTBackgroundBox::DefaultsButtonClick() {
    DefaultBodyColors(body_);
    PaintBox1->update();
}

// Opens centred on this dialog and seeded from result_. The four texts are copied back only when
// the dialog is accepted, so Cancel keeps the earlier values.
void TTBackgroundBox::DocInfoButtonClick() {
    TDocInfoDlg info(this);
    info.move(frameGeometry().center() - info.rect().center());
    info.KeywordsEdit->setText(result_.Keywords);
    info.DescriptionEdit->setText(result_.Description);
    info.AuthorEdit->setText(result_.Author);
    info.OwnerEdit->setText(result_.Owner);
    if (platform::dialogRunner().exec(info) != QDialog::Accepted) return;
    result_.Keywords = info.KeywordsEdit->text();
    result_.Description = info.DescriptionEdit->text();
    result_.Author = info.AuthorEdit->text();
    result_.Owner = info.OwnerEdit->text();
}

// Infinite looping makes the count meaningless, so the count and its label are disabled while the
// box is checked.
void TTBackgroundBox::LoopCheckClick() {
    LoopEdit->setEnabled(!LoopCheck->isChecked());
    loopLabel_->setEnabled(!LoopCheck->isChecked());
}

// Image and watermark are stored into body_ before ComposeBodyTag reads it. The loop count is
// passed as the spin box's text.
void TTBackgroundBox::OKButtonClick() {
    result_.Title = TitleEdit->text();
    result_.SoundTag =
        ComposeSoundTag(SoundPathEdit->text(), LoopCheck->isChecked(), LoopEdit->text());
    body_.Image = ImagePathEdit->text();
    body_.Watermark = WatermarkCheck->isChecked();
    // A frameset document gets an empty body tag.
    result_.BodyTag = frameset_ ? QString() : ComposeBodyTag(bodyTag_, body_);
    accept();
}
