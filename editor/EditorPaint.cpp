// The plain painter: text in the font's colour, the selection in the highlight colours,
// bookmark glyphs in the left margin.

#include "editor/CustomEditor.h"

#include "editor/Wrap.h"

#include <algorithm>

namespace qed {

void TQedCustomEditor::PaintBookmarks(TQedCanvas& canvas, int firstRow, int lastRow) {
    const int glyphW = host_->BookmarkGlyphWidth(), glyphH = host_->BookmarkGlyphHeight();
    if (!showBookmarks_ || glyphW <= 0 || glyphW > leftMargin_) return;
    for (int n = 0; n < 10; ++n) {
        const TParaPos b = store_->Bookmark(n);
        if (!b.Para || !store_->GetPara(b.Para)) continue;
        const int row = toDisplay(b).Line - topLine_;
        if (row < firstRow || row > lastRow) continue;
        const int y = row * lineHeight_;
        // Centred on its row when the row is at least two pixels taller than the glyph.
        canvas.DrawBookmark(n, 0, lineHeight_ >= glyphH + 2 ? y + (lineHeight_ - glyphH) / 2 : y);
    }
}

bool TQedCustomEditor::VisibleSelection(TQedDisplayPos& start, TQedDisplayPos& end) const {
    if (!HasSelection() || (hideSelection_ && !focused_)) return false;
    start = std::min(anchor_, caret_);
    end = std::max(anchor_, caret_);
    return true;
}

void TQedCustomEditor::Paint(TQedCanvas& canvas, const TQedRect& clip) {
    const int firstRow = std::max(clip.Top / lineHeight_, 0);
    const int lastRow = (clip.Bottom - 1) / lineHeight_;
    const TQedColor back = Color;
    const TQedColor text = Enabled ? font_.Color() : clGrayText;
    const bool bold = font_.Style() & fsBold;
    TQedDisplayPos selStart, selEnd;
    const bool selection = Enabled && VisibleSelection(selStart, selEnd);

    const int textWidth = std::max(clientWidth_ - leftMargin_, 0);
    for (int row = firstRow; row <= lastRow; ++row) {
        const int y = row * lineHeight_;
        const std::int32_t line = topLine_ + row;
        canvas.FillRect(0, y, leftMargin_, lineHeight_, back);
        if (line > LineCount()) {
            canvas.FillRect(leftMargin_, y, textWidth, lineHeight_, back);
            continue;
        }
        if (DrawLineHook(canvas, line, y)) continue;

        const TLineRef ref = store_->GetLine(line);
        const std::string shown = ExpandTabs(ref.Text, ref.Length, TabSize());
        const std::int32_t cols = visibleCols_ + 1;
        // Highlighted columns [h1, h2) of this line, the line break as one cell.
        std::int32_t h1 = 0, h2 = 0;
        if (selection && line >= selStart.Line && line <= selEnd.Line) {
            h1 = line == selStart.Line ? selStart.Col : 1;
            h2 = line == selEnd.Line ? selEnd.Col : std::int32_t(shown.size()) + 2;
        }
        int x = leftMargin_;
        for (std::int32_t c = horzOffset_ + 1; c <= horzOffset_ + cols;) {
            const bool lit = c >= h1 && c < h2;
            std::int32_t e = c;
            while (e <= horzOffset_ + cols && (e >= h1 && e < h2) == lit &&
                   e <= std::int32_t(shown.size()))
                ++e;
            if (e == c) { // past the text: blank cells up to the next change
                while (e <= horzOffset_ + cols && (e >= h1 && e < h2) == lit)
                    ++e;
                canvas.FillRect(x, y, (e - c) * charWidth_, lineHeight_,
                                lit ? highlight_.BackColor() : back);
            } else {
                canvas.DrawChars(x, y, shown.data() + c - 1, e - c,
                                 lit ? highlight_.TextColor() : text,
                                 lit ? highlight_.BackColor() : back, bold);
            }
            x += (e - c) * charWidth_;
            c = e;
        }
        if (x < clientWidth_) canvas.FillRect(x, y, clientWidth_ - x, lineHeight_, back);
    }
    PaintBookmarks(canvas, firstRow, lastRow);
}

} // namespace qed
