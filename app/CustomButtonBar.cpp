/*
 * Implements the custom button bar. Each TCustButton keeps its record's bytes unchanged and
 * decodes them only for display or insertion, while the bar creates, stacks, loads and saves the
 * buttons. The changed_ flag tracks unsaved edits: NewButton and RemoveButton set it, LoadButtons
 * and a successful SaveButtons clear it, and SaveButtonsIfChanged writes only when it is set.
 * Relayout stacks the buttons in child order, and SaveButtons writes them to the file in the same
 * order.
 */
#include "app/CustomButtonBar.h"

#include "app/CustomButtonDialogs.h"
#include "app/FileNames.h"
#include "app/PlainToolTip.h"
#include "app/WorkDir.h"
#include "editor/Encoding.h"
#include "editor/qt/QtText.h"
#include "fileio/InOutError.h"
#include "fileio/ReadFile.h"
#include "fileio/ReplaceFile.h"
#include "platform/ModalDialogs.h"
#include "platform/Prompts.h"

#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <cerrno>

using platform::MsgButtons;
using platform::MsgKind;

namespace {

constexpr int kBarWidth = 100;
constexpr int kButtonHeight = 21;
constexpr int kButtonPitch = 23;

} // namespace

QString StoredText(const std::string& bytes) {
    // UTF-8 is passed as DetectEncoding's preference, and the encoding it detects, not the
    // preference, decodes the bytes.
    return qedqt::toQString(bytes, qed::DetectEncoding(bytes, qed::TQedEncoding::Utf8).Encoding);
}

std::string CustomCaptionBytes(const QString& caption) {
    std::string bytes = caption.toStdString();
    // A caption of at most kCustomCaptionMax bytes passes unchanged.
    if (bytes.size() <= kCustomCaptionMax) return bytes;
    std::size_t cut = kCustomCaptionMax;
    // Backs up over UTF-8 continuation bytes (10xxxxxx) so that the cut falls at the start of a
    // character; for example, if bytes[max] is the second byte of "é", the cut moves back one byte
    // and the whole "é" is dropped.
    while (cut > 0 && (static_cast<unsigned char>(bytes[cut]) & 0xC0) == 0x80)
        --cut;
    return bytes.substr(0, cut);
}

// ---------------------------------------------------------------------------------------------
// A button

TCustButton::TCustButton(const TCustomButtonRecord& record, QWidget* bar) : QToolButton(bar) {
    setToolButtonStyle(Qt::ToolButtonTextOnly);
    setFocusPolicy(Qt::NoFocus);
    ShowToolTipAsPlainText(this); // a caption such as "<H1>" is shown, not read as markup
    setRecord(record);
}

void TCustButton::setRecord(const TCustomButtonRecord& record) {
    record_ = record;
    // The display text is decoded afresh from the stored bytes each time the record changes.
    setText(StoredText(record_.Caption));
    // The caption's "&" underlines a letter but takes no Alt key: a button captioned "&Edit"
    // must not leave Alt+E to neither it nor the Edit menu.
    setShortcut(QKeySequence());
    // The tool tip repeats the caption and is shown as plain text.
    setToolTip(text());
}

QString TCustButton::BeforeText() const {
    return StoredText(record_.BeforeText);
}

QString TCustButton::AfterText() const {
    return StoredText(record_.AfterText);
}

bool TCustButton::EditButton() {
    // editorText decodes stored text after TextForEditor, in the form the memos show it.
    auto editorText = [](const std::string& stored) { return StoredText(TextForEditor(stored)); };
    TCustomButtonEditor dlg(this);
    dlg.setWindowTitle(QStringLiteral("Edit Custom Button: ") + text());
    dlg.CaptionEdit->setText(text());
    dlg.Memo->setPlainText(editorText(record_.BeforeText));
    dlg.Memo2->setPlainText(editorText(record_.AfterText));
    if (platform::dialogRunner().exec(dlg) != QDialog::Accepted) return false;
    // What was not touched keeps its bytes, whatever code page they were written in.
    TCustomButtonRecord edited = record_;
    // Only a caption whose text changed is re-encoded, so an untouched one keeps its original
    // bytes.
    if (dlg.CaptionEdit->text() != text())
        edited.Caption = CustomCaptionBytes(dlg.CaptionEdit->text());
    auto apply = [&](const QPlainTextEdit* memo, std::string& stored) {
        // Comparing with the stored text decoded the same way finds real edits, so an unedited
        // memo keeps its bytes.
        if (memo->toPlainText() != editorText(stored))
            stored = TextFromEditor(memo->toPlainText().toStdString());
    };
    apply(dlg.Memo, edited.BeforeText);
    apply(dlg.Memo2, edited.AfterText);
    // OK with nothing changed returns false and leaves the record as it was.
    if (edited == record_) return false;
    setRecord(edited);
    return true;
}

// ---------------------------------------------------------------------------------------------
// The bar

TCustomButtonBar::TCustomButtonBar(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("CustomButtonBar"));
    setFixedWidth(kBarWidth);
}

QString TCustomButtonBar::FileName() {
    return GetWorkDir() + QStringLiteral("CUSTOM.HTB");
}

QList<TCustButton*> TCustomButtonBar::Buttons() const {
    // Only direct children count, in creation order, and both Relayout and SaveButtons follow that
    // order.
    return findChildren<TCustButton*>(Qt::FindDirectChildrenOnly);
}

TCustButton* TCustomButtonBar::FindCustomButton(const QString& name) const {
    // An empty name never matches, not even a button whose own name is empty.
    if (name.isEmpty()) return nullptr;
    for (TCustButton* b : Buttons())
        if (b->objectName() == name) return b;
    return nullptr;
}

TCustButton* TCustomButtonBar::addButton(const TCustomButtonRecord& record) {
    auto* b = new TCustButton(record, this);
    // ButtonCount only grows, so names stay unique after removals: after buttons 1 to 3 are made
    // and 2 is removed, the next is CustomButton4.
    ++ButtonCount;
    b->setObjectName(QStringLiteral("CustomButton") + QString::number(ButtonCount));
    // x, width and height are set here; Relayout sets the vertical place.
    b->setGeometry(2, 0, kBarWidth - 4, kButtonHeight);
    connect(b, &QToolButton::clicked, this, [this, b] {
        // OnButtonClick is read at click time, so it may be set after the buttons are made.
        if (OnButtonClick) OnButtonClick(b);
    });
    b->show();
    return b;
}

bool TCustomButtonBar::CanAddButton() const {
    if (std::size_t(Buttons().size()) < kMaxCustomButtons) return true;
    platform::prompts().messageBox(
        QStringLiteral("Information"),
        QStringLiteral("The bar holds at most %1 buttons. Remove one before adding another.")
            .arg(kMaxCustomButtons),
        MsgKind::Information, MsgButtons::Ok);
    return false;
}

TCustButton* TCustomButtonBar::NewButton(const QString& caption) {
    if (!CanAddButton()) return nullptr;
    const QString shown =
        caption.isEmpty() ? QStringLiteral("Button ") + QString::number(ButtonCount + 1) : caption;
    TCustButton* b = addButton({CustomCaptionBytes(shown), {}, {}});
    Relayout();
    changed_ = true;
    return b;
}

void TCustomButtonBar::RemoveButton(TCustButton* button) {
    // Deleting the child removes it from Buttons() before Relayout closes the gap.
    delete button;
    Relayout();
    changed_ = true;
}

void TCustomButtonBar::Relayout() {
    const QList<TCustButton*> buttons = Buttons();
    for (int i = 0; i < buttons.size(); ++i)
        buttons[i]->move(2, i * kButtonPitch);
    setMinimumHeight(int(buttons.size()) * kButtonPitch);
}

void TCustomButtonBar::LoadButtons() {
    std::string bytes;
    try {
        bytes = qed::ReadWholeFile(FileNameToBytes(FileName()));
    } catch (const qed::EInOutError& e) {
        // No file yet is no buttons yet; one that is there but cannot be read is said.
        if (e.Code() != ENOENT)
            platform::prompts().messageBox(
                QStringLiteral("Warning"),
                QString::fromLocal8Bit(e.what()) +
                    QStringLiteral(" The custom buttons were not loaded; the file stays as it "
                                   "is until you change the buttons."),
                MsgKind::Warning, MsgButtons::Ok);
        return;
    }
    const TCustomButtonFile file = ParseCustomButtons(bytes);
    for (const TCustomButtonRecord& record : file.Records)
        addButton(record);
    Relayout();
    // Loaded buttons count as saved even after a partial read, so a damaged file is not
    // overwritten until the user changes something.
    changed_ = false;
    if (!file.Error.empty())
        platform::prompts().messageBox(
            QStringLiteral("Warning"),
            QStringLiteral("\"%1\" could not be read whole. %2 %3 of its buttons were loaded; "
                           "the file stays as it is until you change the buttons.")
                .arg(FileName(), QString::fromStdString(file.Error))
                .arg(file.Records.size()),
            MsgKind::Warning, MsgButtons::Ok);
}

bool TCustomButtonBar::SaveButtons() {
    std::vector<TCustomButtonRecord> records;
    for (const TCustButton* b : Buttons())
        records.push_back(b->Record());
    const std::string bytes = SerializeCustomButtons(records);
    try {
        // ReplaceFile is given a callback that writes the whole serialised text through its sink.
        qed::ReplaceFile(FileNameToBytes(FileName()),
                         [&](qed::TQedFileSink& sink) { sink.Write(bytes); });
    } catch (const qed::EInOutError& e) {
        platform::prompts().messageBox(QStringLiteral("Error"),
                                       QString::fromLocal8Bit(e.what()) +
                                           QStringLiteral(" The custom buttons were not saved."),
                                       MsgKind::Error, MsgButtons::Ok);
        return false;
    }
    // changed_ is cleared only after the replacement succeeded, so a failed save is tried again by
    // SaveButtonsIfChanged.
    changed_ = false;
    return true;
}

bool TCustomButtonBar::SaveButtonsIfChanged() {
    return !changed_ || SaveButtons();
}

void TCustomButtonBar::contextMenuEvent(QContextMenuEvent* e) {
    // Without a menu, a right click does nothing.
    if (PopupMenu) PopupMenu->popup(e->globalPos());
}
