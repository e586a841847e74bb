// Reading a document's file again after another command has rewritten it on disk.

#include "document/ChildWin.h"
#include "platform/Prompts.h"

#include <algorithm>

using platform::MsgButtons;
using platform::MsgKind;
using platform::MsgResult;

void TMDIChild::FileChangedOnDisk() {
    if (logic_->FileName().empty()) return;
    if (logic_->Modified() &&
        platform::prompts().messageBox(
            QStringLiteral("Confirm"),
            u'"' + Caption() +
                QStringLiteral("\" was changed on disk by Multi-File Search and Replace, and "
                               "this window has changes of its own.\n\n"
                               "Yes: reload the file and lose this window's changes.\n"
                               "No: keep this window's text (saving it then replaces the "
                               "file's new contents)."),
            MsgKind::Confirmation, MsgButtons::YesNoDefaultNo) != MsgResult::Yes)
        return;
    std::int32_t col = 1;
    const std::int32_t line = logic_->GetCaretPosition(col);
    const std::int32_t top = logic_->TopLine();
    guarded([&] {
        logic_->LoadFromFile(logic_->FileName());
        logic_->SetTopLine(std::clamp(top, 1, logic_->LineCount()));
        logic_->SetCaretPosition(std::clamp(line, 1, logic_->LineCount()), std::max(col, 1));
    });
    showStatusNow();
}
