// The document window's element and object commands: rule, font, marquee, spacer, multiple
// columns, video, applet, script and embedded file. The rule, font and marquee commands are
// remembered as the last markup, OK or not; the others are not.

#include "app/FileNames.h"
#include "dialogs/ElementDialogs.h"
#include "dialogs/ObjectDialogs.h"
#include "document/ChildWin.h"
#include "document/MainWindowLink.h"
#include "platform/ModalDialogs.h"
#include "platform/Prompts.h"

#include <QComboBox>

namespace {

// Centred over the main window and shown; whether the user pressed OK.
bool accepted(QDialog& dialog) {
    // The dialog is centred only when MainForm exists, then run through the platform's dialog
    // runner.
    if (MainForm) MainForm->CenterOverMainWindow(&dialog);
    return platform::dialogRunner().exec(dialog) == QDialog::Accepted;
}

} // namespace

void TMDIChild::HRwithOptions1Click() {
    {
        THRBox box(this);
        if (accepted(box)) InsertMarkup(HRTag(box.Fields()));
    }
    remember("HRwithOptions1");
}

// The same tag name names the dialog's element and builds the end tag. For example, "FONT" gives
// the end tag "</FONT>".
void TMDIChild::insertFont(const char* itemName, const QString& tag) {
    {
        TFontDlg dialog(tag, this);
        if (accepted(dialog))
            InsertTagPair(FontStartTag(dialog.Fields()), QStringLiteral("</") + tag + u'>');
    }
    remember(itemName);
}

void TMDIChild::FontSize1Click() {
    insertFont("FontSize1", QStringLiteral("FONT"));
}

void TMDIChild::BaseFontSize1Click() {
    insertFont("BaseFontSize1", QStringLiteral("BASEFONT"));
}

void TMDIChild::Marquee1Click() {
    {
        TMarqueeDlg dialog(this);
        if (accepted(dialog))
            InsertTagPair(MarqueeStartTag(dialog.Fields()), QStringLiteral("</MARQUEE>"));
    }
    remember("Marquee1");
}

void TMDIChild::MultipleColumns1Click() {
    TMultiColDlg dialog(this);
    if (accepted(dialog))
        InsertTagPair(MultiColStartTag(dialog.Fields()), QStringLiteral("</MULTICOL>"));
}

void TMDIChild::Spacer1Click() {
    TSpacerDlg dialog(this);
    if (accepted(dialog)) InsertMarkup(SpacerTag(dialog.Fields()));
}

void TMDIChild::Video1Click() {
    // The video dialog is given the document's caption.
    TVideoDlg dialog(Caption(), this);
    if (accepted(dialog)) InsertMarkup(VideoTag(dialog.Fields()));
}

void TMDIChild::JavaApplet1Click() {
    TAppletDlg dialog(this);
    if (accepted(dialog)) InsertMarkup(AppletBlock(dialog.Fields()));
}

void TMDIChild::Script1Click() {
    // On cancel, language stays empty and is still passed to ScriptTags. Tags go in only when the
    // start tag returned is not empty.
    QString language;
    {
        TScriptBox box(this);
        if (accepted(box)) language = box.ComboBox1->currentText();
    }
    const auto [start, end] = ScriptTags(language);
    if (!start.isEmpty()) InsertTagPair(start, end);
}

void TMDIChild::EmbedOLEobjectNetscape1Click() {
    const std::optional<QString> chosen = platform::prompts().openFileName(
        QStringLiteral("Embed OLE Object"), QStringLiteral("All files (*.*)|*.*"), QString(),
        DialogFolder(Caption()));
    // Cancel or an empty name inserts nothing, and the dialog folder is remembered only for a
    // chosen file.
    if (!chosen || chosen->isEmpty()) return;
    RememberDialogFolder(*chosen);
    InsertMarkup(EmbedTag(*chosen));
}

void TMDIChild::connectElementCommands() {
    // The handlers are std::function objects because each entry is a lambda that captures this.
    const std::pair<const char*, std::function<void()>> handlers[] = {
        {"HRwithOptions1", [this] { HRwithOptions1Click(); }},
        {"FontSize1", [this] { FontSize1Click(); }},
        {"BaseFontSize1", [this] { BaseFontSize1Click(); }},
        {"Marquee1", [this] { Marquee1Click(); }},
        {"MultipleColumns1", [this] { MultipleColumns1Click(); }},
        {"Spacer1", [this] { Spacer1Click(); }},
        {"Video1", [this] { Video1Click(); }},
        {"JavaApplet1", [this] { JavaApplet1Click(); }},
        {"Script1", [this] { Script1Click(); }},
        {"EmbedOLEobjectNetscape1", [this] { EmbedOLEobjectNetscape1Click(); }},
    };
    // The array is local, so each closure copies its handler. Every triggered action runs its
    // handler inside guarded().
    for (const auto& [name, handler] : handlers)
        connect(Action(QString::fromLatin1(name)), &QAction::triggered, this,
                [this, handler = handler] { guarded(handler); });
}
