#pragma once
// The editor control on the desktop: a scroll area whose viewport shows a TQedCustomEditor and
// feeds it keys, mouse and sizes.

#include "editor/CustomEditor.h"
#include "editor/qt/GlyphCache.h"

#include <QAbstractScrollArea>
#include <QFont>
#include <QHash>
#include <QPixmap>
#include <QScrollBar>
#include <QTimer>
#include <memory>
#include <optional>

namespace qedqt {

// A colour as the engine stores it, desktop colours resolved through a palette.
QColor ResolveColor(qed::TQedColor color, const QPalette& palette);
// The Qt font for the engine's fixed font ("Fixedsys" is the desktop's fixed font).
QFont FontFor(const qed::TQedFixedFont& font);

class QedEditorWidget : public QAbstractScrollArea, private qed::TQedEditorHost {
    Q_OBJECT
public:
    explicit QedEditorWidget(std::unique_ptr<qed::TQedCustomEditor> logic,
                             QWidget* parent = nullptr);
    ~QedEditorWidget() override;

    qed::TQedCustomEditor& Logic() { return *logic_; }
    const qed::TQedCustomEditor& Logic() const { return *logic_; }
    // Where the caret is drawn, in viewport pixels; for tests and input methods.
    QRect CaretRect() const;
    bool CaretShown() const { return caretVisible_; }

signals:
    // The text area changed size; the logic already knows its new rows and columns.
    void Resized();

protected:
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void inputMethodEvent(QInputMethodEvent* e) override;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void scrollContentsBy(int dx, int dy) override;
    void changeEvent(QEvent* e) override;

private:
    // TQedEditorHost
    void InvalidateLines(std::int32_t first, std::int32_t last) override;
    void InvalidateAll() override;
    void ScrollView(std::int32_t cols, std::int32_t lines) override;
    void PlaceCaret(int x, int y, bool visible) override;
    void CaretShapeChanged() override;
    void FontChanged() override;
    void ScrollBarsChanged() override;
    void PostStatus() override;
    void Beep() override;
    bool ClipboardText(std::string& text) override;
    bool SetClipboardText(const std::string& text) override;
    void BeginBusy() override;
    void EndBusy() override;
    int BookmarkGlyphWidth() const override;
    int BookmarkGlyphHeight() const override;

    void measureFont();
    void applyScrollBars();
    static void setBar(QScrollBar& bar, int min, int max, int page, int value);
    // Whether the rows in view hold ASCII alone (no character wider than a cell to cut).
    bool asciiRowsOnly();
    // Moves the pixels of an area; what came into view is painted later.
    void scrollPixels(QPoint by, const QRect& area);
    void restartBlink();
    void updateMarginCursor(int x);
    void autoScrollTick();
    void applyBorder();
    // Mouse conveniences of the desktop: the menu click, the middle-button paste, the wheel.
    void caretToMenuClick(QPoint at);
    bool pastePrimarySelection(QPoint at);
    void offerPrimarySelection();
    void zoomBy(int steps);

    std::unique_ptr<qed::TQedCustomEditor> logic_;
    QFont font_;
    QFont boldFont_;
    // Characters beyond ASCII whose advance in each face is their cells' width.
    QHash<char32_t, bool> normalFits_, boldFits_;
    GlyphCache normalGlyphs_, boldGlyphs_;
    int ascent_ = 12;
    QPixmap markers_; // the bookmark glyphs, drawn when the first is shown
    QTimer blink_;
    QTimer autoScroll_;
    QPoint lastMouse_;
    std::optional<QCursor> marginCursor_; // made when the mouse first reaches the margin
    int caretX_ = 0, caretY_ = 0;
    bool caretVisible_ = false;
    bool caretOn_ = true;
    bool statusPending_ = false;
    bool scrollBarsPending_ = false;
    bool applyingScrollBars_ = false;
    int busy_ = 0;
    int zoomDelta_ = 0;
};

} // namespace qedqt
