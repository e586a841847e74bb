// What a document's bytes are: the encoding a new text takes, reading the file again as the
// other encoding, and converting the text to it.

#include "app/Settings.h"
#include "document/ChildWin.h"
#include "editor/Encoding.h"
#include "platform/Prompts.h"

using platform::MsgButtons;
using platform::MsgKind;
using platform::MsgResult;

// Starts as UTF-8 and lets EncodingFromName set it from the trimmed setting, whose own default is
// "UTF-8"; the lookup's result is ignored.
qed::TQedEncoding DefaultEncodingSetting() {
    qed::TQedEncoding e = qed::TQedEncoding::Utf8;
    const QString name =
        TSettingsStore(SettingsKeyPath()).ReadString("Settings", "DefaultEncoding", "UTF-8");
    qed::EncodingFromName(name.trimmed().toStdString(), e);
    return e;
}

qed::TQedEncoding TMDIChild::Encoding() const {
    return logic_->Encoding();
}

QString TMDIChild::EncodingName() const {
    return QString::fromLatin1(qed::EncodingDisplayName(logic_->EncodingInfo()));
}

void TMDIChild::ReopenAs(qed::TQedEncoding encoding) {
    const QString name = QString::fromLatin1(qed::EncodingSettingName(encoding));
    // A document never saved has no file to read, so only its encoding label changes.
    if (logic_->FileName().empty()) {
        // Nothing to read again: the text's own bytes are taken as the other encoding.
        logic_->SetEncodingInfo({encoding, false});
    } else {
        // Only a modified document asks; any answer but Yes returns before both the reload and the
        // status update.
        if (logic_->Modified() &&
            platform::prompts().messageBox(
                QStringLiteral("Confirm"),
                u'"' + Caption() + QStringLiteral("\" has changed.  Reopening it as ") + name +
                    QStringLiteral(" discards the changes.  Reopen it?"),
                MsgKind::Confirmation, MsgButtons::YesNo) != MsgResult::Yes)
            return;
        guarded([&] { logic_->LoadFromFileAs(logic_->FileName(), encoding); });
    }
    // The status line shows the new encoding at once.
    showStatusNow();
}

void TMDIChild::ConvertTo(qed::TQedEncoding encoding) {
    if (encoding == Encoding()) return;
    const std::size_t lost = logic_->ConvertTo(encoding);
    showStatusNow();
    // Nothing is reported when no character was lost or the encoding did not change; one lost
    // character reads "1 character has".
    if (lost == 0 || logic_->Encoding() != encoding) return;
    platform::prompts().messageBox(
        QStringLiteral("Information"),
        QString::number(lost) +
            (lost == 1 ? QStringLiteral(" character has") : QStringLiteral(" characters have")) +
            QStringLiteral(" no Windows-1252 byte and now stand as numeric references (&&#N;)."),
        MsgKind::Information, MsgButtons::Ok);
}
