// How the program looks on a desktop: a picture on every tool button, drawn sharp at any
// scale and visible on dark bars; editor colours that follow a light or dark desktop unless
// the user chose them.

#include "WindowTestBase.h"
#include "app/ColorScheme.h"
#include "app/Glyphs.h"
#include "app/Settings.h"
#include "app/SetupManager.h"
#include "editor/qt/QedEditorWidget.h"

#include <QToolBar>
#include <QToolButton>

namespace {

QPalette darkPalette() {
    QPalette p;
    p.setColor(QPalette::Window, QColor(0x35, 0x35, 0x35));
    p.setColor(QPalette::WindowText, QColor(0xEE, 0xEE, 0xEE));
    p.setColor(QPalette::Button, QColor(0x35, 0x35, 0x35));
    p.setColor(QPalette::Base, QColor(0x24, 0x24, 0x24));
    p.setColor(QPalette::Text, QColor(0xEE, 0xEE, 0xEE));
    return p;
}

// The average colour of a drawing's outline: its opaque pixels beside a transparent one,
// what separates the picture from the bar behind it.
QColor inkOf(const QImage& image) {
    auto opaque = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < image.width() && y < image.height() &&
               image.pixelColor(x, y).alpha() >= 200;
    };
    double r = 0, g = 0, b = 0, n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            if (!opaque(x, y)) continue;
            if (opaque(x - 1, y) && opaque(x + 1, y) && opaque(x, y - 1) && opaque(x, y + 1))
                continue;
            const QColor c = image.pixelColor(x, y);
            r += c.redF(), g += c.greenF(), b += c.blueF(), ++n;
        }
    return n ? QColor::fromRgbF(float(r / n), float(g / n), float(b / n)) : QColor();
}

} // namespace

class DesktopLookTest : public WindowTestBase {
    Q_OBJECT

private slots:
    void init() { startWindow(); }
    void cleanup() {
        stopWindow();
        QApplication::setPalette(QPalette());
    }

    void everyToolButtonHasAPictureAndItsHintAsName() {
        const QList<QToolButton*> buttons = form_->findChildren<QToolButton*>();
        int seen = 0;
        for (QToolButton* b : buttons) {
            if (!qobject_cast<QToolBar*>(b->parentWidget()) || b->toolTip().isEmpty()) continue;
            ++seen;
            const QImage image = b->icon().pixmap(QSize(22, 22)).toImage();
            QVERIFY2(!image.isNull() && inkOf(image).isValid(), qPrintable(b->objectName()));
            QCOMPARE(b->accessibleName(), b->toolTip());
            QVERIFY(b->text().isEmpty() || b->toolButtonStyle() == Qt::ToolButtonIconOnly);
        }
        QCOMPARE(seen, 32);
    }

    void ownDrawingsAreSharpAtTwiceTheScale() {
        const QIcon icon = ToolIcon(QStringLiteral("insert-form"));
        const QPixmap pm = icon.pixmap(QSize(22, 22), 2.0);
        QCOMPARE(pm.size(), QSize(44, 44)); // drawn at the device's pixels, not blown up
        QCOMPARE(pm.devicePixelRatio(), 2.0);
        QVERIFY(ToolIcon(QStringLiteral("no-such-drawing")).isNull());
    }

    void theProgramIconComesInEverySizeADockWants() {
        const QList<QSize> sizes = form_->windowIcon().availableSizes();
        for (int size : {16, 32, 48, 64, 128, 256})
            QVERIFY2(sizes.contains(QSize(size, size)), qPrintable(QString::number(size)));
    }

    void glyphsStayVisibleOnDarkBars_data() {
        QTest::addColumn<QString>("icon");
        for (const char* name : {"insert-form", "format-text-bold", "test-netscape", "edit-undo"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void glyphsStayVisibleOnDarkBars() {
        QFETCH(QString, icon);
        for (const QPalette& palette : {QPalette(QColor(0xEF, 0xEF, 0xEF)), darkPalette()}) {
            QApplication::setPalette(palette);
            const QColor bar = palette.color(QPalette::Button);
            const QColor ink = inkOf(ToolIcon(icon).pixmap(QSize(24, 24)).toImage());
            QVERIFY2(ContrastRatio(ink, bar) >= 2.5,
                     qPrintable(icon + " on " + bar.name() + ": " + ink.name()));
        }
    }

    void editorColoursFollowTheDesktopUntilChosen() {
        TMDIChild* doc = newDocument("<b>x</b>");
        qedqt::QedEditorWidget* w = doc->EditorWidget();
        auto shown = [&](qed::TQedColor c) { return qedqt::ResolveColor(c, w->palette()); };
        QCOMPARE(shown(doc->Editor().NormalColor()), QColor(Qt::black));

        QApplication::setPalette(darkPalette());
        QApplication::processEvents();
        const QColor back = shown(doc->Editor().Color);
        QCOMPARE(back, QColor(0x24, 0x24, 0x24)); // the desktop's own ground, readable
        QVERIFY(ContrastRatio(shown(doc->Editor().NormalColor()), back) >= 4.5);
        for (qed::TQedColor c :
             {doc->Editor().TagColor(), doc->Editor().EntityColor(), doc->Editor().QuoteColor()})
            QVERIFY2(ContrastRatio(shown(c), back) >= 4.5, qPrintable(shown(c).name()));
        QVERIFY(ContrastRatio(shown(doc->Editor().HighlightColors().TextColor()),
                              shown(doc->Editor().HighlightColors().BackColor())) >= 4.5);

        // A colour the user chose stays; the ones not chosen still follow the desktop.
        SetupManager->SetElementColor(qed::clNavy);
        doc->ApplyPreferences();
        QCOMPARE(doc->Editor().TagColor(), qed::clNavy);
        QCOMPARE(doc->Editor().NormalColor(), DarkScheme().normal);
        QCOMPARE(TSettingsStore(SettingsKeyPath())
                     .ReadString("Syntax Highlighting", "TextColor", "(none)"),
                 QStringLiteral("(none)"));
        // Setting the colour the scheme gives does not pin it.
        SetupManager->SetTextColor(DarkScheme().normal);
        QApplication::setPalette(QPalette(QColor(0xEF, 0xEF, 0xEF)));
        QApplication::processEvents();
        QCOMPARE(doc->Editor().NormalColor(), LightScheme().normal);
        QCOMPARE(doc->Editor().TagColor(), qed::clNavy);
    }

    // Colouring switched off on a dark desktop, then the desktop turning light (and back):
    // the plain text and its ground both follow the desktop.
    void plainTextFollowsTheDesktopWithColouringOff() {
        TMDIChild* doc = newDocument("<b>x</b>");
        qedqt::QedEditorWidget* w = doc->EditorWidget();
        auto shown = [&](qed::TQedColor c) { return qedqt::ResolveColor(c, w->palette()); };
        QApplication::setPalette(darkPalette());
        QApplication::processEvents();
        SetupManager->SetSyntaxHighlighting(false);
        doc->ApplyPreferences();
        for (const QPalette& palette : {QPalette(QColor(0xEF, 0xEF, 0xEF)), darkPalette()}) {
            QApplication::setPalette(palette);
            QApplication::processEvents();
            const QColor text = shown(doc->Editor().NormalColor()),
                         back = shown(doc->Editor().Color);
            QVERIFY2(ContrastRatio(text, back) >= 4.5,
                     qPrintable(text.name() + " on " + back.name()));
        }
    }

    void bothSchemesAreReadable() {
        for (const TEditorScheme* s : {&LightScheme(), &DarkScheme()}) {
            const QColor back = PlainColor(s->background);
            QVERIFY(ContrastRatio(PlainColor(s->normal), back) >= 4.5);
            // The coloured marks are short runs beside the text: large-text contrast.
            for (qed::TQedColor c : {s->tags, s->entities, s->quote})
                QVERIFY(ContrastRatio(PlainColor(c), back) >= 3.0);
            const QColor selection = PlainColor(s->selectionBack);
            QVERIFY(ContrastRatio(PlainColor(s->selectionText), selection) >= 4.5);
            // Selected tags, entities and values keep their colours on the selection's ground.
            for (qed::TQedColor c : {s->tags, s->entities, s->quote})
                QVERIFY2(ContrastRatio(PlainColor(c), selection) >= 3.0,
                         qPrintable(PlainColor(c).name() + " on " + selection.name()));
        }
        // A palette whose ground does not suit the scheme gets the scheme's own ground.
        QPalette odd = darkPalette();
        odd.setColor(QPalette::Base, QColor(0xB0, 0xB0, 0xB0));
        QCOMPARE(SchemeFor(odd).background, DarkScheme().background);
        QVERIFY(IsDarkPalette(darkPalette()) && !IsDarkPalette(QPalette(QColor(0xEF, 0xEF, 0xEF))));
    }
};

QTEST_MAIN(DesktopLookTest)
#include "DesktopLookTest.moc"
