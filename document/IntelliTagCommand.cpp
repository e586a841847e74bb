// Edit > Intelligent Tag Insert: tags around every paragraph that matches, each asked about
// when the user wants.

#include "document/ChildWin.h"
#include "document/IntelliTagDlg.h"
#include "document/MainWindowLink.h"
#include "document/WholeReplace.h"
#include "platform/ModalDialogs.h"
#include "platform/Prompts.h"

#include <QCheckBox>

using platform::MsgButtons;
using platform::MsgKind;
using platform::MsgResult;

void TMDIChild::IntelligentTagInsert1Click() {
    TIntelliTagDlg dialog(this);
    if (MainForm) MainForm->CenterOverMainWindow(&dialog);
    if (platform::dialogRunner().exec(dialog) != QDialog::Accepted) return;
    const TIntelliTagRule rule = dialog.Rule(Encoding());
    const bool confirm = dialog.RequireConfirmation->isChecked();
    // Paragraphs, not wrapped lines: a tag belongs at the start and end of the text the user
    // wrote as one line. Only the paragraphs there were at the start are looked at.
    std::int32_t paras = logic_->ParaCount();
    for (std::int32_t p = 1; p <= paras; ++p) {
        const std::string line = logic_->GetPara(p);
        const std::optional<std::string> tagged = TaggedLine(line, rule, Encoding());
        if (!tagged) continue;
        // Selected while the question shows, so the user sees which line is meant.
        SelectParaRange(*logic_, {p, 1}, {p, std::int32_t(line.size()) + 1});
        if (confirm) {
            const MsgResult r = platform::prompts().messageBox(
                QStringLiteral("Confirm"), QStringLiteral("Insert tags in this line?"),
                MsgKind::Confirmation, MsgButtons::YesNoCancel);
            if (r == MsgResult::No) continue;
            if (r != MsgResult::Yes) return;
        }
        // As typed (no tag case), the line's own bytes kept; a refusal leaves the line whole
        // and ends the command with its message.
        const std::int32_t before = logic_->ParaCount();
        if (const qed::ErrorCode err = ReplaceSelectionWhole(*logic_, *tagged)) {
            logic_->DoOnError(err);
            return;
        }
        // A tag holding a line break adds paragraphs, which are not looked at again.
        const std::int32_t added = logic_->ParaCount() - before;
        p += added;
        paras += added;
    }
}
