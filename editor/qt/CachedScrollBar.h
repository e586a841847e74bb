#pragma once
// A scroll bar that keeps its picture: the bar without its slider, and the slider with the
// groove under it. Moving the slider then copies two images instead of drawing the whole bar
// again through the style, which for some styles costs more than painting the text (a view
// that scrolls a column at each key moves its bar at each key).
//
// The pictures are checked against the style's own drawing whenever they are made: a style
// whose bar does not come apart that way, a bar that is not opaque, or a bar under the mouse
// or pressed is painted the ordinary way.

#include <QImage>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>

namespace qedqt {

class CachedScrollBar : public QScrollBar {
public:
    explicit CachedScrollBar(Qt::Orientation orientation, QWidget* parent = nullptr);

    // Whether the last paint copied the kept pictures; for tests.
    bool PaintedFromCache() const { return paintedFromCache_; }

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    // What the pictures depend on, besides the slider's size.
    struct Look {
        QSize size;
        qreal ratio = 0;
        QStyle::State state;
        Qt::LayoutDirection direction = Qt::LeftToRight;
        qint64 palette = 0;
        const QStyle* style = nullptr;
        bool operator==(const Look&) const = default;
    };

    QStyleOptionSlider option(int value) const;
    Look look() const;
    QImage draw(int value, QStyle::SubControls parts, const QColor& ground) const;
    QRect sliderRect(int value) const;
    // The part of the bar the slider's picture covers.
    QRect pieceRect(const QRect& slider) const;
    // How far apart the slider stands at two values, in pixels.
    int distance(int a, int b) const;
    // The value nearest to an end whose slider stands clear of the slider at that end.
    int firstValueAwayFrom(int end, int other) const;
    // Whether the pictures serve at a value: not at or next to either end, where the slider
    // meets the arrows.
    bool composable(int value) const;
    // Makes the pictures for the present look; false when this bar cannot be composed.
    bool prepare();
    // The bar at a value on an opaque ground, as the style draws it and as composed.
    QImage styleDrawing(int value) const;
    QImage composedImage(int value) const;
    void compose(QPainter& p, int value) const;

    Look made_;
    bool failed_ = false; // the pictures did not give what the style draws, in this look
    QImage back_;         // the bar without the slider
    QImage slider_;       // the slider and the groove around it
    QSize sliderSize_;    // the slider's size in slider_
    QSize seenSize_;      // the slider's size at the last paint
    bool pressed_ = false;
    bool paintedFromCache_ = false;
};

} // namespace qedqt
