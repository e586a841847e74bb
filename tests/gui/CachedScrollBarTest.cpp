// The editor's scroll bars paint from pictures they keep: what they show must be what an
// ordinary scroll bar of the same style shows, pixel for pixel, wherever the slider stands.

#include "editor/qt/CachedScrollBar.h"

#include <QStyleFactory>
#include <QtTest>

using qedqt::CachedScrollBar;

namespace {

// The bar in a given style and palette; the style is owned by the test.
template <class Bar>
void setUp(Bar& bar, QStyle* style, const QPalette& palette, QSize size, int max, int page) {
    bar.setStyle(style);
    bar.setPalette(palette);
    bar.resize(size);
    bar.setRange(0, max);
    bar.setPageStep(page);
}

QImage shown(QWidget& w) {
    return w.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

QPalette darkPalette() {
    QPalette p;
    p.setColor(QPalette::Window, QColor(40, 40, 44));
    p.setColor(QPalette::Button, QColor(55, 55, 60));
    p.setColor(QPalette::Base, QColor(30, 30, 30));
    p.setColor(QPalette::WindowText, Qt::white);
    p.setColor(QPalette::ButtonText, Qt::white);
    return p;
}

} // namespace

class CachedScrollBarTest : public QObject {
    Q_OBJECT

private slots:
    void showsWhatAnOrdinaryBarShows_data() {
        QTest::addColumn<QString>("style");
        QTest::addColumn<bool>("horizontal");
        QTest::addColumn<bool>("dark");
        QTest::addColumn<int>("max");
        QTest::addColumn<int>("page");
        for (const QString style : {"Fusion", "Windows"})
            for (const bool horizontal : {true, false})
                for (const bool dark : {false, true}) {
                    const QString name = style + (horizontal ? ", horizontal" : ", vertical") +
                                         (dark ? ", dark" : "");
                    QTest::newRow(qPrintable(name + ", short range"))
                        << style << horizontal << dark << 40 << 10;
                    QTest::newRow(qPrintable(name + ", long range"))
                        << style << horizontal << dark << 200000 << 60;
                }
    }

    void showsWhatAnOrdinaryBarShows() {
        QFETCH(QString, style);
        QFETCH(bool, horizontal);
        QFETCH(bool, dark);
        QFETCH(int, max);
        QFETCH(int, page);
        std::unique_ptr<QStyle> look(QStyleFactory::create(style));
        QVERIFY(look);
        const Qt::Orientation o = horizontal ? Qt::Horizontal : Qt::Vertical;
        const QSize size = horizontal ? QSize(600, 16) : QSize(16, 400);
        const QPalette palette = dark ? darkPalette() : QPalette();
        CachedScrollBar bar(o);
        QScrollBar plain(o);
        setUp(bar, look.get(), palette, size, max, page);
        setUp(plain, look.get(), palette, size, max, page);

        QList<int> values{0, 1, 2, 3, max / 2, max - 3, max - 2, max - 1, max};
        for (int v = 0; v <= max; v += std::max(max / 37, 1))
            values << v;
        int cached = 0;
        for (const int v : values) {
            bar.setValue(v);
            plain.setValue(v);
            const QImage ours = shown(bar);
            QCOMPARE(ours, shown(plain));
            cached += bar.PaintedFromCache();
        }
        // Fusion's bar comes apart into groove and slider: most places are copied, but for
        // at a fractional scale.
        const qreal ratio = bar.devicePixelRatioF();
        if (style == "Fusion" && ratio == std::floor(ratio))
            QVERIFY2(cached > values.size() / 2, qPrintable(QString::number(cached)));

        // The slider's size changes with the page; the pictures follow.
        bar.setPageStep(page * 3);
        plain.setPageStep(page * 3);
        bar.setValue(max / 3);
        plain.setValue(max / 3);
        QCOMPARE(shown(bar), shown(plain)); // a slider of a new size: the style draws it once
        bar.setValue(max / 3 + 1);
        plain.setValue(max / 3 + 1);
        QCOMPARE(shown(bar), shown(plain)); // then its picture, checked
        if (style == "Fusion" && ratio == std::floor(ratio)) QVERIFY(bar.PaintedFromCache());
        bar.resize(size + QSize(horizontal ? 50 : 0, horizontal ? 0 : 50));
        plain.resize(bar.size());
        QCOMPARE(shown(bar), shown(plain));
    }

    void aBarUnderTheMouseOrPressedIsDrawnByTheStyle() {
        std::unique_ptr<QStyle> look(QStyleFactory::create("Fusion"));
        CachedScrollBar bar(Qt::Horizontal);
        setUp(bar, look.get(), QPalette(), QSize(600, 16), 100, 10);
        bar.setValue(50);
        shown(bar); // the pictures are made at the second paint
        shown(bar);
        const qreal ratio = bar.devicePixelRatioF();
        if (ratio != std::floor(ratio)) QSKIP("no pictures at a fractional scale");
        QVERIFY(bar.PaintedFromCache());
        bar.setAttribute(Qt::WA_UnderMouse, true);
        shown(bar);
        QVERIFY(!bar.PaintedFromCache());
        bar.setAttribute(Qt::WA_UnderMouse, false);
        bar.setSliderDown(true);
        shown(bar);
        QVERIFY(!bar.PaintedFromCache());
        bar.setSliderDown(false);
        shown(bar);
        QVERIFY(bar.PaintedFromCache());

        // A press whose release goes elsewhere, and the right button, which opens a menu.
        // (Windows showing and taking the focus change the bar's look: each check paints twice,
        // the pictures being made at a look's second paint.)
        bar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&bar));
        QWidget elsewhere;
        elsewhere.show();
        QVERIFY(QTest::qWaitForWindowExposed(&elsewhere));
        auto cachedNow = [&] {
            bar.setAttribute(Qt::WA_UnderMouse, false);
            shown(bar);
            shown(bar);
            return bar.PaintedFromCache();
        };
        QVERIFY(cachedNow());
        QTest::mousePress(&bar, Qt::LeftButton, {}, QPoint(500, 8));
        QVERIFY(!cachedNow());
        QTest::mouseRelease(&elsewhere, Qt::LeftButton);
        QVERIFY(cachedNow());
        QTest::mousePress(&bar, Qt::RightButton, {}, QPoint(500, 8));
        QTest::mouseRelease(&elsewhere, Qt::RightButton);
        QVERIFY(cachedNow());
    }
};

QTEST_MAIN(CachedScrollBarTest)
#include "CachedScrollBarTest.moc"
