// The document window's transformations: tags removed, paragraph ends marked, the skeleton and
// the title inserted, and the head rewritten from the properties dialog.

#include "app/ProgramOptions.h"
#include "app/SetupManager.h"
#include "dialogs/BgBox.h"
#include "document/ChildWin.h"
#include "document/DocumentHead.h"
#include "document/DocumentSearch.h"
#include "document/DocumentText.h"
#include "document/MainWindowLink.h"
#include "document/TextTransforms.h"
#include "document/WholeReplace.h"
#include "editor/qt/QedEditorWidget.h"
#include "editor/qt/QtText.h"
#include "platform/BusyCursor.h"
#include "platform/ModalDialogs.h"
#include "platform/Prompts.h"

using platform::MsgButtons;
using platform::MsgKind;
using platform::MsgResult;

// Each menu action runs its handler through guarded(), so every transform command gets the same
// wrapping.
void TMDIChild::connectTransformCommands() {
    auto on = [this](const char* name, std::function<void()> handler) {
        connect(Action(QString::fromLatin1(name)), &QAction::triggered, this,
                [this, handler] { guarded(handler); });
    };
    on("RemoveHTMLTags1", [this] { RemoveHTMLTags1Click(); });
    on("AutoParagraphFormat1", [this] { AutoParagraphFormat1Click(); });
    on("StandardDocumentOutline1", [this] { StandardDocumentOutline1Click(); });
    on("Title1", [this] { Title1Click(); });
}

// ---------------------------------------------------------------------------------------------
// Finders

namespace {

// The selection as it stands, anchor first, to be put back.
struct TSavedSelection {
    // TrackedPosition(1) is taken as the anchor, the same convention SelectedRange uses.
    explicit TSavedSelection(qed::TQedCustomEditor& editor)
        : anchor(editor.TrackedPosition(1)), caret(editor.CaretParaPos()) {}
    void restore(qed::TQedCustomEditor& editor) const { SelectParaRange(editor, anchor, caret); }
    qed::TParaPos anchor, caret;
};

} // namespace

// Searches from the top for "<" plus the name and puts the caret at the match start. It then
// searches onward for "/" plus the name plus ">" and selects from the opening bracket to the
// caret. The returned text therefore includes both tags, and the element stays selected.
QString TMDIChild::FindElement(const QString& tagName) {
    const TSavedSelection saved(*logic_);
    if (logic_->Search(qedqt::fromQString(u'<' + tagName, Encoding()), kFromTheTop)) {
        const qed::TParaPos start = SelectedRange(*logic_).From;
        SetCaretPara(*logic_, start);
        // Flag 0 searches forward from the caret, so the closing tag must come after the opening
        // one.
        if (logic_->Search(qedqt::fromQString(u'/' + tagName + u'>', Encoding()), 0)) {
            SelectParaRange(*logic_, start, logic_->CaretParaPos());
            return qedqt::toQString(logic_->SelectionText(), Encoding());
        }
    }
    // Not found: the command goes on with the user's own selection.
    saved.restore(*logic_);
    return {};
}

QString TMDIChild::FindStartTag(const QString& tagName) {
    const TSavedSelection saved(*logic_);
    if (logic_->Search(qedqt::fromQString(u'<' + tagName, Encoding()), kFromTheTop)) {
        const qed::TParaPos start = SelectedRange(*logic_).From;
        SetCaretPara(*logic_, start);
        // ">" is passed as raw bytes without conversion, because it is a single byte in every
        // document encoding.
        if (logic_->Search(">", 0)) {
            SelectParaRange(*logic_, start, logic_->CaretParaPos());
            return qedqt::toQString(logic_->SelectionText(), Encoding());
        }
    }
    saved.restore(*logic_);
    return {};
}

// The caret goes to column 1 of the paragraph after the one holding "<BODY". If the tag is in the
// last paragraph, the caret goes to the start of that paragraph instead.
void TMDIChild::GoToBody() {
    if (!logic_->Search("<BODY", kFromTheTop)) return;
    // Paragraphs, not display lines: with word wrap on a long body tag takes several lines.
    std::int32_t para = logic_->CaretParaPos().Para;
    if (para < logic_->ParaCount()) ++para;
    SetCaretPara(*logic_, {para, 1});
}

// ---------------------------------------------------------------------------------------------
// Commands

void TMDIChild::RemoveHTMLTags1Click() {
    if (!logic_->HasSelection()) {
        platform::prompts().messageBox(QStringLiteral("Warning"),
                                       QStringLiteral("No text selected"), MsgKind::Warning,
                                       MsgButtons::Ok);
        return;
    }
    platform::BusyCursor busy;
    const std::optional<std::string> selected = logic_->GetSelectedText();
    if (!selected) return; // too large: reported by the editor, nothing changes
    // InsertString replaces the selection with the stripped bytes; DoOnError reports any error
    // code the insert returned.
    logic_->DoOnError(logic_->InsertString(StripTags(*selected)));
}

void TMDIChild::AutoParagraphFormat1Click() {
    if (!logic_->HasSelection()) {
        platform::prompts().messageBox(QStringLiteral("Information"),
                                       QStringLiteral("No Text Selected"), MsgKind::Information,
                                       MsgButtons::Ok);
        return;
    }
    const MsgResult confirm = platform::prompts().messageBox(
        QStringLiteral("Confirm"), QStringLiteral("Confirm paragraph Tag Insertions?"),
        MsgKind::Confirmation, MsgButtons::YesNoCancel);
    // Yes asks at each paragraph end, No inserts all of them without asking, and Cancel changes
    // nothing.
    if (confirm == MsgResult::Cancel) return;
    const bool asking = confirm == MsgResult::Yes;
    const TParaRange selection = SelectedRange(*logic_);
    std::vector<std::int32_t> lengths;
    // Lengths are read up to one paragraph past the selection's end, so the last candidate's
    // follower can be checked, but never past ParaCount. For example, selection paragraphs 2 to 5
    // in a 10-paragraph text read 6 lengths, and paragraphs 2 to 4 are tested.
    const std::int32_t upTo = std::min(selection.To.Para + 1, logic_->ParaCount());
    for (std::int32_t para = 1; para <= upTo; ++para)
        lengths.push_back(logic_->ParaLength(para));
    // Each "<P>" goes at the end of its paragraph, so the numbers of the others hold.
    for (const std::int32_t para : ParagraphEnds(lengths, selection.From.Para, selection.To.Para)) {
        // Positions are 1-based, so length + 1 is just past the paragraph's last character.
        const std::int32_t end = logic_->ParaLength(para) + 1;
        if (asking) {
            // The whole paragraph is selected so the user can see which one the question is about.
            SelectParaRange(*logic_, {para, 1}, {para, end});
            const MsgResult r = platform::prompts().messageBox(
                QStringLiteral("Confirm"), QStringLiteral("Insert Paragraph Tag?"),
                MsgKind::Confirmation, MsgButtons::YesNoCancel);
            if (r == MsgResult::Cancel) return;
            // No skips only this paragraph; the later ones are still offered.
            if (r == MsgResult::No) continue;
        }
        SetCaretPara(*logic_, {para, end});
        InsertMarkup(QStringLiteral("<P>"));
    }
}

void TMDIChild::StandardDocumentOutline1Click() {
    InsertMarkup(QString::fromLatin1(kDocumentOutline));
    remember("StandardDocumentOutline1");
}

void TMDIChild::Title1Click() {
    const TSavedSelection saved(*logic_);
    // When found, FindElement leaves the whole title element selected, so the insert below
    // replaces it. When it is not found, an empty tag pair is inserted at the user's own
    // selection.
    if (FindElement(QStringLiteral("TITLE")).isEmpty()) {
        InsertTagPair(QStringLiteral("<TITLE>"), QStringLiteral("</TITLE>"));
    } else {
        // The box offers the title's text: no tags, and on one line as the box shows it.
        const QString offered =
            qedqt::toQString(StripTags(logic_->SelectionText()), Encoding()).simplified();
        const std::optional<QString> title = platform::prompts().inputBox(
            QStringLiteral("Document Title"), QStringLiteral("Enter Title:"), offered);
        if (title) {
            // The title is the user's text: only the tags around it take the tag case.
            InsertVerbatim(ApplyTagCase(QStringLiteral("<TITLE>")) + *title +
                           ApplyTagCase(QStringLiteral("</TITLE>")) +
                           (NewlineAfterTitle ? QStringLiteral("\n") : QString()));
        } else {
            // FindElement moved the selection, so cancelling the box puts back the selection the
            // user had.
            saved.restore(*logic_);
        }
    }
    remember("Title1");
}

// Splits the whole text into its head and body parts and shows them in the background box. On OK
// it replaces the text with the rewritten one in a single replace.
void TMDIChild::WriteDocumentHead() {
    const std::string text = DocumentText(*logic_);
    const TDocumentParts parts = FindDocumentParts(text);
    auto part = [&](bool has, std::size_t from, std::size_t to) {
        return has ? qedqt::toQString(text.substr(from, to - from), Encoding()) : QString();
    };
    // A part the document lacks is passed as an empty string.
    TTBackgroundBox box(Caption(), part(parts.HasHead, parts.HeadStart, parts.HeadEnd),
                        part(parts.HasBody, parts.BodyStart, parts.BodyEnd), parts.Frameset, this);
    if (MainForm) MainForm->CenterOverMainWindow(&box);
    // Anything but OK leaves the document as it was.
    if (platform::dialogRunner().exec(box) != QDialog::Accepted) return;
    const TRewrittenDocument rewritten = RewriteDocumentHead(
        text, box.Result(), Encoding(), SetupManager && SetupManager->LowerCaseTags());
    // Painting is held off across the replace and the caret move, then one viewport update
    // repaints once.
    logic_->PaintSuspended = true;
    const qed::ErrorCode err = ReplaceDocumentText(*logic_, text, rewritten.Text);
    // The caret moves to the rewritten head only on success; after a refusal it stays where the
    // replace left it.
    if (!err) SetCaretPara(*logic_, {rewritten.CaretPara, 1});
    logic_->PaintSuspended = false;
    editor_->viewport()->update();
    // The error is reported only after painting is back on, so any message shows over an
    // up-to-date view.
    logic_->DoOnError(err);
    showStatusNow();
}
