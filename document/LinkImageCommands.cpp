// The Link and Image commands of the document window.

#include "dialogs/ImageBox.h"
#include "dialogs/ImageMarkup.h"
#include "dialogs/LinkMarkup.h"
#include "dialogs/TagAttributes.h"
#include "dialogs/UrlBox.h"
#include "document/ChildWin.h"
#include "document/MainWindowLink.h"
#include "editor/qt/QtText.h"
#include "platform/ModalDialogs.h"
#include "platform/Prompts.h"

#include <QComboBox>
#include <QLineEdit>

namespace {

// Whether a line's bytes hold "<MAP " in any case; ASCII bytes mean the same in both encodings,
// so only such lines need decoding.
bool mayHoldMap(const std::string& line) {
    for (std::size_t p = line.find('<'); p != std::string::npos; p = line.find('<', p + 1))
        if (p + 4 < line.size() && (line[p + 1] | 0x20) == 'm' && (line[p + 2] | 0x20) == 'a' &&
            (line[p + 3] | 0x20) == 'p' && line[p + 4] == ' ')
            return true;
    return false;
}

} // namespace

void TMDIChild::Link2Click() {
    {
        TInsertURLBox box(Caption(), Encoding(), this);
        if (MainForm) MainForm->CenterOverMainWindow(&box);
        if (platform::dialogRunner().exec(box) == QDialog::Accepted)
            InsertTagPair(
                AnchorStartTag(box.URLCombo->currentText(), box.TargetEdit->currentText()),
                QStringLiteral("</A>"));
    }
    remember("Link2");
}

void TMDIChild::Image1Click() {
    QString selected;
    if (Editor().HasSelection()) {
        const std::optional<std::string> bytes = Editor().GetSelectedText();
        if (!bytes) return; // too large: reported by the editor, nothing changes
        selected = qedqt::toQString(*bytes, Encoding());
    }
    QString prefix, tag, suffix;
    if (!selected.isEmpty()) {
        const qsizetype at = FindTag(selected, QStringLiteral("IMG"));
        if (at < 0) {
            platform::prompts().messageBox(QStringLiteral("Error"),
                                           QStringLiteral("Selected text is not an Image tag."),
                                           platform::MsgKind::Error, platform::MsgButtons::Ok);
            return;
        }
        // Only the tag is rebuilt: selected text around it stays.
        const TTagText parsed = ParseTag(selected, at);
        prefix = selected.left(at);
        tag = selected.mid(at, parsed.End - at);
        suffix = selected.mid(parsed.End);
    }
    runImageDialog(prefix, tag, suffix, QString());
    remember("Image1");
}

void TMDIChild::InsertDroppedPicture(const QString& fileName) {
    runImageDialog(QString(), QString(), QString(), fileName);
}

void TMDIChild::runImageDialog(const QString& prefix, const QString& tag, const QString& suffix,
                               const QString& source) {
    TInsertImageBox box(Caption(), Encoding(), this);
    if (MainForm) MainForm->CenterOverMainWindow(&box);
    QStringList mapLines;
    for (std::int32_t p = 1; p <= Editor().ParaCount(); ++p) {
        const std::string line = Editor().GetPara(p);
        if (mayHoldMap(line)) mapLines << qedqt::toQString(line, Encoding());
    }
    box.SetMapNames(MapNames(mapLines));
    box.SetSelectedTag(tag);
    if (!source.isEmpty()) box.SrcEdit->setText(source);
    if (platform::dialogRunner().exec(box) != QDialog::Accepted) return;
    // A dropped picture goes in at the caret: the text selected was not chosen to be replaced.
    if (!source.isEmpty() && Editor().HasSelection()) {
        const qed::TQedDisplayPos caret = Editor().Caret();
        Editor().SetCaretPosition(caret.Line, caret.Col);
    }
    InsertMarkup(prefix + box.TagText() + suffix);
}
