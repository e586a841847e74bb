#include "editor/qt/QedEditorWidget.h"

#include "editor/Encoding.h"
#include "editor/qt/CachedScrollBar.h"
#include "editor/qt/GlyphCache.h"
#include "editor/qt/KeyMap.h"
#include "editor/qt/QedAccessible.h"
#include "editor/qt/QtText.h"

#include <QApplication>
#include <QClipboard>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QStyleHints>
#include <QVarLengthArray>
#include <QWheelEvent>

namespace qedqt {

using namespace qed;

QColor ResolveColor(TQedColor c, const QPalette& palette) {
    if (!IsSystemColor(c)) return QColor(RedOf(c), GreenOf(c), BlueOf(c));
    switch (c) {
    case clWindow:
        return palette.color(QPalette::Base);
    case clWindowText:
        return palette.color(QPalette::Text);
    case clHighlight:
        return palette.color(QPalette::Highlight);
    case clHighlightText:
        return palette.color(QPalette::HighlightedText);
    case clBtnFace:
        return palette.color(QPalette::Button);
    case clGrayText:
        return palette.color(QPalette::Disabled, QPalette::Text);
    default:
        return palette.color(QPalette::Text);
    }
}

QFont FontFor(const TQedFixedFont& f) {
    QFont font;
    if (QString::fromStdString(f.Name()).compare("Fixedsys", Qt::CaseInsensitive) == 0)
        font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    else
        font = QFont(QString::fromStdString(f.Name()));
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    // A negative size is a character height in pixels, a positive one points.
    if (f.Size() < 0)
        font.setPixelSize(-f.Size());
    else
        font.setPointSize(std::max(f.Size(), 1));
    font.setBold(f.Style() & fsBold);
    font.setItalic(f.Style() & fsItalic);
    font.setUnderline(f.Style() & fsUnderline);
    font.setStrikeOut(f.Style() & fsStrikeOut);
    return font;
}

namespace {

constexpr int kMarkerW = 11, kMarkerH = 12; // a bookmark glyph

// The strip of ten bookmark glyphs: a small flag with the bookmark's digit, drawn at the
// screen's pixel ratio so that it stays sharp on scaled screens.
QPixmap makeMarkers(qreal pixelRatio) {
    constexpr int w = kMarkerW, h = kMarkerH;
    QPixmap strip(QSize(w * 10, h) * pixelRatio);
    strip.setDevicePixelRatio(pixelRatio);
    strip.fill(Qt::transparent);
    QPainter p(&strip);
    QFont f;
    f.setPixelSize(9);
    f.setBold(true);
    p.setFont(f);
    for (int n = 0; n < 10; ++n) {
        const QRect r(n * w, 0, w - 1, h - 1);
        p.setPen(QColor(0, 0, 96));
        p.setBrush(QColor(0, 128, 255));
        p.drawRoundedRect(r, 2, 2);
        p.setPen(Qt::white);
        p.drawText(r, Qt::AlignCenter, QString::number(n));
    }
    return strip;
}

// The margin cursor: an arrow pointing up and to the right.
QCursor makeMarginCursor() {
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath arrow;
    arrow.moveTo(15, 0);
    arrow.lineTo(15, 11);
    arrow.lineTo(12, 8);
    arrow.lineTo(7, 14);
    arrow.lineTo(5, 12);
    arrow.lineTo(10, 6);
    arrow.lineTo(6, 3);
    arrow.closeSubpath();
    p.setPen(QPen(Qt::white, 1));
    p.setBrush(Qt::black);
    p.drawPath(arrow);
    return QCursor(pm, 15, 0);
}

class PainterCanvas : public TQedCanvas {
public:
    PainterCanvas(QPainter& p, const QPalette& pal, const QFont& normal, const QFont& bold,
                  int ascent, int lineHeight, int charWidth, QPixmap& markers,
                  TQedEncoding encoding, QHash<char32_t, bool>& normalFits,
                  QHash<char32_t, bool>& boldFits, GlyphCache& normalGlyphs, GlyphCache& boldGlyphs)
        : p_(p), pal_(pal), normal_(normal), bold_(bold), ascent_(ascent), lh_(lineHeight),
          cw_(charWidth), markers_(markers), encoding_(encoding), normalFits_(normalFits),
          boldFits_(boldFits), normalGlyphs_(normalGlyphs), boldGlyphs_(boldGlyphs) {}

    void FillRect(int x, int y, int w, int h, TQedColor color) override {
        p_.fillRect(x, y, w, h, ResolveColor(color, pal_));
    }
    void DrawChars(int x, int y, const char* s, int n, int cells, TQedColor text, TQedColor back,
                   bool bold) override {
        p_.fillRect(x, y, cells * cw_, lh_, ResolveColor(back, pal_));
        p_.setPen(ResolveColor(text, pal_));
        if (drawGlyphs(x, y, s, n, bold)) return;
        const QFont& font = bold ? bold_ : normal_;
        p_.setFont(font);
        const bool runs = (bold ? boldGlyphs_ : normalGlyphs_).RunsFit(cw_);
        // A face whose advance is the cell width draws a run of one-byte characters at once.
        if (runs && (encoding_ == TQedEncoding::Windows1252 || isAscii(s, n))) {
            p_.drawText(x, y + ascent_, toQString(s, n, encoding_));
            return;
        }
        // Otherwise each character, with the marks that combine with it, stands in its own
        // cells; the whole run still goes at once when every one of them fits its cells.
        struct Cluster {
            QString text;
            int col;
        };
        std::vector<Cluster> clusters;
        // Marks that begin a line have a cell of their own: the run covers one cell more than
        // its characters.
        const bool markCell = cellsOf(s, n) < cells;
        bool allFit = runs && !markCell;
        int col = 0;
        for (int i = 0; i < n;) {
            const TQedChar c = DecodeChar(encoding_, s + i, std::size_t(n - i));
            int width = cellsOf(c);
            if (width == 0 && clusters.empty() && markCell) width = 1;
            const QString one = QString::fromUcs4(&c.Cp, 1);
            if (width == 0 && !clusters.empty()) {
                // A mark goes with its letter, drawn composed where Unicode has the letter
                // whole: a face may lack the mark and draw it apart from the letter.
                clusters.back().text += one;
                allFit = false;
            } else {
                clusters.push_back({one, col});
                if (allFit && c.Cp >= 0x80) allFit = fits(font, bold, c.Cp, one, width);
            }
            col += width;
            i += c.Bytes;
        }
        if (allFit) {
            QString str;
            for (const Cluster& k : clusters)
                str += k.text;
            p_.drawText(x, y + ascent_, str);
            return;
        }
        for (const Cluster& k : clusters)
            if (k.text != u" ")
                p_.drawText(x + k.col * cw_, y + ascent_,
                            k.text.size() > 1 ? k.text.normalized(QString::NormalizationForm_C)
                                              : k.text);
    }
    void DrawBookmark(int n, int x, int y) override {
        // Drawing the glyphs loads a face of their own: not before a bookmark is shown.
        if (markers_.isNull()) markers_ = makeMarkers(qApp->devicePixelRatio());
        // The source is in the strip's own pixels, as many per glyph as the ratio gives.
        const qreal w = markers_.width() / 10.0;
        p_.drawPixmap(QPointF(x, y), markers_, QRectF(n * w, 0, w, markers_.height()));
    }

private:
    QPainter& p_;
    const QPalette& pal_;
    const QFont& normal_;
    const QFont& bold_;
    int ascent_, lh_, cw_;
    QPixmap& markers_;
    TQedEncoding encoding_;
    QHash<char32_t, bool>& normalFits_;
    QHash<char32_t, bool>& boldFits_;
    GlyphCache& normalGlyphs_;
    GlyphCache& boldGlyphs_;

    // Each character's glyph in its own cells, from the face's cache: no shaping. Fails, having
    // drawn nothing, for a character the face lacks or a mark that combines with the one
    // before it; the text engine places those.
    bool drawGlyphs(int x, int y, const char* s, int n, bool bold) {
        GlyphCache& cache = bold ? boldGlyphs_ : normalGlyphs_;
        QVarLengthArray<quint32, 256> glyphs;
        QVarLengthArray<QPointF, 256> positions;
        int col = 0;
        for (int i = 0; i < n;) {
            const TQedChar c = DecodeChar(encoding_, s + i, std::size_t(n - i));
            const int width = cellsOf(c);
            if (width == 0) return false;
            if (c.Cp != U' ') {
                const quint32 g = cache.Glyph(c.Cp);
                if (!g) return false;
                glyphs.append(g);
                positions.append(QPointF(col * cw_, 0));
            }
            col += width;
            i += c.Bytes;
        }
        if (glyphs.isEmpty()) return true;
        QGlyphRun run = cache.Run();
        run.setRawData(glyphs.constData(), positions.constData(), int(glyphs.size()));
        p_.drawGlyphRun(QPointF(x, y + ascent_), run);
        return true;
    }

    // The cells a character takes; a byte that is no character shows as one replacement mark.
    static int cellsOf(const TQedChar& c) {
        return c.Bytes == 1 && c.Cp == kReplacementChar ? 1 : CharWidth(c.Cp);
    }
    int cellsOf(const char* s, int n) const {
        int cells = 0;
        for (int i = 0; i < n;) {
            const TQedChar c = DecodeChar(encoding_, s + i, std::size_t(n - i));
            cells += cellsOf(c);
            i += c.Bytes;
        }
        return cells;
    }

    static bool isAscii(const char* s, int n) {
        for (int i = 0; i < n; ++i)
            if (static_cast<unsigned char>(s[i]) >= 0x80) return false;
        return true;
    }
    // Whether the face draws the character exactly as wide as its cells; measured once.
    bool fits(const QFont& font, bool bold, char32_t cp, const QString& one, int width) {
        QHash<char32_t, bool>& known = bold ? boldFits_ : normalFits_;
        auto it = known.find(cp);
        if (it == known.end())
            it = known.insert(cp, QFontMetrics(font).horizontalAdvance(one) == width * cw_);
        return *it;
    }
};

} // namespace

QedEditorWidget::QedEditorWidget(std::unique_ptr<TQedCustomEditor> logic, QWidget* parent)
    : QAbstractScrollArea(parent), logic_(std::move(logic)) {
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled);
    viewport()->setCursor(Qt::IBeamCursor);
    viewport()->setMouseTracking(true);
    viewport()->setAutoFillBackground(false);
    // The painting covers every pixel; an opaque view lets a scroll move pixels in place.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_KeyCompression, false);
    applyBorder();

    blink_.callOnTimeout(this, [this] {
        caretOn_ = !caretOn_;
        viewport()->update(CaretRect());
    });
    autoScroll_.setInterval(50);
    autoScroll_.callOnTimeout(this, &QedEditorWidget::autoScrollTick);

    setVerticalScrollBar(new CachedScrollBar(Qt::Vertical));
    setHorizontalScrollBar(new CachedScrollBar(Qt::Horizontal));
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int v) {
        if (!applyingScrollBars_) logic_->SetVerticalScroll(v);
    });
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, [this](int v) {
        if (!applyingScrollBars_) logic_->SetHorizontalScroll(v);
    });

    logic_->SetHost(this);
    measureFont();
    applyScrollBars();
    QedAccessibleEditor::Install();
}

QedEditorWidget::~QedEditorWidget() {
    logic_->SetHost(nullptr);
    while (busy_ > 0)
        EndBusy();
}

// ---------------------------------------------------------------------------------------------
// Host

void QedEditorWidget::InvalidateLines(std::int32_t first, std::int32_t last) {
    const std::int32_t top = logic_->TopLine();
    const int lh = logic_->LineHeight();
    const std::int32_t a = std::max(first, top) - top;
    const std::int64_t b = std::min<std::int64_t>(last, top + logic_->VisibleRows() + 1) - top;
    if (b < a) return;
    viewport()->update(QRect(0, int(a) * lh, viewport()->width(), int(b - a + 1) * lh));
}

void QedEditorWidget::InvalidateAll() {
    viewport()->update();
}

void QedEditorWidget::ScrollView(std::int32_t cols, std::int32_t lines) {
    const int cw = logic_->CharWidth(), lh = logic_->LineHeight();
    if (lines) {
        if (std::abs(lines) >= logic_->VisibleRows() + 1)
            viewport()->update();
        else
            scrollPixels(QPoint(0, -lines * lh), viewport()->rect());
    }
    if (cols) {
        const int left = logic_->LeftMargin(), width = logic_->VisibleCols() * cw;
        if (std::abs(cols) >= logic_->VisibleCols()) {
            viewport()->update();
            return;
        }
        const int h = viewport()->height();
        // Rows whose text ends left of both views, and of the cell beside them a glyph may
        // reach into, are background before and after: only the bands of rows between them
        // move.
        const std::int32_t top = logic_->TopLine(), rows = logic_->VisibleRows();
        const std::int32_t reach = std::min(logic_->HorzOffset(), logic_->HorzOffset() - cols);
        int band = -1;
        for (std::int32_t row = 0; row <= rows + 1; ++row) {
            const bool still = row > rows || logic_->LineEndsBefore(top + row, reach);
            if (!still && band < 0) band = int(row);
            if (still && band >= 0) {
                const QRect area = QRect(left, band * lh, width, (int(row) - band) * lh) &
                                   QRect(left, 0, width, h);
                if (!area.isEmpty()) {
                    scrollPixels(QPoint(-cols * cw, 0), area);
                    // Glyphs reach a little into the cells beside theirs: the cells at both
                    // edges (and the margins, which stay) held some of what moved out of view,
                    // and the cells beside the strip that comes into view lack some of what it
                    // shows.
                    const int y = area.top(), bh = area.height();
                    viewport()->update(QRect(0, y, left + cw, bh));
                    viewport()->update(
                        QRect(left + width - cw, y, viewport()->width() - (left + width - cw), bh));
                    viewport()->update(cols > 0 ? QRect(left + width - (cols + 1) * cw, y, cw, bh)
                                                : QRect(left - cols * cw, y, cw, bh));
                }
                band = -1;
            }
        }
        // A wide character cut by either edge is drawn otherwise than its moved half, and
        // one at the last column reaches into the right margin.
        if (logic_->Encoding() != TQedEncoding::Windows1252 && !asciiRowsOnly()) {
            const int right = left + width - (std::abs(cols) + 2) * cw;
            viewport()->update(QRect(right, 0, viewport()->width() - right, h));
        }
    }
}

bool QedEditorWidget::asciiRowsOnly() {
    TParaList& store = logic_->Store();
    const std::int32_t top = logic_->TopLine();
    const std::int32_t last = std::min(top + logic_->VisibleRows(), store.LineCount());
    for (std::int32_t line = top; line <= last; ++line) {
        const TLineRef ref = store.GetLine(line);
        for (std::int32_t i = 0; i < ref.Length; ++i)
            if (static_cast<unsigned char>(ref.Text[i]) >= 0x80) return false;
    }
    return true;
}

void QedEditorWidget::scrollPixels(QPoint by, const QRect& area) {
    // The caret is drawn into the pixels: it goes, and Qt moves what waits to be painted
    // with the pixels.
    viewport()->update(CaretRect());
    viewport()->scroll(by.x(), by.y(), area);
}

QRect QedEditorWidget::CaretRect() const {
    const int cw = logic_->CharWidth(), lh = logic_->LineHeight();
    return QRect(caretX_ - 1, caretY_, cw + 2, lh);
}

void QedEditorWidget::PlaceCaret(int x, int y, bool visible) {
    if (x == caretX_ && y == caretY_ && visible == caretVisible_) return;
    viewport()->update(CaretRect());
    caretX_ = x;
    caretY_ = y;
    caretVisible_ = visible;
    caretOn_ = true;
    viewport()->update(CaretRect());
    restartBlink();
}

void QedEditorWidget::CaretShapeChanged() {
    caretOn_ = true;
    restartBlink();
    viewport()->update(CaretRect());
}

void QedEditorWidget::FontChanged() {
    measureFont();
}

void QedEditorWidget::ScrollBarsChanged() {
    // Many changes come in one edit; the bars are set once when the event loop is next free.
    if (scrollBarsPending_) return;
    scrollBarsPending_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            scrollBarsPending_ = false;
            applyScrollBars();
        },
        Qt::QueuedConnection);
}

void QedEditorWidget::PostStatus() {
    if (statusPending_) return;
    statusPending_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            statusPending_ = false;
            logic_->HandleStatusMessage();
            QedAccessibleEditor::Notify(this);
        },
        Qt::QueuedConnection);
}

void QedEditorWidget::Beep() {
    QApplication::beep();
}

bool QedEditorWidget::ClipboardText(std::string& text) {
    QClipboard* cb = QGuiApplication::clipboard();
    if (!cb) return false;
    text = fromQString(cb->text(QClipboard::Clipboard), logic_->Encoding());
    return true;
}

bool QedEditorWidget::SetClipboardText(const std::string& text) {
    QClipboard* cb = QGuiApplication::clipboard();
    if (!cb) return false;
    cb->setText(toQString(text, logic_->Encoding()), QClipboard::Clipboard);
    return true;
}

void QedEditorWidget::BeginBusy() {
    if (busy_++ == 0) QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}

void QedEditorWidget::EndBusy() {
    if (busy_ > 0 && --busy_ == 0) QGuiApplication::restoreOverrideCursor();
}

int QedEditorWidget::BookmarkGlyphWidth() const {
    return kMarkerW;
}

int QedEditorWidget::BookmarkGlyphHeight() const {
    return kMarkerH;
}

// ---------------------------------------------------------------------------------------------
// Geometry and scroll bars

void QedEditorWidget::measureFont() {
    font_ = FontFor(logic_->FixedFont());
    boldFont_ = font_;
    boldFont_.setBold(true);
    normalFits_.clear();
    boldFits_.clear();
    normalGlyphs_ = GlyphCache(font_);
    boldGlyphs_ = GlyphCache(boldFont_);
    const QFontMetrics fm(font_);
    ascent_ = fm.ascent();
    const int cw = std::max(fm.horizontalAdvance(QLatin1Char('x')), 1);
    logic_->SetFontMetrics(cw, fm.height() + fm.leading() + 1);
    logic_->SetClientSize(viewport()->width(), viewport()->height());
    viewport()->update();
    emit Resized();
}

void QedEditorWidget::applyScrollBars() {
    const TQedScrollInfo s = logic_->ScrollInfo();
    applyingScrollBars_ = true;
    const bool always = logic_->ScrollBarsAlways();
    auto policy = [&](bool shown) {
        return !shown ? Qt::ScrollBarAlwaysOff
                      : (always ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAsNeeded);
    };
    // Setting a bar's policy lays the bars out and repaints them even when nothing changed;
    // most edits change nothing here.
    if (verticalScrollBarPolicy() != policy(s.vVisible))
        setVerticalScrollBarPolicy(policy(s.vVisible));
    if (horizontalScrollBarPolicy() != policy(s.hVisible))
        setHorizontalScrollBarPolicy(policy(s.hVisible));
    setBar(*verticalScrollBar(), s.vMin, s.vEnabled ? s.vMax : s.vMin,
           std::max(logic_->VisibleRows() / s.vScale, 1), s.vPos);
    setBar(*horizontalScrollBar(), 0, s.hEnabled ? s.hMax : 0, logic_->VisibleCols(), s.hPos);
    applyingScrollBars_ = false;
}

void QedEditorWidget::setBar(QScrollBar& bar, int min, int max, int page, int value) {
    if (bar.minimum() != min || bar.maximum() != max) bar.setRange(min, max);
    if (bar.pageStep() != page) bar.setPageStep(page);
    if (bar.value() != value) bar.setValue(value);
}

void QedEditorWidget::scrollContentsBy(int, int) {
    // The logic scrolls through the bars' valueChanged and moves the pixels itself.
}

void QedEditorWidget::resizeEvent(QResizeEvent* e) {
    QAbstractScrollArea::resizeEvent(e);
    logic_->SetClientSize(viewport()->width(), viewport()->height());
    emit Resized();
}

void QedEditorWidget::applyBorder() {
    setFrameShape(logic_->BorderStyle == bsNone ? QFrame::NoFrame : QFrame::StyledPanel);
}

void QedEditorWidget::changeEvent(QEvent* e) {
    QAbstractScrollArea::changeEvent(e);
    if (e->type() == QEvent::PaletteChange || e->type() == QEvent::EnabledChange)
        viewport()->update();
}

// ---------------------------------------------------------------------------------------------
// Painting

void QedEditorWidget::paintEvent(QPaintEvent* e) {
    QPainter p(viewport());
    const int lh = logic_->LineHeight();
    PainterCanvas canvas(p, palette(), font_, boldFont_, ascent_, lh, logic_->CharWidth(), markers_,
                         logic_->Encoding(), normalFits_, boldFits_, normalGlyphs_, boldGlyphs_);
    logic_->Enabled = isEnabled();
    // A scroll leaves a strip to paint beside a changed row: each part is painted alone, not
    // the box around them all.
    const QRegion& region = e->region();
    const bool parts = region.rectCount() <= 64;
    for (const QRect& r : parts ? region : QRegion(e->rect())) {
        // The logic draws the characters beside the box too, for what of them reaches in.
        p.setClipRect(r);
        logic_->Paint(canvas, {r.left(), r.top(), r.right() + 1, r.bottom() + 1});
    }
    p.setClipping(false);

    if (!hasFocus() || !caretVisible_ || !caretOn_) return;
    const TQedCaret& caret = logic_->CurrentCaret();
    const int cw = logic_->CharWidth();
    QRect c;
    switch (caret.Shape()) {
    case csBlock:
        c = QRect(caretX_, caretY_, cw, lh);
        break;
    case csHalfBlock:
        c = QRect(caretX_, caretY_ + lh / 2, cw, lh - lh / 2);
        break;
    case csHorzLine:
        c = QRect(caretX_, caretY_ + lh - 2, cw, 2);
        break;
    case csCustom:
        c = QRect(caretX_, caretY_, caret.CaretWidth(), caret.CaretHeight());
        break;
    default:
        c = QRect(caretX_, caretY_, 2, lh);
        break;
    }
    p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    p.fillRect(c, caret.IsGray() ? QColor(128, 128, 128) : QColor(255, 255, 255));
}

void QedEditorWidget::restartBlink() {
    const TQedCaret& caret = logic_->CurrentCaret();
    int half = caret.BlinkTime() ? caret.BlinkTime()
                                 : QGuiApplication::styleHints()->cursorFlashTime() / 2;
    if (half <= 0) {
        blink_.stop();
        return;
    }
    blink_.start(half);
}

// ---------------------------------------------------------------------------------------------
// Keys

bool QedEditorWidget::event(QEvent* e) {
    // Tab and Enter reach the editor when it wants them, instead of moving the focus.
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if ((k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) && logic_->WantTab) {
            keyPressEvent(k);
            return true;
        }
    }
    if (e->type() == QEvent::ShortcutOverride) {
        // Keys the editor's tables bind win over the window's shortcuts of the same keys only
        // for plain editing keys; menu shortcuts keep working.
        auto* k = static_cast<QKeyEvent*>(e);
        const TQedKey vk = VirtualKeyOf(*k);
        if (logic_->WantsKey(vk) && !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            e->accept();
            return true;
        }
    }
    return QAbstractScrollArea::event(e);
}

void QedEditorWidget::keyPressEvent(QKeyEvent* e) {
    const TQedKey vk = VirtualKeyOf(*e);
    const unsigned shift = ShiftStateOf(e->modifiers());
    if (shift & ssAlt) {
        // A system key: the menu bar gets what the tables do not bind.
        if (!vk || !logic_->SystemKeyDown(vk)) e->ignore();
        return;
    }
    const bool handled = vk ? logic_->KeyDown(vk, shift) : false;
    QString text = e->text();
    if (e->modifiers() & Qt::ControlModifier) text.clear();
    for (const QChar c : text)
        if (c.unicode() < 32 || c.unicode() == 127) text.clear();
    // A key the tables name may be used up by its command; its text goes with it, so that a
    // Backspace never swallows what is typed after it.
    bool typed;
    if (vk) {
        typed = logic_->KeyText(fromQString(text, logic_->Encoding()));
    } else {
        typed = !text.isEmpty();
        if (typed) logic_->TypeString(fromQString(text, logic_->Encoding()));
    }
    if (handled || typed)
        e->accept();
    else
        e->ignore();
}

void QedEditorWidget::inputMethodEvent(QInputMethodEvent* e) {
    if (!e->commitString().isEmpty())
        logic_->TypeString(fromQString(e->commitString(), logic_->Encoding()));
    e->accept();
}

QVariant QedEditorWidget::inputMethodQuery(Qt::InputMethodQuery query) const {
    if (query == Qt::ImCursorRectangle) return CaretRect();
    if (query == Qt::ImEnabled) return true;
    return QAbstractScrollArea::inputMethodQuery(query);
}

void QedEditorWidget::focusInEvent(QFocusEvent* e) {
    QAbstractScrollArea::focusInEvent(e);
    logic_->SetFocused(true);
    caretOn_ = true;
    restartBlink();
    viewport()->update(CaretRect());
}

void QedEditorWidget::focusOutEvent(QFocusEvent* e) {
    QAbstractScrollArea::focusOutEvent(e);
    logic_->SetFocused(false);
    blink_.stop();
    viewport()->update(CaretRect());
}

// ---------------------------------------------------------------------------------------------
// Mouse

void QedEditorWidget::updateMarginCursor(int x) {
    if (!logic_->InMargin(x)) {
        viewport()->setCursor(Qt::IBeamCursor);
        return;
    }
    if (!marginCursor_) marginCursor_ = makeMarginCursor();
    viewport()->setCursor(*marginCursor_);
}

void QedEditorWidget::mousePressEvent(QMouseEvent* e) {
    setFocus(Qt::MouseFocusReason);
    if (e->button() == Qt::MiddleButton && pastePrimarySelection(e->position().toPoint())) return;
    if (e->button() == Qt::RightButton) caretToMenuClick(e->position().toPoint());
    if (e->button() != Qt::LeftButton) {
        e->ignore(); // the right button belongs to the window's menu
        return;
    }
    lastMouse_ = e->position().toPoint();
    logic_->MouseDown(lastMouse_.x(), lastMouse_.y(), ShiftStateOf(e->modifiers()));
    if (logic_->Dragging()) autoScroll_.start();
}

void QedEditorWidget::mouseMoveEvent(QMouseEvent* e) {
    lastMouse_ = e->position().toPoint();
    if (logic_->Dragging() && (e->buttons() & Qt::LeftButton)) {
        logic_->MouseDrag(lastMouse_.x(), lastMouse_.y());
        return;
    }
    updateMarginCursor(lastMouse_.x());
}

void QedEditorWidget::autoScrollTick() {
    if (!logic_->Dragging() || !(QGuiApplication::mouseButtons() & Qt::LeftButton)) {
        autoScroll_.stop();
        logic_->MouseUp();
        return;
    }
    // Outside the text area the text scrolls a line at each reading.
    const QRect area = viewport()->rect();
    if (!area.contains(lastMouse_)) logic_->MouseDrag(lastMouse_.x(), lastMouse_.y());
}

void QedEditorWidget::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) {
        autoScroll_.stop();
        logic_->MouseUp();
        offerPrimarySelection();
    } else {
        e->ignore();
    }
}

void QedEditorWidget::mouseDoubleClickEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) {
        e->ignore();
        return;
    }
    const QPoint p = e->position().toPoint();
    logic_->DoubleClick(p.x(), p.y(), ShiftStateOf(e->modifiers()));
    offerPrimarySelection();
}

void QedEditorWidget::caretToMenuClick(QPoint at) {
    // A click inside the selection keeps it for the menu's commands; elsewhere the menu acts
    // where the user clicked.
    const TQedDisplayPos p = logic_->PointToPosition(at.x(), at.y());
    const TQedDisplayPos from = std::min(logic_->Anchor(), logic_->Caret()),
                         to = std::max(logic_->Anchor(), logic_->Caret());
    if (from <= p && p < to) return;
    logic_->SetCaretPosition(p.Line, p.Col);
}

bool QedEditorWidget::pastePrimarySelection(QPoint at) {
    QClipboard* cb = QGuiApplication::clipboard();
    if (!cb || !cb->supportsSelection() || logic_->ReadOnly()) return false;
    const QString text = cb->text(QClipboard::Selection);
    const TQedDisplayPos p = logic_->PointToPosition(at.x(), at.y());
    logic_->SetCaretPosition(p.Line, p.Col);
    if (!text.isEmpty())
        logic_->DoOnError(logic_->InsertString(fromQString(text, logic_->Encoding())));
    return true;
}

void QedEditorWidget::offerPrimarySelection() {
    // Text selected with the mouse is what the middle button pastes, here and elsewhere.
    QClipboard* cb = QGuiApplication::clipboard();
    if (!cb || !cb->supportsSelection() || !logic_->HasSelection()) return;
    cb->setText(toQString(logic_->SelectionText(), logic_->Encoding()), QClipboard::Selection);
}

void QedEditorWidget::zoomBy(int steps) {
    // The font of this editor alone, for the moment: the settings keep the chosen size, which
    // comes back when the font is set again.
    TQedFixedFont& font = logic_->FixedFont();
    const int size = font.Size(), magnitude = std::clamp(std::abs(size) + steps, 6, 96);
    font.SetSize(size < 0 ? -magnitude : magnitude);
}

void QedEditorWidget::wheelEvent(QWheelEvent* e) {
    if (e->modifiers() & Qt::ControlModifier) {
        // A notch is 120; touchpads send parts of one, added up here.
        zoomDelta_ += e->angleDelta().y();
        zoomBy(zoomDelta_ / 120);
        zoomDelta_ %= 120;
        e->accept();
        return;
    }
    const int steps = e->angleDelta().y() / 40; // three lines a notch
    if (steps) logic_->ScrollBy(0, -steps);
    const int cols = e->angleDelta().x() / 40;
    if (cols) logic_->ScrollBy(-cols, 0);
    e->accept();
}

} // namespace qedqt
