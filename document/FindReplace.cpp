#include "document/FindReplace.h"

#include "document/ChildWin.h"
#include "document/DocumentSearch.h"
#include "document/MainWindowLink.h"
#include "document/MultiFind.h"
#include "editor/qt/QtText.h"
#include "platform/ModalDialogs.h"
#include "platform/Prompts.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

#include <optional>

using platform::MsgButtons;
using platform::MsgKind;

namespace {

// The user's text shown as typed: a message box shows "&&" as one "&".
QString shownAsTyped(QString text) {
    return text.replace(u'&', QStringLiteral("&&"));
}

void inform(const QString& text) {
    platform::prompts().messageBox(QStringLiteral("Information"), text, MsgKind::Information,
                                   MsgButtons::Ok);
}

std::uint8_t checkedOptions(const TMultiFind& dialog) {
    return std::uint8_t((dialog.MatchWholeWord->isChecked() ? qed::soWholeWords : 0) |
                        (dialog.MatchCase->isChecked() ? qed::soMatchCase : 0) |
                        (dialog.SearchBackward->isChecked() ? qed::soBackward : 0));
}

// The open document windows in the order they were opened, or only the active one.
QList<QPointer<TMDIChild>> documentsToSearch(TMDIChild& active, bool all) {
    QList<QPointer<TMDIChild>> docs;
    auto* sub = qobject_cast<QMdiSubWindow*>(active.parentWidget());
    if (!all || !sub || !sub->mdiArea()) return {&active};
    for (QMdiSubWindow* s : sub->mdiArea()->subWindowList(QMdiArea::CreationOrder))
        if (auto* d = qobject_cast<TMDIChild*>(s->widget())) docs << d;
    return docs;
}

void bringToFront(TMDIChild& doc) {
    if (auto* sub = qobject_cast<QMdiSubWindow*>(doc.parentWidget()); sub && sub->mdiArea())
        sub->mdiArea()->setActiveSubWindow(sub);
}

} // namespace

QString& LastFindText() {
    static QString text;
    return text;
}

void FindAndReplace(TMDIChild& active) {
    TMultiFind dialog(active.window());
    if (MainForm) MainForm->CenterOverMainWindow(&dialog);
    platform::dialogRunner().exec(dialog);
    TMultiFind::TAction action = dialog.Action();
    if (action == TMultiFind::Cancel) return;

    // The list is taken now: bringing a window to the front must not change the order.
    const QList<QPointer<TMDIChild>> docs = documentsToSearch(active, dialog.AllFiles->isChecked());
    const bool selectionOnly = dialog.SelectionOnly->isChecked();
    bool found = false;
    for (const QPointer<TMDIChild>& doc : docs) {
        if (!doc) continue;
        bringToFront(*doc);
        qed::TQedCustomEditor& editor = doc->Editor();
        const qed::TQedEncoding enc = doc->Encoding();
        std::uint8_t options = kFromTheTop | checkedOptions(dialog);
        TDocumentSearch search(editor, selectionOnly);
        auto findBytes = [&] {
            LastFindText() = dialog.FindWhatEdit->text();
            return qedqt::fromQString(LastFindText(), enc);
        };
        bool stop = false;
        bool answered = false; // the dialog's last answer is for the match found next
        while (search.Next(findBytes(), options)) {
            found = true;
            options &= std::uint8_t(~kFromTheTop);
            const std::string matched = findBytes();
            const std::uint8_t matchedOptions = options;
            if (action != TMultiFind::ReplaceAll && !answered) {
                platform::dialogRunner().exec(dialog);
                action = dialog.Action();
            }
            answered = false;
            // The options, the texts and the buttons may all have changed while it showed.
            options =
                std::uint8_t((options & ~(qed::soWholeWords | qed::soMatchCase | qed::soBackward)) |
                             checkedOptions(dialog));
            if (action == TMultiFind::Cancel) break;
            // Another text or other options: the selected match is not one of this search.
            // The search starts again at it, and a replacement waits for a match of its own.
            if (findBytes() != matched || options != matchedOptions) {
                search.Again();
                answered = action != TMultiFind::FindNext;
                continue;
            }
            const QString replacement = dialog.ReplaceWithEdit->text();
            if (action == TMultiFind::FindNext || replacement.isEmpty()) continue;
            const std::string bytes = qedqt::fromQString(replacement, enc);
            // One undo takes back the whole of a Replace All.
            std::optional<qed::TUndoGroupScope> wholeRun;
            if (action == TMultiFind::ReplaceAll) wholeRun.emplace(editor.Store());
            if (!search.ReplaceMatch(bytes)) {
                stop = true;
                break;
            }
            if (action == TMultiFind::ReplaceAll) {
                stop = !search.ReplaceRest(findBytes(), bytes, options);
                break;
            }
        }
        if (doc) doc->SetSearchOptions(options);
        if (stop) return;
    }
    if (!found)
        inform(u'"' + shownAsTyped(dialog.FindWhatEdit->text()) + QStringLiteral("\" Not Found"));
}

void FindNext(TMDIChild& doc) {
    if (LastFindText().isEmpty()) {
        FindAndReplace(doc);
        return;
    }
    const std::uint8_t options =
        std::uint8_t(doc.SearchOptions() & ~(qed::soReplaceOnce | qed::soReplaceAll));
    if (!doc.Editor().Search(qedqt::fromQString(LastFindText(), doc.Encoding()), options)) {
        inform(QStringLiteral("Search string '") + shownAsTyped(LastFindText()) +
               QStringLiteral("' not found"));
        return;
    }
    // Found: the next F3 goes on from this match, not from the top again.
    doc.SetSearchOptions(std::uint8_t(options & ~kFromTheTop));
}

void SelectTag(qed::TQedCustomEditor& editor) {
    std::int32_t l1, c1, l2, c2;
    if (!editor.GetSelection(l1, c1, l2, c2)) {
        l1 = l2 = editor.Caret().Line;
        c1 = c2 = editor.Caret().Col;
    }
    editor.SetCaretPosition(l2, c2);
    editor.Search(">", qed::soMatchCase);
    const qed::TQedDisplayPos tagEnd = editor.Caret();
    editor.SetCaretPosition(l1, c1);
    editor.Search("<", qed::soMatchCase | qed::soBackward);
    const qed::TQedDisplayPos tagStart = editor.Caret();
    editor.SetSelection(tagStart.Line, tagStart.Col, tagEnd.Line, tagEnd.Col, true);
}
