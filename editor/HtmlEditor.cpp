#include "editor/HtmlEditor.h"

#include "editor/TextFile.h"
#include "editor/Wrap.h"

#include <algorithm>

namespace qed {

void TQedHtmlEditor::SetColors(TQedColor normal, TQedColor tags, TQedColor entities,
                               TQedColor quote) {
    normal_ = normal;
    tags_ = tags;
    entities_ = entities;
    quote_ = quote;
    host_->InvalidateAll();
}

void TQedHtmlEditor::LoadFromFile(const std::string& name) {
    bool lfOnly = false;
    loadFile(name, true, lfOnly);
    lineEndStyle_ = lfOnly ? leLfOnly : leCrLf;
}

namespace {

// Characters side by side in the same colours go to the canvas as one run.
class RunBuffer {
public:
    explicit RunBuffer(TQedCanvas& canvas, int charWidth) : canvas_(canvas), cw_(charWidth) {}
    ~RunBuffer() { Flush(); }
    // One character: its bytes, and the cells it covers from x.
    void Cell(int x, int y, const char* s, int n, int cells, TQedColor text, TQedColor back,
              bool bold) {
        if (!run_.empty() &&
            (y != y_ || x != x_ + cells_ * cw_ || text != text_ || back != back_ || bold != bold_))
            Flush();
        if (run_.empty()) {
            x_ = x;
            y_ = y;
            text_ = text;
            back_ = back;
            bold_ = bold;
        }
        run_.append(s, std::size_t(n));
        cells_ += cells;
    }
    void Flush() {
        if (run_.empty()) return;
        canvas_.DrawChars(x_, y_, run_.data(), int(run_.size()), cells_, text_, back_, bold_);
        run_.clear();
        cells_ = 0;
    }

private:
    TQedCanvas& canvas_;
    int cw_;
    std::string run_;
    int cells_ = 0;
    int x_ = 0, y_ = 0;
    TQedColor text_ = 0, back_ = 0;
    bool bold_ = false;
};

// The colouring: the state of the text (TQedHtmlEditor::TColourState) and the colours of one
// paint; every character moves the state, drawn or not.
struct Colouring {
    using S = TQedHtmlEditor::TColourState;
    TQedColor normal, tags, entities, quote, selText, selBack, back;
    S st;
    bool inSelection = false;
    TQedColor background;

    TQedColor colour() const {
        switch (st.role) {
        case S::Tags:
            return tags;
        case S::Entities:
            return entities;
        case S::Quote:
            return quote;
        case S::Normal:
            return normal;
        default:
            return inSelection ? selText : normal;
        }
    }

    void StartSelection() {
        inSelection = true;
        st.role = st.inTag ? S::Tags : st.inEntity ? S::Entities : S::Plain;
        background = selBack;
    }
    void EndSelection() {
        inSelection = false;
        st.role = st.inTag ? S::Tags : st.inEntity ? S::Entities : S::Plain;
        background = back;
    }

    // Moves the state over the character of n bytes at s; with a buffer, draws it in the
    // cells from x on the way. Only ASCII characters move the state: a byte of a multi-byte
    // character is never one of them.
    void Draw(RunBuffer* out, int x, int y, const char* s, int n, int cells) {
        auto cell = [&] {
            if (out) out->Cell(x, y, s, n, cells, colour(), background, st.bold);
        };
        Advance(st, s[0], cell);
    }

    template <class Cell>
    static void Advance(S& st, char c, Cell cell) {
        switch (c) {
        case '<':
            st.role = S::Tags;
            st.bold = true;
            st.inTag = true;
            st.inQuote = false;
            cell();
            break;
        case '>':
            cell();
            st.bold = false;
            st.role = S::Plain;
            st.inTag = false;
            break;
        case '&':
            st.role = S::Entities;
            st.inEntity = true;
            cell();
            break;
        case ';':
            cell();
            st.role = S::Plain;
            st.inEntity = false;
            break;
        case '=':
            st.role = S::Normal;
            cell();
            st.role = S::Tags;
            break;
        case '"':
            if (st.inQuote) {
                cell();
                st.role = S::Tags;
                st.bold = true;
            } else {
                st.role = S::Quote;
                cell();
                st.bold = false;
            }
            st.inQuote = !st.inQuote;
            break;
        default:
            if (!st.inTag) st.bold = false;
            cell();
            break;
        }
    }
};

} // namespace

void TQedHtmlEditor::Paint(TQedCanvas& canvas, const TQedRect& clip) {
    if (PaintSuspended) return;
    const int lh = lineHeight_, cw = charWidth_;
    const std::int32_t cols = visibleCols_;
    const int textRight = leftMargin_ + cols * cw;

    // The rows the clip box touches, counted from 1.
    const int firstRow = std::max(clip.Top, 0) / lh + 1;
    int lastRow = (clip.Bottom + lh - 1) / lh;
    if (lastRow == visibleRows_) ++lastRow;

    Colouring k{};
    k.normal = Enabled ? normal_ : clGrayText;
    k.tags = tags_;
    k.entities = entities_;
    k.quote = quote_;
    k.selText = highlight_.TextColor();
    k.selBack = highlight_.BackColor();
    k.back = Color;
    k.background = k.back;
    TQedDisplayPos selStart, selEnd;
    const bool selection = Enabled && VisibleSelection(selStart, selEnd);

    // Margins, and the bookmarks in the left one.
    const int top = (firstRow - 1) * lh, height = (lastRow - firstRow + 1) * lh;
    canvas.FillRect(0, top, leftMargin_, height, Color);
    if (clientWidth_ > textRight)
        canvas.FillRect(textRight, top, clientWidth_ - textRight, height, Color);
    PaintBookmarks(canvas, firstRow - 1, lastRow - 1);

    // The first column of the text the clip box reaches. A glyph may reach a little into the
    // cells beside its own, so the characters just outside the box are drawn too (the canvas
    // keeps to the box): what the box shows is then what a paint of the whole row shows.
    const std::int32_t clipCol = horzOffset_ + std::max(clip.Left - leftMargin_, 0) / cw + 1;
    RunBuffer runs(canvas, cw);
    for (int row = firstRow; row <= lastRow; ++row) {
        const std::int32_t line = topLine_ + row - 1;
        const int y = (row - 1) * lh;
        if (line > LineCount()) {
            canvas.FillRect(leftMargin_, y, textRight - leftMargin_, lh, Color);
            continue;
        }
        // A line that ends left of the clip box and of the cell beside it shows nothing in it.
        if (LineEndsBefore(line, clipCol - 1)) {
            canvas.FillRect(std::max(clip.Left, leftMargin_), y,
                            textRight - std::max(clip.Left, leftMargin_), lh, Color);
            continue;
        }
        const TLineRef ref = store_->GetLine(line);
        const std::string shown = ExpandTabs(ref.Text, ref.Length, TabSize(), Encoding());
        ShownChars(shown, Encoding(), shownChars_);
        // Each row starts as painting the text from its top would have left it.
        k.st = StateAtLine(line);
        // The selected columns of this line, [h1, h2) in display columns.
        std::int32_t h1 = 0, h2 = 0;
        if (selection && line >= selStart.Line && line <= selEnd.Line) {
            h1 = line == selStart.Line ? selStart.Col : 1;
            h2 = line == selEnd.Line ? selEnd.Col : kMaxInt32;
        }
        int x = leftMargin_;
        bool clipped = false, first = true;
        for (const TQedShownChar& ch : shownChars_) {
            const char* bytes = shown.data() + ch.Byte;
            if (ch.Col + ch.Width - 1 <= horzOffset_ && (ch.Width > 0 || ch.Col <= horzOffset_)) {
                k.Draw(nullptr, 0, y, bytes, ch.Bytes, 0); // scrolled off to the left
                continue;
            }
            if (ch.Col > horzOffset_ + cols) break;
            const std::int32_t col = std::max(ch.Col, horzOffset_ + 1);
            if (h1 < h2 && (col == h1 || (first && col > h1 && col < h2))) k.StartSelection();
            if (k.inSelection && col >= h2) k.EndSelection();
            first = false;
            x = leftMargin_ + (col - horzOffset_ - 1) * cw;
            if (x + (ch.Col + ch.Width - col) * cw <= clip.Left - cw) { // left of the clip box
                k.Draw(nullptr, 0, y, bytes, ch.Bytes, 0);
                x += (ch.Col + ch.Width - col) * cw;
                continue;
            }
            if (ch.Col <= horzOffset_) // a wide character cut by the left edge: its right half
                k.Draw(&runs, x, y, " ", 1, 1);
            else
                k.Draw(&runs, x, y, bytes, ch.Bytes, ch.Width);
            x += (ch.Col + ch.Width - col) * cw;
            if (x >= clip.Right + cw) {
                clipped = true;
                break;
            }
        }
        if (k.inSelection) k.EndSelection();
        runs.Flush();
        if (!clipped && x < textRight) canvas.FillRect(x, y, textRight - x, lh, Color);
    }
}

TQedHtmlEditor::TColourState TQedHtmlEditor::StateAtLine(std::int32_t line) {
    const TParaPos lp = store_->LineToPara(line);
    if (lp.Para == 0) return {};
    TColourState st = StateAtPara(lp.Para);
    const TParaNode* n = store_->GetPara(lp.Para);
    const char* t = n->chars();
    for (std::int32_t i = 0, end = n->lineStart(lp.Pos); i < end; ++i)
        Colouring::Advance(st, t[i], [] {});
    return st;
}

TQedHtmlEditor::TColourState TQedHtmlEditor::StateAtPara(std::int32_t para) {
    if (paintSerial_ != storeSerial_) {
        paraStates_.clear();
        paintSerial_ = storeSerial_;
    }
    if (paraStates_.empty()) paraStates_.push_back({}); // the text's start
    // Entry i is the state at the start of paragraph i + 1; the missing ones follow from the
    // last one known, paragraph by paragraph.
    while (std::int32_t(paraStates_.size()) < para) {
        const std::int32_t p = std::int32_t(paraStates_.size());
        TColourState st = paraStates_.back();
        const TParaNode* n = store_->GetPara(p);
        const char* t = n->chars();
        for (std::int32_t i = 0; i < n->Length; ++i)
            Colouring::Advance(st, t[i], [] {});
        paraStates_.push_back(st);
    }
    return paraStates_[std::size_t(para - 1)];
}

void TQedHtmlEditor::LinesChanged(std::int32_t first, std::int32_t last) {
    // The states up to the start of the first changed paragraph still hold.
    const std::int32_t para = std::max(store_->LineToPara(first).Para, 1);
    if (std::int32_t(paraStates_.size()) > para) paraStates_.resize(std::size_t(para));
    TQedCustomTextFileEditor::LinesChanged(first, last);
}

void TQedHtmlEditor::Reposition() {
    paraStates_.clear();
    TQedCustomTextFileEditor::Reposition();
}

} // namespace qed
