// Mouse presses, drags and double clicks, in the text and in the left margin.

#include "editor/CustomEditor.h"

#include "editor/Wrap.h"

#include <algorithm>

namespace qed {

// Maps a client pixel to a display position, clamped to the existing lines. A pointer above or
// below the view yields the line just outside it, so that a drag can scroll.
TQedDisplayPos TQedCustomEditor::PointToPosition(int x, int y) {
    std::int32_t line;
    if (y < 0)
        line = topLine_ - 1;
    else if (y >= clientHeight_ && clientHeight_ > 0)
        line = topLine_ + visibleRows_;
    else
        line = topLine_ + std::min(y / lineHeight_, visibleRows_ - 1);
    // The max keeps the clamp range valid when LineCount() is 0.
    line = std::clamp(line, 1, std::max(LineCount(), 1));

    std::int32_t col;
    if (clientWidth_ > 0 && x > clientWidth_ - rightMargin_)
        col = horzOffset_ + visibleCols_;
    else
        col = std::max((x - leftMargin_ + charWidth_ / 2) / charWidth_ + 1 + horzOffset_, 1);
    return {line, snapColumn(line, col)};
}

namespace {

// The selection the margin gives while the pointer is on `line`, from the fixed end.
void marginSelection(TQedDisplayPos fixed, std::int32_t line, bool above, std::int32_t lineCount,
                     std::int32_t lastLineEnd, TQedDisplayPos& anchor, TQedDisplayPos& caret) {
    // Below the fixed line, the caret goes to the start of the next line so that the pointed line
    // and its break are included. On the last line it goes to the line's end instead.
    anchor = fixed;
    if (line < fixed.Line || above)
        caret = {line, 1};
    else if (line < lineCount)
        caret = {line + 1, 1};
    else
        caret = {line, lastLineEnd};
}

} // namespace

void TQedCustomEditor::MouseDown(int x, int y, unsigned shift) {
    if (ByteCount() == 0) return;
    const TQedDisplayPos at = PointToPosition(x, y);
    if (InMargin(x)) {
        TQedDisplayPos fixed{at.Line, 1};
        // With Shift, the anchor stays fixed when it lies on or above the clicked line; otherwise
        // the caret stays fixed.
        if (shift & ssShift) fixed = anchor_.Line <= at.Line ? anchor_ : caret_;
        drag_ = Drag::Margin;
        dragFixedPP_ = toPara(fixed);
        // {0, 0} matches no line, so the MouseDrag call below does not return early and selects
        // the pressed line.
        dragLast_ = {0, 0};
        MouseDrag(x, y);
        return;
    }
    drag_ = Drag::Text;
    dragLast_ = at;
    moveCaret(at, (shift & ssShift) != 0);
}

void TQedCustomEditor::MouseDrag(int x, int y) {
    if (drag_ == Drag::None) return;
    const TQedDisplayPos at = PointToPosition(x, y);
    if (drag_ == Drag::Text) {
        // An unchanged position is skipped only while the pointer is inside the view. Outside it,
        // each call moves the caret again.
        if (at == dragLast_ && y >= 0 && y < clientHeight_) return;
        dragLast_ = at;
        moveCaret(at, true);
        return;
    }
    // A margin drag reacts only to line changes.
    if (at.Line == dragLast_.Line && y >= 0 && y < clientHeight_) return;
    dragLast_ = at;
    TQedDisplayPos a, c;
    marginSelection(toDisplay(dragFixedPP_), at.Line, y < 0, LineCount(), lineEndCol(LineCount()),
                    a, c);
    const TQedDisplayPos oldAnchor = anchor_, oldCaret = caret_;
    anchorPP_ = toPara(a);
    anchor_ = toDisplay(anchorPP_);
    moveCaret(c, true);
    invalidateSelection(oldAnchor, oldCaret);
}

void TQedCustomEditor::DoubleClick(int x, int y, unsigned shift) {
    if (ByteCount() == 0) return;
    const TQedDisplayPos at = PointToPosition(x, y);
    const bool withShift = (shift & ssShift) != 0;
    const TQedDisplayPos oldAnchor = anchor_, oldCaret = caret_;
    auto select = [&](TParaPos a, TParaPos c) {
        anchorPP_ = a;
        anchor_ = toDisplay(a);
        setCaretPara(c, true);
        invalidateSelection(oldAnchor, oldCaret);
    };

    if (InMargin(x)) {
        const std::int32_t para = store_->LineToPara(at.Line).Para;
        const TParaPos start{para, 1}, end{para, store_->ParaLength(para) + 1};
        // Shift extends by whole paragraphs unless both selection ends are already in this
        // paragraph.
        if (withShift && !(anchorPP_.Para == para && caretPP_.Para == para)) {
            if (para > anchorPP_.Para)
                select(anchorPP_, end);
            else
                select(caretPP_, start);
            return;
        }
        select(start, end);
        return;
    }

    // A click past the line's text picks its last character.
    const std::int32_t lastCol = std::max(lineTextEndCol(at.Line) - 1, 1);
    const TParaPos p = toPara({at.Line, std::min(at.Col, lastCol)});
    const TParaNode* n = store_->GetPara(p.Para);
    if (!n || n->Length == 0) {
        moveCaret(at, withShift);
        return;
    }
    const char* t = n->chars();
    const std::int32_t len = n->Length;
    // Steps back over delimiters, then over the word, to find its start. In "foo bar", if the
    // space is a delimiter, Pos 6 gives start 4 and end 7, so wordStart is 5 and wordEnd is 8.
    std::int32_t i = std::min(p.Pos - 1, len - 1);
    while (i >= 0 && IsDelimiter(t[i]))
        --i;
    while (i >= 0 && !IsDelimiter(t[i]))
        --i;
    const std::int32_t start = i + 1;
    std::int32_t end = start;
    while (end < len && !IsDelimiter(t[end]))
        ++end;
    // Blanks after the word are selected with it.
    while (end < len && isBlank(t[end]))
        ++end;
    const TParaPos wordStart{p.Para, start + 1}, wordEnd{p.Para, end + 1};

    if (withShift) {
        // With Shift, the old selection end that lies before the word stays fixed.
        const bool anchorBefore =
            anchorPP_.Para < p.Para || (anchorPP_.Para == p.Para && anchorPP_.Pos < wordStart.Pos);
        if (anchorBefore)
            select(anchorPP_, wordEnd);
        else
            select(caretPP_, wordStart);
        return;
    }
    select(wordStart, wordEnd);
}

} // namespace qed
