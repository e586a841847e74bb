#include "editor/qt/CachedScrollBar.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace qedqt {

namespace {

// Styles draw the slider's edge and shadow a pixel or two beyond its rectangle, and the
// groove's ends otherwise than its middle: the slider's picture, taken with that edge, serves
// only where the edge stays clear of the ends.
constexpr int kEdge = 2, kClear = 8;

bool opaque(const QImage& image) {
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x)
            if (qAlpha(line[x]) != 255) return false;
    }
    return true;
}

} // namespace

CachedScrollBar::CachedScrollBar(Qt::Orientation orientation, QWidget* parent)
    : QScrollBar(orientation, parent) {}

QStyleOptionSlider CachedScrollBar::option(int value) const {
    QStyleOptionSlider opt;
    initStyleOption(&opt);
    opt.subControls = QStyle::SC_All;
    opt.activeSubControls = QStyle::SC_None;
    opt.sliderPosition = opt.sliderValue = value;
    return opt;
}

CachedScrollBar::Look CachedScrollBar::look() const {
    const QStyleOptionSlider opt = option(sliderPosition());
    return {size(), devicePixelRatioF(), opt.state, opt.direction, palette().cacheKey(), style()};
}

QImage CachedScrollBar::draw(int value, QStyle::SubControls parts, const QColor& ground) const {
    const qreal ratio = devicePixelRatioF();
    QImage image(size() * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(ground);
    QPainter p(&image);
    // As a painter on the bar itself starts.
    p.setPen(palette().color(foregroundRole()));
    p.setBackground(palette().brush(backgroundRole()));
    p.setFont(font());
    QStyleOptionSlider opt = option(value);
    opt.subControls = parts;
    style()->drawComplexControl(QStyle::CC_ScrollBar, &opt, &p, this);
    return image;
}

QRect CachedScrollBar::sliderRect(int value) const {
    const QStyleOptionSlider opt = option(value);
    return style()->subControlRect(QStyle::CC_ScrollBar, &opt, QStyle::SC_ScrollBarSlider, this);
}

QRect CachedScrollBar::pieceRect(const QRect& slider) const {
    return orientation() == Qt::Horizontal ? slider.adjusted(-kEdge, 0, kEdge, 0)
                                           : slider.adjusted(0, -kEdge, 0, kEdge);
}

int CachedScrollBar::distance(int a, int b) const {
    const QPoint d = sliderRect(a).topLeft() - sliderRect(b).topLeft();
    return std::abs(orientation() == Qt::Horizontal ? d.x() : d.y());
}

int CachedScrollBar::firstValueAwayFrom(int end, int other) const {
    // Values move the slider one way: the nearest value that keeps it clear of the end.
    qint64 near = end, far = other;
    if (distance(other, end) < kClear) return other;
    while (std::abs(far - near) > 1) {
        const qint64 m = (near + far) / 2;
        (distance(int(m), end) < kClear ? near : far) = m;
    }
    return int(far);
}

bool CachedScrollBar::composable(int value) const {
    return sliderRect(value).size() == sliderSize_ && distance(value, minimum()) >= kClear &&
           distance(value, maximum()) >= kClear;
}

QImage CachedScrollBar::styleDrawing(int value) const {
    return draw(value, QStyle::SC_All, palette().color(QPalette::Window));
}

QImage CachedScrollBar::composedImage(int value) const {
    const qreal ratio = devicePixelRatioF();
    QImage image(size() * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(palette().color(QPalette::Window));
    QPainter p(&image);
    compose(p, value);
    return image;
}

bool CachedScrollBar::prepare() {
    if (minimum() >= maximum()) return false; // nothing moves
    // At a fractional scale the slider's places fall between device pixels.
    if (devicePixelRatioF() != std::floor(devicePixelRatioF())) return false;
    // The slider is taken from the middle of its way, with the groove around it; its picture
    // serves every place as long as its size stays.
    const int mid = minimum() + int((qint64(maximum()) - minimum()) / 2);
    const QSize size = sliderRect(mid).size();
    // A bar painted once in a look, or with its slider at a size once (a window opening, a
    // frame being dragged, lines added to a short text), is not worth pictures: they are made
    // the second time.
    const Look now = look();
    if (!(now == made_)) {
        made_ = now;
        failed_ = false;
        back_ = slider_ = {};
        sliderSize_ = {};
        seenSize_ = size;
        return false;
    }
    if (failed_) return false;
    if (size == sliderSize_) return true;
    if (size != seenSize_) {
        seenSize_ = size;
        return false;
    }
    const bool first = back_.isNull();
    if (first) {
        // A bar that fades in and out, or one that lets the view show through, is the
        // style's to draw.
        failed_ = style()->styleHint(QStyle::SH_ScrollBar_Transient, nullptr, this);
        if (failed_) return false;
        back_ = draw(minimum(), QStyle::SubControls(QStyle::SC_All) & ~QStyle::SC_ScrollBarSlider,
                     Qt::transparent);
    }
    const qreal ratio = devicePixelRatioF();
    const QRect piece = pieceRect(sliderRect(mid));
    slider_ = draw(mid, QStyle::SC_All, Qt::transparent)
                  .copy(QRect((QPointF(piece.topLeft()) * ratio).toPoint(),
                              (QSizeF(piece.size()) * ratio).toSize()));
    slider_.setDevicePixelRatio(ratio);
    sliderSize_ = size;
    // The pictures must give what the style draws: next to both ends the first time, and
    // here (or in the middle, here being next to an end) each time.
    const int here = composable(sliderPosition()) ? sliderPosition() : mid;
    QList<int> values{here};
    if (first)
        values << firstValueAwayFrom(minimum(), maximum())
               << firstValueAwayFrom(maximum(), minimum());
    failed_ = !opaque(back_) || !opaque(slider_);
    for (const int v : values)
        if (!failed_ && composable(v) && composedImage(v) != styleDrawing(v)) failed_ = true;
    if (failed_) back_ = slider_ = {};
    return !failed_;
}

void CachedScrollBar::compose(QPainter& p, int value) const {
    p.drawImage(QPoint(0, 0), back_);
    p.drawImage(pieceRect(sliderRect(value)).topLeft(), slider_);
}

void CachedScrollBar::paintEvent(QPaintEvent* e) {
    paintedFromCache_ = false;
    // A release can go elsewhere (to a menu that opened meanwhile).
    if (QGuiApplication::mouseButtons() == Qt::NoButton) pressed_ = false;
    // Hovered or pressed parts look otherwise; at either end the slider meets the arrows.
    if (pressed_ || isSliderDown() || underMouse() || !prepare() || !composable(sliderPosition())) {
        QScrollBar::paintEvent(e);
        return;
    }
    QPainter p(this);
    compose(p, sliderPosition());
    paintedFromCache_ = true;
}

void CachedScrollBar::mousePressEvent(QMouseEvent* e) {
    // The right button opens the bar's menu and presses nothing.
    if (e->button() != Qt::RightButton) pressed_ = true;
    QScrollBar::mousePressEvent(e);
}

void CachedScrollBar::mouseReleaseEvent(QMouseEvent* e) {
    pressed_ = false;
    QScrollBar::mouseReleaseEvent(e);
    update();
}

} // namespace qedqt
