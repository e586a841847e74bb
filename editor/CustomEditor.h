#pragma once
// The editing control's logic: caret, selection, commands, clipboard, search and painting in
// pixels, with no window system. A widget owns one, feeds it keys, mouse and sizes, and
// implements TQedEditorHost for what the logic needs back (repaints, the caret, scroll bars,
// the clipboard).

#include "editor/Caret.h"
#include "editor/Colors.h"
#include "editor/Commands.h"
#include "editor/Controller.h"
#include "editor/FixedFont.h"
#include "editor/ParaList.h"
#include "editor/QedExceptions.h"

#include <functional>
#include <memory>
#include <string>

namespace qed {

enum TTabType { ttReal, ttFixed, ttSmart };
enum TQedScrollStyle { ssNone, ssHorizontal, ssVertical, ssBoth };
enum TQedBorderStyle { bsNone, bsSingle };

// Search and replace options, bits of one byte.
enum : std::uint8_t {
    soBackward = 2,
    soMatchCase = 4,
    soWholeText = 8,
    soReplaceOnce = 16,
    soReplaceAll = 32,
    soWholeWords = 64,
    soSelectionOnly = 128
};

// What painting needs: rectangles and runs of fixed-width cells, in pixels.
class TQedCanvas {
public:
    virtual ~TQedCanvas() = default;
    virtual void FillRect(int x, int y, int w, int h, TQedColor color) = 0;
    // The characters in n bytes of text (in the editor's encoding) from x, covering cells
    // cells of one character width each, on their background.
    virtual void DrawChars(int x, int y, const char* s, int n, int cells, TQedColor text,
                           TQedColor back, bool bold) = 0;
    // Glyph n of the bookmark strip with its top left corner at (x, y).
    virtual void DrawBookmark(int n, int x, int y) = 0;
};

// What the logic asks of the widget that shows it.
class TQedEditorHost {
public:
    virtual ~TQedEditorHost() = default;
    virtual void InvalidateLines(std::int32_t first, std::int32_t last) = 0;
    virtual void InvalidateAll() = 0;
    // The view moved by whole columns and lines (positive: the text moves left and up). A host
    // that can move the pixels that stay repaints only what comes into view.
    virtual void ScrollView(std::int32_t cols, std::int32_t lines) {
        (void)cols;
        (void)lines;
        InvalidateAll();
    }
    // Caret top left in client pixels; hidden when outside the window.
    virtual void PlaceCaret(int x, int y, bool visible) = 0;
    virtual void CaretShapeChanged() = 0;
    // The font changed: the widget measures it again and reports the metrics.
    virtual void FontChanged() {}
    virtual void ScrollBarsChanged() = 0;
    // Later, after the current input has been handled, call HandleStatusMessage().
    virtual void PostStatus() = 0;
    virtual void Beep() = 0;
    virtual bool ClipboardText(std::string& text) = 0;
    virtual bool SetClipboardText(const std::string& text) = 0;
    virtual void BeginBusy() = 0;
    virtual void EndBusy() = 0;
    // Size of one glyph of the bookmark strip; 0 when there is none.
    virtual int BookmarkGlyphWidth() const { return 0; }
    virtual int BookmarkGlyphHeight() const { return 0; }
};

// A host that does nothing: the logic runs without a window until one is attached.
class TQedNullHost : public TQedEditorHost {
public:
    void InvalidateLines(std::int32_t, std::int32_t) override {}
    void InvalidateAll() override {}
    void PlaceCaret(int, int, bool) override {}
    void CaretShapeChanged() override {}
    void ScrollBarsChanged() override {}
    void PostStatus() override {}
    void Beep() override {}
    bool ClipboardText(std::string&) override { return false; }
    bool SetClipboardText(const std::string&) override { return false; }
    void BeginBusy() override {}
    void EndBusy() override {}
};

// A rectangle of the client area; Right and Bottom are exclusive.
struct TQedRect {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
};

// Shows the hourglass for the life of a scope.
class TQedBusyScope {
public:
    explicit TQedBusyScope(TQedEditorHost& h) : h_(h) { h_.BeginBusy(); }
    ~TQedBusyScope() { h_.EndBusy(); }
    TQedBusyScope(const TQedBusyScope&) = delete;
    TQedBusyScope& operator=(const TQedBusyScope&) = delete;

private:
    TQedEditorHost& h_;
};

struct TQedDisplayPos {
    std::int32_t Line = 1;
    std::int32_t Col = 1;
    friend bool operator==(const TQedDisplayPos&, const TQedDisplayPos&) = default;
    friend auto operator<=>(const TQedDisplayPos&, const TQedDisplayPos&) = default;
};

struct TQedScrollInfo {
    bool vVisible = false, hVisible = false;
    std::int32_t vMin = 1, vMax = 1, vPos = 1, vScale = 1;
    std::int32_t hMax = 0, hPos = 0;
    bool hEnabled = false, vEnabled = false;
};

class TQedCustomEditor : public TQedParaView, public TQedControllerClient {
public:
    TQedCustomEditor();
    ~TQedCustomEditor() override;
    TQedCustomEditor(const TQedCustomEditor&) = delete;
    TQedCustomEditor& operator=(const TQedCustomEditor&) = delete;

    void SetHost(TQedEditorHost* host) { host_ = host ? host : &nullHost_; }
    TQedEditorHost& Host() { return *host_; }

    // ---- Properties
    bool AutoIndent = false;
    TQedBorderStyle BorderStyle = bsSingle;
    bool WantEnter = true;
    bool WantTab = false;

    std::int32_t ByteLimit() const { return store_->ByteLimit(); }
    void SetByteLimit(std::int32_t v);
    TQedCaret& CaretIns() { return carets_.CaretIns; }
    TQedCaret& CaretOvr() { return carets_.CaretOvr; }
    const TQedCaret& CurrentCaret() const { return carets_.Current(); }
    TQedController* Controller() const { return controller_; }
    void SetController(TQedController* c);
    TQedFixedFont& FixedFont() { return font_; }
    bool HideSelection() const { return hideSelection_; }
    void SetHideSelection(bool v);
    TQedColors& HighlightColors() { return highlight_; }
    bool InsertMode() const { return carets_.InsertMode(); }
    void SetInsertMode(bool v);
    int LeftMargin() const { return leftMargin_; }
    void SetLeftMargin(int v);
    std::int32_t ParaLengthLimit() const { return store_->ParaLengthLimit(); }
    void SetParaLengthLimit(std::int32_t v);
    std::int32_t ParaLimit() const { return store_->ParaLimit(); }
    void SetParaLimit(std::int32_t v);
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool v) { readOnly_ = v; }
    int RightMargin() const { return rightMargin_; }
    void SetRightMargin(int v);
    TQedScrollStyle ScrollBars() const { return scrollBars_; }
    void SetScrollBars(TQedScrollStyle v);
    bool ScrollBarsAlways() const { return scrollBarsAlways_; }
    void SetScrollBarsAlways(bool v);
    bool ScrollPastEnd() const { return scrollPastEnd_; }
    void SetScrollPastEnd(bool v);
    bool ShowBookmarks() const { return showBookmarks_; }
    void SetShowBookmarks(bool v);
    // What the text's bytes are (see Encoding.h): characters are stepped over, measured and
    // typed in it.
    TQedEncoding Encoding() const { return store_->Encoding(); }
    int TabSize() const { return store_->TabSize(); }
    void SetTabSize(int v);
    TTabType TabType() const { return tabType_; }
    void SetTabType(TTabType v);
    bool TrimWhiteSpace = true;
    std::uint32_t UndoBufferSize() const { return undoSize_; }
    void SetUndoBufferSize(std::uint32_t v);
    bool WordWrap() const { return store_->WordWrap(); }
    void SetWordWrap(bool v);
    bool WrapAtLeft() const { return wrapAtLeft_; }
    void SetWrapAtLeft(bool v);
    std::int32_t WrapColumn() const { return store_->WrapColumn(); }
    void SetWrapColumn(std::int32_t v);
    bool WrapToWindow() const { return wrapToWindow_; }
    void SetWrapToWindow(bool v);

    // ---- Events
    std::function<bool(TQedCanvas&, std::int32_t line, int y)> OnDrawLine; // true: drawn
    std::function<void(ErrorCode&)> OnError;
    std::function<void(std::int32_t line, std::int32_t col)> OnShowStatus;
    std::function<void(std::int32_t line)> OnTopLineChanged;
    std::function<void(TQedCommand)> OnUserCommand;
    std::function<void()> OnChange;
    // A change just made did not fit in the undo history and cannot be undone.
    std::function<void()> OnChangeNotUndoable;

    // ---- Window state the widget reports
    void SetFontMetrics(int charWidth, int lineHeight);
    void SetClientSize(int width, int height);
    void SetFocused(bool focused);
    bool Focused() const { return focused_; }
    int CharWidth() const { return charWidth_; }
    int LineHeight() const { return lineHeight_; }
    std::int32_t VisibleCols() const { return visibleCols_; }
    std::int32_t VisibleRows() const { return visibleRows_; }
    std::int32_t TopLine() const { return topLine_; }
    std::int32_t HorzOffset() const { return horzOffset_; }
    // Whether display line `line` shows nothing from column col on (a line past the text shows
    // nothing); false when a line's TABs or characters beyond ASCII leave it unsure.
    bool LineEndsBefore(std::int32_t line, std::int32_t col);

    // ---- Public operations (display coordinates, 1-based)
    TParaList& Store() { return *store_; }
    std::int32_t LineCount() const { return store_->LineCount(); }
    std::int32_t ParaCount() const { return store_->ParaCount(); }
    std::int32_t ByteCount() const { return store_->ByteCount(); }
    bool Modified() const { return store_->Modified(); }
    void SetModified(bool m);

    std::int32_t GetCaretPosition(std::int32_t& col) const;
    TQedDisplayPos Caret() const { return caret_; }
    TQedDisplayPos Anchor() const { return anchor_; }
    TParaPos CaretParaPos() const { return caretPP_; }
    void SetCaretPosition(std::int32_t line, std::int32_t col);
    void SetSelection(std::int32_t line1, std::int32_t col1, std::int32_t line2, std::int32_t col2,
                      bool caretAtEnd);
    void SelectAll(bool caretAtEnd) { SetSelection(1, 1, 2147483647, 32767, caretAtEnd); }
    bool GetSelection(std::int32_t& line1, std::int32_t& col1, std::int32_t& line2,
                      std::int32_t& col2) const;
    bool HasSelection() const { return anchor_ != caret_; }
    ErrorCode InsertString(const std::string& s);
    // Copies up to destLen characters of the line; returns how many.
    std::int32_t GetLine(std::int32_t line, char* dest, std::int32_t destLen);
    std::int32_t LineLength(std::int32_t line);
    std::string GetStringLine(std::int32_t line);
    std::string GetPara(std::int32_t para);
    std::int32_t ParaLength(std::int32_t para);
    std::string GetCurrentWord();
    void SetMarkerAt(int n, std::int32_t line, std::int32_t col);
    void SetTopLine(std::int32_t line);
    void DeleteSelection();
    void Clear();
    // The selected text with CR LF between paragraphs.
    std::string SelectionText();

    // ---- Search and replace (EditorSearch.cpp)
    bool Search(const std::string& s, std::uint8_t options);
    // Replacements made, 0 when only found, -1 when not found, or an error code.
    std::int32_t Replace(const std::string& s, const std::string& r, std::uint8_t options);
    static bool IsDelimiter(char c);

    // ---- Commands (EditorCommands.cpp)
    // Whether the command was handled.
    virtual bool ExecuteCommand(TQedCommand cmd, char ch = 0);
    virtual void Undo();
    virtual void Redo();
    virtual void CopyToClipboard();
    virtual void CutToClipboard();
    virtual void PasteFromClipboard();
    void GotoMarker(int n);
    virtual void SetMarker(int n);

    // ---- Input from the widget
    // A key-down; true when the key was used (the widget then stops it).
    bool KeyDown(TQedKey key, unsigned shift);
    bool SystemKeyDown(TQedKey key);
    // The character a key-down produced (one character message per keystroke at most).
    void CharMessage(char ch);
    // The text the key just passed to KeyDown produced: typed unless that key was used as a
    // command (or was Backspace). Returns whether it was typed.
    bool KeyText(const std::string& text);
    // Text from an input method, from a key the tables cannot name, or a character the code
    // page lacks (as "&#N;"): always typed as a whole (unless ReadOnly).
    void TypeString(const std::string& text);
    // Tab and Enter the widget should pass on rather than use for focus moves.
    bool WantsKey(TQedKey key) const;

    // Mouse (EditorMouse.cpp); shift is a set of TQedShiftState bits.
    bool InMargin(int x) const { return x <= leftMargin_; }
    void MouseDown(int x, int y, unsigned shift);
    void MouseDrag(int x, int y);
    void MouseUp() { drag_ = Drag::None; }
    bool Dragging() const { return drag_ != Drag::None; }
    void DoubleClick(int x, int y, unsigned shift);
    TQedDisplayPos PointToPosition(int x, int y);

    // Scrolling from the widget's bars, in lines and columns.
    void ScrollBy(std::int32_t cols, std::int32_t lines);
    TQedScrollInfo ScrollInfo() const;
    void SetVerticalScroll(std::int32_t barPos);
    void SetHorizontalScroll(std::int32_t barPos);

    // The posted status message arriving.
    void HandleStatusMessage();

    // ---- Painting (EditorPaint.cpp): the part of the client area inside clip. The canvas
    // keeps to clip: a glyph reaches a little into the cells beside its own, so the characters
    // beside the box are drawn too.
    virtual void Paint(TQedCanvas& canvas, const TQedRect& clip);
    // The background; a disabled editor paints its text grey and no selection.
    TQedColor Color = clWindow;
    bool Enabled = true;
    // The bookmark glyphs of client rows firstRow..lastRow (from 0) in the left margin.
    void PaintBookmarks(TQedCanvas& canvas, int firstRow, int lastRow);
    // The selection in text order, as display positions; false when empty or hidden.
    bool VisibleSelection(TQedDisplayPos& start, TQedDisplayPos& end) const;

    // ---- Error handling
    void DoOnError(ErrorCode code);

    // TQedParaView
    int TrackedPositionCount() const override { return 3; }
    TParaPos& TrackedPosition(int i) override {
        return i == 0 ? caretPP_ : i == 1 ? anchorPP_ : dragFixedPP_;
    }
    void LinesChanged(std::int32_t first, std::int32_t last) override;
    void Reposition() override;
    void BeginBusy() override { host_->BeginBusy(); }
    void EndBusy() override { host_->EndBusy(); }
    // TQedControllerClient
    void ControllerRemoved(TQedController* controller) override;

protected:
    // Notifications a subclass may intercept.
    virtual void DoChange();
    virtual void DoShowStatus(std::int32_t line, std::int32_t col);
    virtual void DoTopLineChanged(std::int32_t line);
    virtual void DoUserCommand(TQedCommand cmd);
    virtual bool DrawLineHook(TQedCanvas& canvas, std::int32_t line, int y);

    // Display helpers
    // The column after the last character of a display line.
    std::int32_t lineTextEndCol(std::int32_t line);
    // The last column the caret takes on a line: after its text on a paragraph's last line,
    // on its last character on a wrapped line (the place after it is the next line's start,
    // so that one text position has one place on screen).
    std::int32_t lineEndCol(std::int32_t line);
    bool isLastLineOfPara(std::int32_t line);
    TParaPos toPara(TQedDisplayPos d);
    TQedDisplayPos toDisplay(TParaPos p);
    std::int32_t snapColumn(std::int32_t line, std::int32_t col);
    // Paragraph positions one caret step right and left of p within its paragraph (a
    // character with its combining marks), and one character left (what Backspace removes).
    std::int32_t nextCaretPos(TParaPos p);
    std::int32_t prevCaretPos(TParaPos p);
    std::int32_t prevCharPos(TParaPos p);
    std::int32_t maxCaretCol(std::int32_t line);

    // Caret placement: moves the caret, keeps or collapses the selection, keeps it in view.
    void moveCaret(TQedDisplayPos to, bool extend);
    void setCaretPara(TParaPos p, bool extend = false);
    void caretChanged();
    void ensureCaretVisible();
    void setTopLine(std::int32_t top);
    void setHorzOffset(std::int32_t offset);
    void recomputeGeometry();
    void invalidateSelection(TQedDisplayPos oldAnchor, TQedDisplayPos oldCaret);
    void selectionOrdered(TParaPos& from, TParaPos& to) const;
    void clampCaretToText();

    // Editing (EditorCommands.cpp)
    // One character as the text's bytes, typed at the caret.
    void typeChar(std::string_view ch);
    void enter(bool split, bool moveCaret);
    void tab();
    void back();
    void del();
    void deleteRange(TQedDisplayPos from, TQedDisplayPos to);
    void wordLeft(bool extend);
    void wordRight(bool extend);
    void verticalMove(std::int32_t lines, bool extend, bool page);
    void textChanged();
    // An empty store with this editor's settings, and putting one in place of the text.
    std::unique_ptr<TParaList> newStore();
    void installStore(std::unique_ptr<TParaList> fresh);

    std::unique_ptr<TParaList> store_;
    TQedEditorHost* host_;
    TQedNullHost nullHost_;
    TQedController* controller_ = nullptr;
    TQedCaretPair carets_;
    TQedColors highlight_{clHighlightText, clHighlight};
    TQedFixedFont font_;

    bool hideSelection_ = true;
    bool readOnly_ = false;
    bool scrollBarsAlways_ = false;
    bool scrollPastEnd_ = false;
    bool showBookmarks_ = true;
    bool wrapAtLeft_ = true;
    bool wrapToWindow_ = false;
    int leftMargin_ = 15;
    int rightMargin_ = 15;
    TQedScrollStyle scrollBars_ = ssBoth;
    TTabType tabType_ = ttReal;
    std::uint32_t undoSize_ = 8192;
    std::uint32_t droppedSeen_ = 0; // the store's dropped-change count already reported
    std::uint32_t storeSerial_ = 0; // counts the stores Clear made, for caches of the text

    TQedDisplayPos caret_;
    TQedDisplayPos anchor_;
    TParaPos caretPP_{1, 1};
    TParaPos anchorPP_{1, 1};
    std::int32_t topLine_ = 1;
    std::int32_t horzOffset_ = 0;
    int charWidth_ = 8;
    int lineHeight_ = 16;
    int clientWidth_ = 0;
    int clientHeight_ = 0;
    std::int32_t visibleCols_ = 1;
    std::int32_t visibleRows_ = 1;
    bool focused_ = false;
    bool suppressChar_ = false;

    enum class Drag { None, Text, Margin };
    Drag drag_ = Drag::None;
    TParaPos dragFixedPP_{1, 1}; // kept in step with edits made while the button is down
    TQedDisplayPos dragLast_;
};

} // namespace qed
