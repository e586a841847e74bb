// Keys, commands and the edits they make.

#include "editor/CustomEditor.h"

#include "editor/Wrap.h"

#include <algorithm>
#include <utility>

namespace qed {

// ---------------------------------------------------------------------------------------------
// Key input

bool TQedCustomEditor::KeyDown(TQedKey key, unsigned shift) {
    // Without a controller every key counts as ccNotCommand, so only the Tab and Enter handling
    // below can use it.
    const TQedCommand cmd =
        controller_ ? controller_->EntryCommands.Translate(key, shift) : ccNotCommand;
    bool handled;
    if (cmd == ccWaitSecond || cmd == ccSwallowed)
        handled = true; // a sequence's key is used up even when it binds nothing
    else
        handled = cmd != ccNotCommand && ExecuteCommand(cmd);

    // The character this same keystroke produces is not typed when the key was used: by a
    // command, a pending sequence, or Backspace. Nothing typed later is ever refused.
    suppressChar_ = handled || cmd == ccWaitSecond || key == VK_BACK;

    // Tab and Enter are used directly only when no command took them and neither Ctrl nor Alt is
    // held; otherwise they return unhandled for the widget to use.
    if (!handled) {
        if (key == VK_TAB && WantTab && !(shift & (ssCtrl | ssAlt))) {
            tab();
            return true;
        }
        if (key == VK_RETURN && WantEnter && !(shift & (ssCtrl | ssAlt))) {
            // The paragraph is split only in insert mode on writable text; otherwise Enter just
            // moves the caret. textChanged is called here because this path bypasses
            // ExecuteCommand, which makes that call for commands.
            enter(InsertMode() && !readOnly_, true);
            textChanged();
            return true;
        }
    }
    return handled;
}

bool TQedCustomEditor::SystemKeyDown(TQedKey key) {
    // Tab and Alt are never translated here, so the widget keeps them; with no controller no
    // system key is used.
    if (key == VK_TAB || key == VK_MENU || !controller_) return false;
    const TQedCommand cmd = controller_->EntryCommands.TranslateSystemKey(key);
    return cmd != ccNone && ExecuteCommand(cmd);
}

void TQedCustomEditor::CharMessage(char ch) {
    // std::exchange clears the flag as it reads it, so a used key suppresses only the one
    // character message it produced. Bytes below 32 (from Enter, Tab, Backspace and Ctrl keys) are
    // never typed here.
    if (std::exchange(suppressChar_, false)) return;
    if (static_cast<unsigned char>(ch) >= 32) ExecuteCommand(ccChar, ch);
}

bool TQedCustomEditor::KeyText(const std::string& text) {
    // Reads and clears the same one-shot flag as CharMessage.
    if (std::exchange(suppressChar_, false) || text.empty()) return false;
    TypeString(text);
    return true;
}

void TQedCustomEditor::TypeString(const std::string& text) {
    // Text arriving this way ends any suppression, so a later character message is not swallowed
    // by a flag left from an earlier key.
    suppressChar_ = false;
    if (readOnly_ || text.empty()) return;
    if (text.size() == 1) {
        // A single byte goes through ExecuteCommand, so it follows insert or overwrite mode and
        // gets one textChanged; control bytes are dropped.
        if (static_cast<unsigned char>(text[0]) >= 32) ExecuteCommand(ccChar, text[0]);
        return;
    }
    // One character of several bytes is typed as one: in overwrite mode it takes the place
    // of the character under the caret.
    if (NextCaretStop(Encoding(), text, 0) == text.size()) {
        // NextCaretStop reaching the text's end means the bytes form one caret step, for example a
        // two-byte character in a multibyte encoding: stop 2 equals size 2.
        typeChar(text);
        textChanged();
        return;
    }
    // Text of several characters goes to InsertString, and its error code is passed to DoOnError.
    DoOnError(InsertString(text));
}

bool TQedCustomEditor::WantsKey(TQedKey key) const {
    switch (key) {
    // Arrow keys are always wanted; Tab and Enter follow the WantTab and WantEnter properties.
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN:
        return true;
    case VK_TAB:
        return WantTab;
    case VK_RETURN:
        return WantEnter;
    default:
        return false;
    }
}

// ---------------------------------------------------------------------------------------------
// Commands

bool TQedCustomEditor::ExecuteCommand(TQedCommand cmd, char ch) {
    // A page is one line less than the visible rows, so one line stays in view: 20 rows gives 19.
    // The minimum of 1 keeps a tiny window moving.
    const std::int32_t pageLines = std::max(visibleRows_ - 1, 1);
    // Set even when ReadOnly stops the edit, so textChanged still runs once at the end.
    bool changesText = false;
    switch (cmd) {
    case ccChar:
        if (!readOnly_) typeChar(std::string_view(&ch, 1));
        changesText = true;
        break;
    case ccBack:
        back();
        changesText = true;
        break;
    case ccDel:
        if (!readOnly_) del();
        changesText = true;
        break;
    // These commands work on display lines: on a wrapped paragraph they reach only the part shown
    // on the caret's line.
    case ccDelBol:
    case ccDelEol:
    case ccDelLine:
    case ccDelWord: {
        changesText = true;
        if (readOnly_) break;
        const std::int32_t line = caret_.Line;
        const std::int32_t end = lineTextEndCol(line);
        if (cmd == ccDelBol) {
            deleteRange({line, 1}, caret_);
        } else if (cmd == ccDelEol) {
            // With the caret in the blank space past the text there is nothing to the right to
            // delete.
            if (caret_.Col < end) deleteRange(caret_, {line, end});
        } else if (cmd == ccDelLine) {
            // A line that is not the last is removed through the start of the next line, taking
            // its break; the last line has no next line, so only its text goes.
            if (line < LineCount())
                deleteRange({line, 1}, {line + 1, 1});
            else
                deleteRange({line, 1}, {line, end});
        } else if (!HasSelection()) {
            // To the next delimiter, then over the blanks after it.
            const TParaNode* n = store_->GetPara(caretPP_.Para);
            // A missing paragraph is treated as empty, so i < len fails and nothing happens.
            const char* t = n ? n->chars() : "";
            const std::int32_t len = n ? n->Length : 0;
            std::int32_t i = caretPP_.Pos - 1;
            if (i < len) {
                while (i < len && !IsDelimiter(t[i]))
                    ++i;
                // If the caret stands on a delimiter that is not blank, the first loop stops at
                // once and that one delimiter is taken, so the command always removes something.
                // For "foo  bar" with the caret on the first letter and the space a delimiter, i
                // goes to 3, then past both blanks to 5, removing "foo  ".
                if (i == caretPP_.Pos - 1 && i < len && !isBlank(t[i])) ++i;
                while (i < len && isBlank(t[i]))
                    ++i;
                const TParaPos from = caretPP_;
                // The range becomes a selection in both coordinate forms, so del() removes it
                // through DeleteRegion.
                anchorPP_ = {from.Para, i + 1};
                anchor_ = toDisplay(anchorPP_);
                del();
            }
        }
        break;
    }
    case ccLeft:
    case ccExtendLeft: {
        const bool extend = cmd == ccExtendLeft;
        if (caret_.Col > 1) {
            const std::int32_t end = lineEndCol(caret_.Line);
            // Past the line end, in blank space, Left steps one column without looking at the
            // text.
            if (caret_.Col > end) {
                moveCaret({caret_.Line, caret_.Col - 1}, extend);
            } else {
                // One character back: a TAB is one step, however wide it shows.
                const TParaPos p{caretPP_.Para, prevCaretPos(caretPP_)};
                TQedDisplayPos d = toDisplay(p);
                if (d.Line != caret_.Line) d = {caret_.Line, 1};
                moveCaret(d, extend);
            }
        } else if (wrapAtLeft_ && caret_.Line > 1) {
            moveCaret({caret_.Line - 1, lineEndCol(caret_.Line - 1)}, extend);
        } else if (!extend) {
            // At the very start, re-placing the caret without extend collapses any selection.
            moveCaret(caret_, false);
        }
        break;
    }
    case ccRight:
    case ccExtendRight: {
        const bool extend = cmd == ccExtendRight;
        const std::int32_t end = lineEndCol(caret_.Line);
        if (caret_.Col < end) {
            const TQedDisplayPos d = toDisplay({caretPP_.Para, nextCaretPos(caretPP_)});
            // On a wrapped line the next stop can belong to the next display line; the caret then
            // takes this line's end column instead.
            moveCaret(d.Line == caret_.Line ? d : TQedDisplayPos{caret_.Line, end}, extend);
        } else if (scrollPastEnd_ && isLastLineOfPara(caret_.Line) &&
                   caretPP_.Pos <= ParaLengthLimit()) {
            moveCaret({caret_.Line, caret_.Col + 1}, extend);
        } else if (caret_.Line < LineCount()) {
            moveCaret({caret_.Line + 1, 1}, extend);
        }
        break;
    }
    case ccUp:
    case ccExtendUp:
        verticalMove(-1, cmd == ccExtendUp, false);
        break;
    case ccDown:
    case ccExtendDown:
        verticalMove(1, cmd == ccExtendDown, false);
        break;
    case ccWordLeft:
    case ccExtWordLeft:
        wordLeft(cmd == ccExtWordLeft);
        break;
    case ccWordRight:
    case ccExtWordRight:
        wordRight(cmd == ccExtWordRight);
        break;
    // Home and End act on the display line; on a wrapped line lineEndCol is on the last character,
    // not after it.
    case ccHome:
    case ccExtendHome:
        moveCaret({caret_.Line, 1}, cmd == ccExtendHome);
        break;
    case ccEnd:
    case ccExtendEnd:
        moveCaret({caret_.Line, lineEndCol(caret_.Line)}, cmd == ccExtendEnd);
        break;
    case ccPrevPage:
    case ccExtendPgUp:
        verticalMove(-pageLines, cmd == ccExtendPgUp, true);
        break;
    case ccNextPage:
    case ccExtendPgDn:
        verticalMove(pageLines, cmd == ccExtendPgDn, true);
        break;
    case ccTopOfPage:
    case ccExtTopOfPage:
    case ccBotOfPage:
    case ccExtBotOfPage: {
        const bool extend = cmd == ccExtTopOfPage || cmd == ccExtBotOfPage;
        const bool top = cmd == ccTopOfPage || cmd == ccExtTopOfPage;
        const bool inside = caret_.Line >= topLine_ && caret_.Line < topLine_ + visibleRows_;
        if (!inside) {
            setTopLine(top ? caret_.Line : std::max(caret_.Line - (visibleRows_ - 1), 1));
            moveCaret(caret_, extend);
            break;
        }
        const std::int32_t line =
            top ? topLine_ : std::min(topLine_ + visibleRows_ - 1, LineCount());
        moveCaret({line, snapColumn(line, caret_.Col)}, extend);
        break;
    }
    case ccFirstPage:
    case ccExtFirstPage:
        moveCaret({1, 1}, cmd == ccExtFirstPage);
        break;
    case ccLastPage:
    case ccExtLastPage:
        moveCaret({LineCount(), lineEndCol(LineCount())}, cmd == ccExtLastPage);
        break;
    case ccScrollUp:
        // Scrolling moves only the view; caretChanged then runs for the unchanged caret in the
        // moved view.
        setTopLine(topLine_ - 1);
        caretChanged();
        break;
    case ccScrollDown:
        setTopLine(topLine_ + 1);
        caretChanged();
        break;
    case ccIns:
        SetInsertMode(!InsertMode());
        break;
    case ccNewLine:
        enter(InsertMode() && !readOnly_, true);
        changesText = true;
        break;
    case ccTab:
        tab();
        changesText = true;
        break;
    case ccCopy:
        if (HasSelection()) CopyToClipboard();
        break;
    case ccCut:
        CutToClipboard();
        changesText = true;
        break;
    case ccPaste:
        PasteFromClipboard();
        changesText = true;
        break;
    case ccUndo:
        Undo();
        changesText = true;
        break;
    case ccRedo:
        Redo();
        changesText = true;
        break;
    // Accepted and ignored, so the key counts as handled and its control character is not typed.
    case ccCtrlChar:
        break;
    default:
        // Marker commands map to 0..9 by their offset from the first. Unknown commands below
        // ccUserFirst return false, which leaves the key to the widget and skips textChanged.
        if (cmd >= ccGotoMarker0 && cmd <= ccGotoMarker9) {
            GotoMarker(cmd - ccGotoMarker0);
        } else if (cmd >= ccSetMarker0 && cmd <= ccSetMarker9) {
            SetMarker(cmd - ccSetMarker0);
        } else if (cmd >= ccUserFirst) {
            DoUserCommand(cmd);
        } else {
            return false;
        }
    }
    if (changesText) textChanged();
    return true;
}

// ---------------------------------------------------------------------------------------------
// Moves

void TQedCustomEditor::verticalMove(std::int32_t lines, bool extend, bool page) {
    const std::int32_t target = std::clamp(caret_.Line + lines, 1, std::max(LineCount(), 1));
    if (page) {
        const bool inside = caret_.Line >= topLine_ && caret_.Line < topLine_ + visibleRows_;
        // The view scrolls by the distance after clamping, and only when the caret was visible:
        // from caret 5 with top 1, a 19-line page down gives target 24 and asks for top 20.
        if (inside) setTopLine(topLine_ + (target - caret_.Line));
    }
    moveCaret({target, snapColumn(target, caret_.Col)}, extend);
}

void TQedCustomEditor::wordRight(bool extend) {
    const TParaNode* n = store_->GetPara(caretPP_.Para);
    const std::int32_t len = n ? n->Length : 0;
    std::int32_t i = caretPP_.Pos - 1;
    // At or past the paragraph's end the caret goes to the next display line's start, which is the
    // next paragraph's first line.
    if (i >= len) {
        if (caret_.Line < LineCount()) moveCaret({caret_.Line + 1, 1}, extend);
        return;
    }
    const char* t = n->chars();
    // Skips the rest of the word, then the delimiters after it, landing on the next word's start
    // or the paragraph's end.
    while (i < len && !IsDelimiter(t[i]))
        ++i;
    while (i < len && IsDelimiter(t[i]))
        ++i;
    setCaretPara({caretPP_.Para, i + 1}, extend);
}

void TQedCustomEditor::wordLeft(bool extend) {
    std::int32_t i = caretPP_.Pos - 1; // characters before the caret
    const TParaNode* n = store_->GetPara(caretPP_.Para);
    const std::int32_t len = n ? n->Length : 0;
    if (i <= 0) {
        if (caret_.Line > 1) moveCaret({caret_.Line - 1, lineEndCol(caret_.Line - 1)}, extend);
        return;
    }
    // The caret may stand in blank space past the text, so i is clamped to the text before it is
    // used to index.
    i = std::min(i, len);
    const char* t = n->chars();
    while (i > 0 && IsDelimiter(t[i - 1]))
        --i;
    while (i > 0 && !IsDelimiter(t[i - 1]))
        --i;
    setCaretPara({caretPP_.Para, i + 1}, extend);
}

// ---------------------------------------------------------------------------------------------
// Edits

void TQedCustomEditor::deleteRange(TQedDisplayPos from, TQedDisplayPos to) {
    // Both coordinate forms are set because del() reads the display positions for HasSelection and
    // the paragraph ones for DeleteRegion; selectionOrdered puts them in text order.
    anchor_ = from;
    anchorPP_ = toPara(from);
    caret_ = to;
    caretPP_ = toPara(to);
    del();
}

void TQedCustomEditor::del() {
    ErrorCode err = kOk;
    if (HasSelection()) {
        TParaPos from, to;
        selectionOrdered(from, to);
        err = store_->DeleteRegion(from.Para, from.Pos, to.Para, to.Pos);
        // On success the caret collapses at the range's start; on failure the selection is kept
        // and only placed again.
        if (!err) {
            anchorPP_ = caretPP_ = from;
            setCaretPara(from);
        } else {
            moveCaret(caret_, true);
        }
        DoOnError(err);
        return;
    }
    const std::int32_t len = store_->ParaLength(caretPP_.Para);
    // Inside the text one caret step is deleted (a character with its marks), capped at the
    // paragraph's end.
    if (caretPP_.Pos <= len) {
        err = store_->DeleteChars(caretPP_.Para, caretPP_.Pos,
                                  std::min(nextCaretPos(caretPP_), len + 1) - caretPP_.Pos);
    } else if (caretPP_.Para < ParaCount()) {
        err = store_->JoinParas(caretPP_.Para, caretPP_.Pos);
    }
    if (!err) setCaretPara(caretPP_);
    DoOnError(err);
}

void TQedCustomEditor::back() {
    if (readOnly_) {
        // When ReadOnly, Backspace behaves as Left.
        ExecuteCommand(ccLeft);
        return;
    }
    if (HasSelection()) {
        del();
        return;
    }
    const std::int32_t len = store_->ParaLength(caretPP_.Para);
    if (caretPP_.Pos > len + 1) {
        // In the blank space past the end there is nothing to delete.
        moveCaret({caret_.Line, caret_.Col - 1}, false);
        return;
    }
    // prevCharPos takes one character, not a whole caret step, so a combining mark can be removed
    // on its own.
    if (caretPP_.Pos > 1) {
        const TParaPos p{caretPP_.Para, prevCharPos(caretPP_)};
        const ErrorCode err = store_->DeleteChars(p.Para, p.Pos, caretPP_.Pos - p.Pos);
        if (!err) setCaretPara(p);
        DoOnError(err);
        return;
    }
    // At a paragraph's start Backspace joins it to the previous one, unless this is the first
    // paragraph or wrapAtLeft_ is off.
    if (caretPP_.Para == 1 || !wrapAtLeft_) return;
    const TParaPos joint{caretPP_.Para - 1, store_->ParaLength(caretPP_.Para - 1) + 1};
    const ErrorCode err = store_->JoinParas(joint.Para, joint.Pos);
    if (!err) setCaretPara(joint);
    DoOnError(err);
}

void TQedCustomEditor::typeChar(std::string_view ch) {
    ErrorCode err = kOk;
    TParaPos p = caretPP_;
    const auto n = std::int32_t(ch.size());
    // The selection's deletion and the insertion run inside one TUndoGroupScope, and the new text
    // goes where the selection started.
    if (HasSelection()) {
        TUndoGroupScope group(*store_);
        TParaPos from, to;
        selectionOrdered(from, to);
        err = store_->DeleteRegion(from.Para, from.Pos, to.Para, to.Pos);
        if (!err) err = store_->InsertChars(from.Para, from.Pos, n, ch.data());
        p = from;
    } else if (InsertMode() || p.Pos > store_->ParaLength(p.Para)) {
        err = store_->InsertChars(p.Para, p.Pos, n, ch.data());
    } else {
        err = store_->ReplaceChars(p.Para, p.Pos, nextCaretPos(p) - p.Pos, ch.data(), n);
    }
    if (!err) {
        anchorPP_ = caretPP_;
        setCaretPara({p.Para, p.Pos + n});
    }
    DoOnError(err);
}

void TQedCustomEditor::enter(bool split, bool moveCaretOn) {
    TParaPos at = caretPP_; // the split moves the tracked caret; remember where it was
    if (HasSelection() && !readOnly_) {
        TParaPos from, to;
        selectionOrdered(from, to);
        const ErrorCode err = store_->DeleteRegion(from.Para, from.Pos, to.Para, to.Pos);
        if (err) {
            DoOnError(err);
            return;
        }
        setCaretPara(from);
        // The break takes the selection's place, also where the deletion put a letter and the
        // marks after it together, where the caret cannot stand.
        at = from;
    }
    std::int32_t indent = 0;
    if (split) {
        // The indent is the column width of the line's leading blanks, capped at the caret column
        // minus one. For four leading spaces (ending at column 5) with the caret at column 3,
        // indent is min(5,3)-1 = 2.
        if (AutoIndent) {
            const TLineRef r = store_->GetLine(caret_.Line);
            std::int32_t i = 0;
            while (i < r.Length && isBlank(r.Text[i]))
                ++i;
            indent = std::min(columnOfOffset(r.Text, 0, i, TabSize(), Encoding()), caret_.Col) - 1;
        }
        // The limits are checked before the split, so a refused Enter changes nothing.
        if (const ErrorCode err = store_->CheckLimits(0, 1, std::int64_t(indent) + 2)) {
            DoOnError(err);
            return;
        }
        const ErrorCode err =
            store_->SplitPara(at.Para, at.Pos, true, indent, tabType_ == ttReal ? TabSize() : 0);
        if (err) {
            DoOnError(err);
            return;
        }
    }
    if (!moveCaretOn) return;
    // Without a split, Enter only moves to the next paragraph's start; from the last paragraph it
    // goes to the end of the text.
    if (!split && at.Para >= ParaCount()) {
        moveCaret({LineCount(), lineEndCol(LineCount())}, false);
        return;
    }
    setCaretPara({at.Para + 1, indent + 1});
}

void TQedCustomEditor::tab() {
    if (readOnly_) return;
    TUndoGroupScope group(*store_);
    if (tabType_ == ttReal) {
        // With real tabs a TAB character is typed through typeChar.
        typeChar("\t"); // replaces a selection: never overwrites what follows it
        return;
    }
    if (HasSelection()) del();
    const std::int32_t col = caret_.Col;
    const int size = TabSize();
    // The next fixed stop after the caret column: column 6 with size 4 gives (5/4+1)*4+1 = 9, so 3
    // spaces are inserted.
    std::int32_t target = ((col - 1) / size + 1) * size + 1;
    // Smart tabs look at neighbouring display lines; the first paragraph always gets the fixed
    // stop.
    if (tabType_ == ttSmart && caretPP_.Para > 1) {
        // The next word start right of the caret column on the line above, else below.
        auto wordStartAfter = [&](std::int32_t line) -> std::int32_t {
            const TLineRef r = store_->GetLine(line);
            const std::int32_t off = offsetOfColumn(r.Text, 0, r.Length, col, size, Encoding());
            // The scan starts one past the caret column's offset, so a word that begins exactly at
            // the caret column does not count.
            for (std::int32_t i = off + 1; i < r.Length; ++i)
                if (!isBlank(r.Text[i]) && isBlank(r.Text[i - 1]))
                    return columnOfOffset(r.Text, 0, i, size, Encoding());
            return 0;
        };
        std::int32_t found = wordStartAfter(caret_.Line - 1);
        if (!found && caret_.Line < LineCount()) found = wordStartAfter(caret_.Line + 1);
        // A word start found at or left of the caret column is ignored, and the fixed stop stays.
        if (found > col) target = found;
    }
    const std::string spaces(std::size_t(target - col), ' ');
    TParaPos p = caretPP_;
    const ErrorCode err =
        store_->InsertChars(p.Para, p.Pos, std::int32_t(spaces.size()), spaces.data());
    if (!err) setCaretPara({p.Para, p.Pos + std::int32_t(spaces.size())});
    DoOnError(err);
}

// ---------------------------------------------------------------------------------------------
// Undo, clipboard and bookmarks

void TQedCustomEditor::Undo() {
    TParaPos at;
    // When ReadOnly, or when there is nothing to undo, the host beeps and the caret stays where it
    // is.
    if (readOnly_ || !store_->Undo(at)) {
        host_->Beep();
        return;
    }
    anchorPP_ = caretPP_;
    setCaretPara(at);
}

void TQedCustomEditor::Redo() {
    TParaPos at;
    if (readOnly_ || !store_->Redo(at)) {
        host_->Beep();
        return;
    }
    anchorPP_ = caretPP_;
    setCaretPara(at);
}

void TQedCustomEditor::CopyToClipboard() {
    if (!HasSelection()) return;
    std::string text;
    // A failed allocation while building the text, and a clipboard the host refuses, are both
    // reported as kErrNoMemory.
    try {
        text = SelectionText();
    } catch (const std::bad_alloc&) {
        DoOnError(kErrNoMemory);
        return;
    }
    if (!host_->SetClipboardText(text)) DoOnError(kErrNoMemory);
}

void TQedCustomEditor::CutToClipboard() {
    if (!HasSelection()) return;
    CopyToClipboard();
    // The selection is copied even when ReadOnly; it is only deleted when the text is writable.
    if (!readOnly_) del();
}

void TQedCustomEditor::PasteFromClipboard() {
    if (readOnly_) return;
    std::string text;
    // An empty clipboard, or one the host cannot read, leaves the text as it is with no error.
    if (!host_->ClipboardText(text) || text.empty()) return;
    DoOnError(InsertString(text));
}

void TQedCustomEditor::GotoMarker(int n) {
    const TParaPos p = store_->Bookmark(n);
    // Para 0 marks a bookmark that is not set; a bookmark whose paragraph no longer exists is
    // ignored too.
    if (p.Para == 0 || !store_->GetPara(p.Para)) return;
    setCaretPara(p);
}

void TQedCustomEditor::SetMarker(int n) {
    SetMarkerAt(n, caret_.Line, caret_.Col);
}

} // namespace qed
