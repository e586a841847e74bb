/*
 * Implements the editor core on a paragraph store (TParaList). It keeps the caret and the anchor
 * in two forms: display (line, column) and paragraph (para, pos). The paragraph form survives
 * layout changes, so the display form is recomputed from it after tab, wrap or text changes. All
 * painting, scrolling and caret placement go through host_, which starts at nullHost_. Font and
 * client size give the visible rows and columns and, with wrap to window, the wrap column. Edits
 * run in undo groups and end in textChanged, which reports lost undo history and fires OnChange.
 */
#include "editor/CustomEditor.h"

#include "editor/Wrap.h"

#include <algorithm>
#include <cstring>

namespace qed {

namespace {

// InsertString cuts text into pieces of this size; kInsertPieceMax caps how far a piece grows over
// trailing CR and LF, so no store call gets more than 65520 bytes.
constexpr std::size_t kInsertPiece = 61440;
constexpr std::size_t kInsertPieceMax = 65520;

} // namespace

TQedCustomEditor::TQedCustomEditor()
    : store_(std::make_unique<TParaList>(this, false, 8192)), host_(&nullHost_) {
    // The handlers read host_ when they fire, so they reach whatever host is current then.
    carets_.CaretIns.OnChange = [this] { host_->CaretShapeChanged(); };
    carets_.CaretOvr.OnChange = [this] { host_->CaretShapeChanged(); };
    highlight_.OnChange = [this] { host_->InvalidateAll(); };
    font_.OnChange = [this] {
        host_->FontChanged();
        host_->InvalidateAll();
    };
}

TQedCustomEditor::~TQedCustomEditor() {
    // Unregisters so that the controller does not call ControllerRemoved on a destroyed editor.
    if (controller_) controller_->RemoveClient(this);
}

// ---------------------------------------------------------------------------------------------
// Properties

void TQedCustomEditor::SetController(TQedController* c) {
    if (c == controller_) return;
    if (controller_) controller_->RemoveClient(this);
    controller_ = c;
    if (controller_) controller_->AddClient(this);
}

void TQedCustomEditor::ControllerRemoved(TQedController* controller) {
    // A call from a controller other than the one held is ignored.
    if (controller == controller_) controller_ = nullptr;
}

void TQedCustomEditor::SetByteLimit(std::int32_t v) {
    if (v >= 0) store_->SetByteLimit(v);
}

void TQedCustomEditor::SetHideSelection(bool v) {
    if (v == hideSelection_) return;
    hideSelection_ = v;
    // Only a visible selection needs repainting.
    if (HasSelection()) host_->InvalidateAll();
}

void TQedCustomEditor::SetInsertMode(bool v) {
    if (v == carets_.InsertMode()) return;
    carets_.SetInsertMode(v);
    host_->CaretShapeChanged();
}

void TQedCustomEditor::SetLeftMargin(int v) {
    leftMargin_ = std::max(v, 0);
    recomputeGeometry();
}

void TQedCustomEditor::SetRightMargin(int v) {
    rightMargin_ = std::max(v, 0);
    recomputeGeometry();
}

void TQedCustomEditor::SetParaLengthLimit(std::int32_t v) {
    // Values outside 1..32767 are ignored. The horizontal scroll range in ScrollInfo depends on
    // this limit, so the bars are refreshed.
    if (v < 1 || v > 32767) return;
    store_->SetParaLengthLimit(v);
    host_->ScrollBarsChanged();
    host_->InvalidateAll();
}

void TQedCustomEditor::SetParaLimit(std::int32_t v) {
    if (v > 0) store_->SetParaLimit(v);
}

void TQedCustomEditor::SetScrollBars(TQedScrollStyle v) {
    scrollBars_ = v;
    host_->ScrollBarsChanged();
}

void TQedCustomEditor::SetScrollBarsAlways(bool v) {
    scrollBarsAlways_ = v;
    host_->ScrollBarsChanged();
}

void TQedCustomEditor::SetScrollPastEnd(bool v) {
    scrollPastEnd_ = v;
    // Turning it off can leave the caret beyond the text; clampCaretToText pulls both ends back
    // within maxCaretCol.
    if (!v) clampCaretToText();
}

void TQedCustomEditor::SetShowBookmarks(bool v) {
    showBookmarks_ = v;
    host_->InvalidateAll();
}

void TQedCustomEditor::SetTabSize(int v) {
    if (v <= 0 || v > 255) return;
    store_->SetTabSize(v);
    // Positions after a TAB change column while their paragraph positions stay, so both display
    // positions are rebuilt from the paragraph form.
    caret_ = toDisplay(caretPP_);
    anchor_ = toDisplay(anchorPP_);
    host_->InvalidateAll();
    caretChanged();
}

void TQedCustomEditor::SetTabType(TTabType v) {
    tabType_ = v;
    host_->InvalidateAll();
}

void TQedCustomEditor::SetUndoBufferSize(std::uint32_t v) {
    undoSize_ = v;
    store_->SetUndoBufferSize(v);
    // Restarts the count that textChanged compares against.
    droppedSeen_ = 0;
}

void TQedCustomEditor::SetWordWrap(bool v) {
    if (v) {
        // SetWrapAtLeft refuses to clear this while wrapping, so the two settings stay together.
        wrapAtLeft_ = true;
        scrollPastEnd_ = false;
    }
    store_->SetWordWrap(v);
    if (v && wrapToWindow_) recomputeGeometry();
    // Wrapping reflows lines under the caret.
    clampCaretToText();
    host_->ScrollBarsChanged();
}

void TQedCustomEditor::SetWrapAtLeft(bool v) {
    if (!v && WordWrap()) return;
    wrapAtLeft_ = v;
}

void TQedCustomEditor::SetWrapColumn(std::int32_t v) {
    if (v <= 0) return;
    store_->SetWrapColumn(v);
    host_->ScrollBarsChanged();
}

void TQedCustomEditor::SetWrapToWindow(bool v) {
    wrapToWindow_ = v;
    recomputeGeometry();
}

void TQedCustomEditor::SetModified(bool m) {
    store_->SetModified(m);
    if (!m) store_->UndoBuffer().MarkAllModified();
}

// ---------------------------------------------------------------------------------------------
// Geometry

void TQedCustomEditor::SetFontMetrics(int charWidth, int lineHeight) {
    charWidth_ = std::max(charWidth, 1);
    lineHeight_ = std::max(lineHeight, 1);
    recomputeGeometry();
}

void TQedCustomEditor::SetClientSize(int width, int height) {
    clientWidth_ = std::max(width, 0);
    clientHeight_ = std::max(height, 0);
    recomputeGeometry();
}

void TQedCustomEditor::SetFocused(bool focused) {
    if (focused == focused_) return;
    focused_ = focused;
    if (hideSelection_ && HasSelection()) host_->InvalidateAll();
}

void TQedCustomEditor::recomputeGeometry() {
    // Example: width 800, margins 4 and 4, char width 8 gives (800 - 8) / 8 = 99 columns. The
    // result is at least 1 even when the margins fill the window.
    visibleCols_ = std::max((clientWidth_ - leftMargin_ - rightMargin_) / charWidth_, 1);
    visibleRows_ = std::max(clientHeight_ / lineHeight_, 1);
    // The wrap column is two less than the visible columns (99 gives 97). It is set only when it
    // differs, because setting it reflows the text.
    if (wrapToWindow_ && WordWrap() && visibleCols_ - 2 > 0 && visibleCols_ - 2 != WrapColumn()) {
        store_->SetWrapColumn(visibleCols_ - 2);
        clampCaretToText();
    }
    host_->ScrollBarsChanged();
    host_->InvalidateAll();
    caretChanged();
}

// ---------------------------------------------------------------------------------------------
// Display helpers

std::int32_t TQedCustomEditor::lineTextEndCol(std::int32_t line) {
    const TLineRef r = store_->GetLine(line);
    return columnOfOffset(r.Text, 0, r.Length, TabSize(), Encoding());
}

std::int32_t TQedCustomEditor::lineEndCol(std::int32_t line) {
    const TLineRef r = store_->GetLine(line);
    // On an empty line or the last line of a paragraph the caret may stand after the text; on
    // other wrapped lines it stops at the start of the last character.
    if (r.Length == 0 || isLastLineOfPara(line))
        return columnOfOffset(r.Text, 0, r.Length, TabSize(), Encoding());
    const std::size_t last =
        PrevCaretStop(Encoding(), {r.Text, std::size_t(r.Length)}, std::size_t(r.Length));
    return columnOfOffset(r.Text, 0, std::int32_t(last), TabSize(), Encoding());
}

bool TQedCustomEditor::isLastLineOfPara(std::int32_t line) {
    const TParaPos lp = store_->LineToPara(line);
    const TParaNode* n = store_->GetPara(lp.Para);
    // Also true when the paragraph does not exist.
    return !n || lp.Pos >= std::int32_t(n->LineCount);
}

std::int32_t TQedCustomEditor::maxCaretCol(std::int32_t line) {
    if (scrollPastEnd_ && isLastLineOfPara(line)) {
        // Up to the position after the longest paragraph allowed; TABs widen the text part.
        const std::int32_t len = store_->GetLine(line).Length;
        // With scroll past end, the caret may go as many columns past the text as bytes are still
        // allowed: text ending at column 41 with 30 of 100 bytes used gives 111.
        return lineTextEndCol(line) + std::max(ParaLengthLimit() - len, 0);
    }
    return lineEndCol(line);
}

std::int32_t TQedCustomEditor::snapColumn(std::int32_t line, std::int32_t col) {
    // A column inside a TAB's expansion snaps to the TAB itself.
    col = std::clamp(col, 1, std::max(maxCaretCol(line), 1));
    const TLineRef r = store_->GetLine(line);
    const int tab = TabSize();
    const std::int32_t off = offsetOfColumn(r.Text, 0, r.Length, col, tab, Encoding());
    if (off >= r.Length) return col;
    return columnOfOffset(r.Text, 0, off, tab, Encoding());
}

std::int32_t TQedCustomEditor::nextCaretPos(TParaPos p) {
    const TParaNode* n = store_->GetPara(p.Para);
    // Positions are 1-based; beyond the paragraph end the caret steps one column into virtual
    // space, otherwise it steps over a whole caret stop of the encoding.
    if (!n || p.Pos > n->Length) return p.Pos + 1;
    const std::string_view t(n->chars(), n->Length);
    return std::int32_t(NextCaretStop(Encoding(), t, std::size_t(p.Pos - 1))) + 1;
}

std::int32_t TQedCustomEditor::prevCaretPos(TParaPos p) {
    const TParaNode* n = store_->GetPara(p.Para);
    if (!n || p.Pos <= 1 || p.Pos > n->Length + 1) return std::max(p.Pos - 1, 1);
    const std::string_view t(n->chars(), n->Length);
    return std::int32_t(PrevCaretStop(Encoding(), t, std::size_t(p.Pos - 1))) + 1;
}

std::int32_t TQedCustomEditor::prevCharPos(TParaPos p) {
    const TParaNode* n = store_->GetPara(p.Para);
    if (!n || p.Pos <= 1 || p.Pos > n->Length + 1) return std::max(p.Pos - 1, 1);
    const std::string_view t(n->chars(), n->Length);
    // Same bounds as prevCaretPos, but steps to the previous character start rather than the
    // previous caret stop.
    return std::int32_t(PrevCharStart(Encoding(), t, std::size_t(p.Pos - 1))) + 1;
}

TParaPos TQedCustomEditor::toPara(TQedDisplayPos d) {
    const TParaPos p = store_->DisplayToPara(d.Line, d.Col);
    // A display position the store cannot map falls back to the document start.
    return p.Para ? p : TParaPos{1, 1};
}

TQedDisplayPos TQedCustomEditor::toDisplay(TParaPos p) {
    const TParaPos d = store_->ParaToDisplay(p.Para, p.Pos);
    if (d.Para == 0) return {1, 1};
    return {d.Para, d.Pos};
}

// ---------------------------------------------------------------------------------------------
// Caret and selection

void TQedCustomEditor::invalidateSelection(TQedDisplayPos oldAnchor, TQedDisplayPos oldCaret) {
    // Repaints the band of lines covering both the old and the new selection, so lines leaving the
    // selection are cleared too.
    const bool had = oldAnchor != oldCaret;
    const bool has = HasSelection();
    if (!had && !has) return;
    const std::int32_t first = std::min({oldAnchor.Line, oldCaret.Line, anchor_.Line, caret_.Line});
    const std::int32_t last = std::max({oldAnchor.Line, oldCaret.Line, anchor_.Line, caret_.Line});
    host_->InvalidateLines(first, last);
}

void TQedCustomEditor::moveCaret(TQedDisplayPos to, bool extend) {
    const TQedDisplayPos oldAnchor = anchor_, oldCaret = caret_;
    to.Line = std::clamp(to.Line, 1, std::max(LineCount(), 1));
    to.Col = std::clamp(to.Col, 1, std::max(maxCaretCol(to.Line), 1));
    // The round trip through the paragraph form lands caret_ on a position the text really has.
    caretPP_ = toPara(to);
    caret_ = toDisplay(caretPP_);
    if (!extend) {
        // Without extend the anchor follows, collapsing the selection.
        anchor_ = caret_;
        anchorPP_ = caretPP_;
    }
    invalidateSelection(oldAnchor, oldCaret);
    // Scrolling first lets caretChanged place the caret against the final view.
    ensureCaretVisible();
    caretChanged();
}

void TQedCustomEditor::setCaretPara(TParaPos p, bool extend) {
    moveCaret(toDisplay(p), extend);
}

void TQedCustomEditor::caretChanged() {
    // Example: column 10, offset 3, char width 8, left margin 4 give x = (10 - 3 - 1) * 8 + 4 =
    // 52.
    const int x = (caret_.Col - horzOffset_ - 1) * charWidth_ + leftMargin_;
    const int y = (caret_.Line - topLine_) * lineHeight_;
    const bool visible = caret_.Line >= topLine_ && caret_.Line < topLine_ + visibleRows_ &&
                         caret_.Col > horzOffset_ && x < std::max(clientWidth_, leftMargin_ + 1);
    host_->PlaceCaret(x, y, visible);
    host_->PostStatus();
}

void TQedCustomEditor::ensureCaretVisible() {
    // Scrolls just far enough that the caret line becomes the first or the last visible row.
    if (caret_.Line < topLine_)
        setTopLine(caret_.Line);
    else if (caret_.Line > topLine_ + visibleRows_ - 1)
        setTopLine(caret_.Line - (visibleRows_ - 1));
    if (caret_.Col <= horzOffset_)
        setHorzOffset(caret_.Col <= 2 ? 0 : caret_.Col - 1);
    else if (caret_.Col > horzOffset_ + visibleCols_)
        setHorzOffset(caret_.Col - visibleCols_);
}

void TQedCustomEditor::setTopLine(std::int32_t top) {
    top = std::clamp(top, 1, std::max(LineCount(), 1));
    // An unchanged value neither scrolls nor raises DoTopLineChanged.
    if (top == topLine_) return;
    const std::int32_t by = top - topLine_;
    topLine_ = top;
    host_->ScrollView(0, by);
    host_->ScrollBarsChanged();
    DoTopLineChanged(topLine_);
}

void TQedCustomEditor::setHorzOffset(std::int32_t offset) {
    // The offset stays within 0..ParaLengthLimit.
    offset = std::clamp(offset, 0, std::max(ParaLengthLimit(), 0));
    if (offset == horzOffset_) return;
    const std::int32_t by = offset - horzOffset_;
    horzOffset_ = offset;
    host_->ScrollView(by, 0);
    host_->ScrollBarsChanged();
}

void TQedCustomEditor::selectionOrdered(TParaPos& from, TParaPos& to) const {
    // The order is chosen by display position and then applied to the paragraph forms.
    const bool anchorFirst = anchor_ <= caret_;
    from = anchorFirst ? anchorPP_ : caretPP_;
    to = anchorFirst ? caretPP_ : anchorPP_;
}

void TQedCustomEditor::clampCaretToText() {
    // After the layout changed under the caret, keep both ends on real lines and columns.
    caret_ = toDisplay(caretPP_);
    anchor_ = toDisplay(anchorPP_);
    const std::int32_t lines = std::max(LineCount(), 1);
    for (TQedDisplayPos* d : {&caret_, &anchor_}) {
        d->Line = std::clamp(d->Line, 1, lines);
        d->Col = std::clamp(d->Col, 1, std::max(maxCaretCol(d->Line), 1));
    }
    // Converting back keeps the paragraph form equal to the clamped display form.
    caretPP_ = toPara(caret_);
    anchorPP_ = toPara(anchor_);
    if (topLine_ > lines) setTopLine(lines);
    caretChanged();
}

void TQedCustomEditor::LinesChanged(std::int32_t first, std::int32_t last) {
    host_->InvalidateLines(first, last);
    host_->ScrollBarsChanged();
    // The paragraph forms stay put; only their display positions are refreshed here.
    caret_ = toDisplay(caretPP_);
    anchor_ = toDisplay(anchorPP_);
    // Even an edit that fails half way (a limit after the selection went) keeps the window
    // on the text.
    if (topLine_ > std::max(LineCount(), 1)) setTopLine(LineCount());
}

void TQedCustomEditor::Reposition() {
    host_->InvalidateAll();
    host_->ScrollBarsChanged();
    clampCaretToText();
}

// ---------------------------------------------------------------------------------------------
// Public operations

std::int32_t TQedCustomEditor::GetCaretPosition(std::int32_t& col) const {
    col = caret_.Col;
    return caret_.Line;
}

void TQedCustomEditor::SetCaretPosition(std::int32_t line, std::int32_t col) {
    // Only columns below 1 throw; snapColumn clamps columns past the line's maximum.
    if (line < 1 || line > LineCount() || col < 1) throw EInvalidLineOrPara();
    moveCaret({line, snapColumn(line, col)}, false);
}

void TQedCustomEditor::SetSelection(std::int32_t line1, std::int32_t col1, std::int32_t line2,
                                    std::int32_t col2, bool caretAtEnd) {
    // With no text there is nothing to select, and the call does nothing.
    if (ByteCount() == 0) return;
    auto clampPos = [&](std::int32_t line, std::int32_t col) {
        line = std::clamp(line, 1, LineCount());
        // Columns are clamped to the text end, not into virtual space, and the round trip gives
        // one canonical display position.
        const TQedDisplayPos d{line, std::clamp(col, 1, lineTextEndCol(line))};
        return toDisplay(toPara(d)); // the one place of that text position
    };
    const TQedDisplayPos a = clampPos(line1, col1), b = clampPos(line2, col2);
    const TQedDisplayPos oldAnchor = anchor_, oldCaret = caret_;
    // With caretAtEnd the caret takes the second pair, otherwise the first.
    anchor_ = caretAtEnd ? a : b;
    caret_ = caretAtEnd ? b : a;
    anchorPP_ = toPara(anchor_);
    caretPP_ = toPara(caret_);
    invalidateSelection(oldAnchor, oldCaret);
    ensureCaretVisible();
    caretChanged();
}

bool TQedCustomEditor::GetSelection(std::int32_t& line1, std::int32_t& col1, std::int32_t& line2,
                                    std::int32_t& col2) const {
    if (!HasSelection()) return false;
    // Returned in text order, whichever end holds the caret.
    const TQedDisplayPos a = std::min(anchor_, caret_), b = std::max(anchor_, caret_);
    line1 = a.Line;
    col1 = a.Col;
    line2 = b.Line;
    col2 = b.Col;
    return true;
}

ErrorCode TQedCustomEditor::InsertString(const std::string& s) {
    // Read-only editors report success without inserting.
    if (readOnly_) return kOk;
    ErrorCode err = kOk;
    TParaPos at = caretPP_;
    {
        // The deletion and every inserted piece form one undo group.
        TUndoGroupScope group(*store_);
        if (HasSelection()) {
            TParaPos from, to;
            selectionOrdered(from, to);
            err = store_->DeleteRegion(from.Para, from.Pos, to.Para, to.Pos);
            at = from;
        }
        // Pieces of at most 61440 characters, each carried over the CR and LF after it so
        // that no line break is cut in two.
        const std::string text(s.c_str()); // a NUL ends the text, as the store's text does
        std::size_t i = 0;
        // Example: 100000 bytes with CR LF at offsets 61440 and 61441 give pieces 0..61442 and
        // 61442..100000. A failing store call stops the loop.
        while (!err && i < text.size()) {
            std::size_t end = std::min(i + kInsertPiece, text.size());
            while (end < text.size() && end - i < kInsertPieceMax &&
                   (text[end] == '\r' || text[end] == '\n'))
                ++end;
            const std::string piece = text.substr(i, end - i);
            err = store_->InsertText(at.Para, at.Pos, piece.c_str());
            i = end;
        }
    }
    anchor_ = caret_;
    anchorPP_ = caretPP_;
    setCaretPara(at);
    textChanged();
    // The error goes back to the caller, not to DoOnError.
    return err;
}

std::int32_t TQedCustomEditor::GetLine(std::int32_t line, char* dest, std::int32_t destLen) {
    const std::string s = GetStringLine(line);
    // Copies at most destLen bytes and adds no terminator; an invalid line throws through
    // GetStringLine.
    const std::int32_t n = std::clamp(std::int32_t(s.size()), 0, std::max(destLen, 0));
    std::memcpy(dest, s.data(), std::size_t(n));
    return n;
}

std::int32_t TQedCustomEditor::LineLength(std::int32_t line) {
    if (line < 1 || line > LineCount()) throw EInvalidLineOrPara();
    return store_->GetLine(line).Length;
}

std::string TQedCustomEditor::GetStringLine(std::int32_t line) {
    if (line < 1 || line > LineCount()) throw EInvalidLineOrPara();
    const TLineRef r = store_->GetLine(line);
    return std::string(r.Text, std::size_t(r.Length));
}

std::string TQedCustomEditor::GetPara(std::int32_t para) {
    const TParaNode* n = store_->GetPara(para);
    if (!n) throw EInvalidLineOrPara();
    return std::string(n->chars(), n->Length);
}

std::int32_t TQedCustomEditor::ParaLength(std::int32_t para) {
    if (!store_->GetPara(para)) throw EInvalidLineOrPara();
    return store_->ParaLength(para);
}

std::string TQedCustomEditor::GetCurrentWord() {
    const TParaNode* n = store_->GetPara(caretPP_.Para);
    if (!n) return {};
    const char* t = n->chars();
    const std::int32_t len = n->Length;
    // A caret past the paragraph end counts as at its end.
    std::int32_t start = std::min(caretPP_.Pos - 1, len);
    std::int32_t end = start;
    // Example: in "foo bar" with the caret before the space (Pos 4), start walks back to 0 and end
    // stays at 3, giving "foo". Between two delimiters the result is empty.
    while (start > 0 && !IsDelimiter(t[start - 1]))
        --start;
    while (end < len && !IsDelimiter(t[end]))
        ++end;
    return std::string(t + start, std::size_t(end - start));
}

void TQedCustomEditor::SetMarkerAt(int n, std::int32_t line, std::int32_t col) {
    // Marker numbers outside 0..9 are ignored, but a bad position throws.
    if (n < 0 || n > 9) return;
    if (line < 1 || line > LineCount() || col < 1) throw EInvalidLineOrCol();
    const TParaPos old = store_->Bookmark(n);
    store_->SetBookmark(n, line, col);
    // The line that held the marker and the new line are both repainted.
    if (old.Para) {
        const std::int32_t oldLine = toDisplay(old).Line;
        host_->InvalidateLines(oldLine, oldLine);
    }
    host_->InvalidateLines(line, line);
}

void TQedCustomEditor::SetTopLine(std::int32_t line) {
    if (line < 1 || line > LineCount()) throw EInvalidLineOrPara();
    setTopLine(line);
    caretChanged();
}

void TQedCustomEditor::DeleteSelection() {
    if (!HasSelection() || readOnly_) return;
    TParaPos from, to;
    selectionOrdered(from, to);
    const ErrorCode err = store_->DeleteRegion(from.Para, from.Pos, to.Para, to.Pos);
    if (!err) {
        // Both ends collapse to the start of the deleted region.
        anchorPP_ = caretPP_ = from;
        const TQedDisplayPos d = toDisplay(from);
        anchor_ = caret_ = d;
        moveCaret(d, false);
        textChanged();
    }
    // Without an OnError handler a failure throws EEditorError.
    DoOnError(err);
}

void TQedCustomEditor::Clear() {
    // The fresh store copies every setting but holds no text and no undo history.
    installStore(newStore());
}

std::unique_ptr<TParaList> TQedCustomEditor::newStore() {
    auto fresh = std::make_unique<TParaList>(this, WordWrap(), undoSize_);
    fresh->SetWrapColumn(WrapColumn());
    fresh->SetTabSize(TabSize());
    fresh->SetParaLimit(ParaLimit());
    fresh->SetByteLimit(ByteLimit());
    fresh->SetParaLengthLimit(ParaLengthLimit());
    fresh->SetEncoding(Encoding());
    return fresh;
}

// The store, caret, anchor and scroll position are all reset together.
void TQedCustomEditor::installStore(std::unique_ptr<TParaList> fresh) {
    store_ = std::move(fresh);
    ++storeSerial_;
    droppedSeen_ = 0;
    caret_ = anchor_ = {1, 1};
    caretPP_ = anchorPP_ = {1, 1};
    topLine_ = 1;
    horzOffset_ = 0;
    host_->InvalidateAll();
    host_->ScrollBarsChanged();
    caretChanged();
}

bool TQedCustomEditor::LineEndsBefore(std::int32_t line, std::int32_t col) {
    // True when the line does not exist, or when it is shorter than col bytes and holds only ASCII
    // bytes without a TAB, where bytes equal columns. Example: "abc" with col 5 gives true; "a\tb"
    // gives false.
    if (line > LineCount()) return true;
    const TLineRef ref = store_->GetLine(line);
    if (ref.Length >= col) return false;
    for (std::int32_t i = 0; i < ref.Length; ++i)
        if (static_cast<unsigned char>(ref.Text[i]) >= 0x80 || ref.Text[i] == '\t') return false;
    return true;
}

std::string TQedCustomEditor::SelectionText() {
    if (!HasSelection()) return {};
    TParaPos from, to;
    selectionOrdered(from, to);
    std::string out;
    // Paragraphs are joined with CR LF; a position of Length + 1 means the paragraph end. Example:
    // from (2, 3) to (4, 1) takes paragraph 2 from byte 3, all of paragraph 3, then CR LF and
    // nothing of paragraph 4.
    for (std::int32_t p = from.Para; p <= to.Para; ++p) {
        const TParaNode* n = store_->GetPara(p);
        if (!n) break;
        const std::int32_t len = n->Length;
        const std::int32_t a = p == from.Para ? std::min(from.Pos, len + 1) : 1;
        const std::int32_t b = p == to.Para ? std::min(to.Pos, len + 1) : len + 1;
        if (p != from.Para) out += "\r\n";
        if (b > a) out.append(n->chars() + a - 1, std::size_t(b - a));
    }
    return out;
}

// ---------------------------------------------------------------------------------------------
// Scrolling

TQedScrollInfo TQedCustomEditor::ScrollInfo() const {
    TQedScrollInfo s;
    s.vVisible = scrollBars_ == ssVertical || scrollBars_ == ssBoth;
    s.hVisible = scrollBars_ == ssHorizontal || scrollBars_ == ssBoth;
    // Counts the lines that can be the top with the last page full.
    const std::int32_t n = std::max(LineCount() - (visibleRows_ - 1), 0);
    // Above 32767 positions the range is scaled: 100000 gives vScale (100000 / 32768) * 2 = 6 and
    // vMax 16666.
    s.vScale = n > 32767 ? (n / 32768) * 2 : 1;
    s.vMax = std::max(n / s.vScale, 1);
    // At least 2 keeps the bar usable when it is always shown.
    if (scrollBarsAlways_) s.vMax = std::max(s.vMax, 2);
    s.vPos = topLine_ / s.vScale;
    s.vEnabled = s.vMax > s.vMin;
    // The horizontal range is the wrap column or the length limit, capped at 512.
    std::int32_t m = std::min(WordWrap() ? WrapColumn() : ParaLengthLimit(), 512);
    if (scrollBarsAlways_) m = std::max(m, 1);
    s.hEnabled = m > visibleCols_ || scrollBarsAlways_;
    s.hMax = s.hEnabled ? m : 0;
    s.hPos = horzOffset_;
    return s;
}

void TQedCustomEditor::SetVerticalScroll(std::int32_t barPos) {
    setTopLine(barPos * ScrollInfo().vScale);
    caretChanged();
}

void TQedCustomEditor::SetHorizontalScroll(std::int32_t barPos) {
    setHorzOffset(barPos);
    caretChanged();
}

void TQedCustomEditor::ScrollBy(std::int32_t cols, std::int32_t lines) {
    // Both setters clamp, so a scroll past either end stops at it.
    setHorzOffset(horzOffset_ + cols);
    setTopLine(topLine_ + lines);
    caretChanged();
}

// ---------------------------------------------------------------------------------------------
// Notifications

void TQedCustomEditor::HandleStatusMessage() {
    DoShowStatus(caret_.Line, caret_.Col);
}

void TQedCustomEditor::DoChange() {
    if (OnChange) OnChange();
}

void TQedCustomEditor::DoShowStatus(std::int32_t line, std::int32_t col) {
    if (OnShowStatus) OnShowStatus(line, col);
}

void TQedCustomEditor::DoTopLineChanged(std::int32_t line) {
    if (OnTopLineChanged) OnTopLineChanged(line);
}

void TQedCustomEditor::DoUserCommand(TQedCommand cmd) {
    if (OnUserCommand) OnUserCommand(cmd);
}

bool TQedCustomEditor::DrawLineHook(TQedCanvas& canvas, std::int32_t line, int y) {
    // False without a handler; otherwise the handler's result is returned.
    return OnDrawLine && OnDrawLine(canvas, line, y);
}

void TQedCustomEditor::DoOnError(ErrorCode code) {
    // kOk is not an error and reaches no handler.
    if (code == kOk) return;
    if (OnError) {
        OnError(code);
        return;
    }
    throw EEditorError(code);
}

void TQedCustomEditor::textChanged() {
    const std::uint32_t dropped = store_->UndoBuffer().DroppedChanges();
    // A change in the count means some edits can no longer be undone.
    if (dropped != droppedSeen_) {
        droppedSeen_ = dropped;
        // Without a history nothing is ever expected to be undone.
        if (undoSize_ > 0 && OnChangeNotUndoable) OnChangeNotUndoable();
    }
    DoChange();
}

bool TQedCustomEditor::IsDelimiter(char c) {
    static constexpr char kDelimiters[] = "\t'\r\n ,./?;:`\"<>[]{}-=\\+|()%@&^$#!~*";
    // The assertion catches any edit that changes the delimiter count.
    static_assert(sizeof kDelimiters - 1 == 35);
    // A NUL byte is never a delimiter.
    return c != 0 && std::memchr(kDelimiters, c, sizeof kDelimiters - 1) != nullptr;
}

} // namespace qed
