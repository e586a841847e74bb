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
        const std::string shown = ExpandTabs(ref.Text, ref.Length, TabSize(), Encoding());
        std::vector<TQedShownChar> chars;
        ShownChars(shown, Encoding(), chars);
        const std::int32_t textEnd = chars.empty() ? 1 : chars.back().Col + chars.back().Width;
        const std::int32_t lastCol = horzOffset_ + visibleCols_ + 1;
        // Highlighted columns [h1, h2) of this line, the line break as one cell.
        std::int32_t h1 = 0, h2 = 0;
        if (selection && line >= selStart.Line && line <= selEnd.Line) {
            h1 = line == selStart.Line ? selStart.Col : 1;
            h2 = line == selEnd.Line ? selEnd.Col : textEnd + 1;
        }
        auto lit = [&](std::int32_t c) { return c >= h1 && c < h2; };
        int x = leftMargin_;
        std::int32_t c = horzOffset_ + 1; // the next column to paint
        std::size_t i = 0;
        while (i < chars.size() && chars[i].Col + std::max(chars[i].Width, 1) - 1 < c)
            ++i;                                    // scrolled off to the left
        if (i < chars.size() && chars[i].Col < c) { // a wide character cut by the left edge
            canvas.FillRect(x, y, charWidth_, lineHeight_, lit(c) ? highlight_.BackColor() : back);
            x += charWidth_;
            ++c;
            ++i;
        }
        while (i < chars.size() && chars[i].Col <= lastCol) {
            // A run of characters that are all selected or all not.
            const std::size_t start = i;
            const bool on = lit(chars[i].Col);
            while (i < chars.size() && chars[i].Col <= lastCol && lit(chars[i].Col) == on)
                ++i;
            const TQedShownChar& last = chars[i - 1];
            const int cells = last.Col + last.Width - chars[start].Col;
            canvas.DrawChars(x, y, shown.data() + chars[start].Byte,
                             last.Byte + last.Bytes - chars[start].Byte, cells,
                             on ? highlight_.TextColor() : text, on ? highlight_.BackColor() : back,
                             bold);
            x += cells * charWidth_;
            c += cells;
        }
        while (c <= lastCol) { // past the text: blank cells up to the next change
            std::int32_t e = c;
            while (e <= lastCol && lit(e) == lit(c))
                ++e;
            canvas.FillRect(x, y, (e - c) * charWidth_, lineHeight_,
                            lit(c) ? highlight_.BackColor() : back);
            x += (e - c) * charWidth_;
            c = e;
        }
        if (x < clientWidth_) canvas.FillRect(x, y, clientWidth_ - x, lineHeight_, back);
    }
    PaintBookmarks(canvas, firstRow, lastRow);
}

} // namespace qed
