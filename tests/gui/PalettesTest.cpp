// The character palettes on their floating windows: layout and places, dragging and the close
// box by the mouse, the program going inactive, and what each button inserts.

#include "WindowTestBase.h"
#include "app/FloatingForm.h"
#include "app/ProgramOptions.h"
#include "app/Settings.h"
#include "platform/doubles/FakeSystemInfo.h"

#include <QAbstractButton>
#include <QGuiApplication>
#include <QImage>

// Lets std::string serve as a QTest data column and be read back with QFETCH.
Q_DECLARE_METATYPE(std::string)

namespace {

// The main window's stored bounds in these tests.
constexpr int kLeft = 10, kTop = 20, kWidth = 700, kHeight = 500;

// Writes straight to the settings store the window reads at start() and writes at stopWindow().
void storeInt(const char* section, const char* key, int value) {
    TSettingsStore(SettingsKeyPath()).WriteInteger(section, key, value);
}

// The default -12345 marks a key that was never written, so it cannot pass for a stored 0 or 1.
int storedInt(const char* section, const char* key) {
    return TSettingsStore(SettingsKeyPath()).ReadInteger(section, key, -12345);
}

// Finds the button by the object name "CharButton" followed by the code. The result is null if the
// palette has no button for that code.
QAbstractButton* charButton(TFloatingForm* palette, int code) {
    return palette->findChild<QAbstractButton*>(QStringLiteral("CharButton%1").arg(code));
}

// Renders the widget into an image and reads one pixel in the widget's own coordinates, so the
// colour actually painted is compared.
QRgb pixelOf(QWidget* w, QPoint at) {
    return w->grab().toImage().pixel(at);
}

} // namespace

// Unlike other window tests, init does not start the window. Each test stores its settings first
// and then calls start(), so TMainForm reads them while it is built.
class PalettesTest : public WindowTestBase {
    Q_OBJECT

    std::unique_ptr<platform::FakeSystemInfo> system_; // one screen, 1280 x 1024

    // A window with the stored bounds above and whatever else the test stored first.
    void start() {
        // Stored before construction so the window opens at 10, 20 with a size of 700 x 500. Every
        // default palette place below is derived from these bounds.
        storeInt("Position", "Left", kLeft);
        storeInt("Position", "Top", kTop);
        storeInt("Position", "Width", kWidth);
        storeInt("Position", "Height", kHeight);
        form_ = std::make_unique<TMainForm>();
        form_->show();
        QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
        QTest::qWait(20); // the palettes come out after the window
    }

    TFloatingForm* extended() { return form_->ExtendedPalette(); }
    TFloatingForm* special() { return form_->SpecialPalette(); }

private slots:
    // The fake system info is made before any window, so palette places are judged against its
    // screen.
    void init() {
        system_ = std::make_unique<platform::FakeSystemInfo>();
        useTemporarySettings(config_);
        installDoubles();
    }
    // UseActualCharacters is a program-wide variable that one test changes, so it is reset for the
    // next test.
    void cleanup() {
        stopWindow();
        system_.reset();
        UseActualCharacters = false;
    }

    void palettesAreBuiltInRowsOfEightAtTheRightOfTheWindow() {
        start();
        // Both hidden unless their setting says otherwise.
        QVERIFY(!extended()->isVisible());
        QVERIFY(!special()->isVisible());
        QCOMPARE(extended()->Caption(), QString("Extended Characters"));
        QCOMPARE(special()->Caption(), QString("Special Characters"));
        // Extended holds codes 192 to 255 and Special holds 160 to 191, one button per code.
        QCOMPARE(extended()->findChildren<QAbstractButton*>().size(), 64);
        QCOMPARE(special()->findChildren<QAbstractButton*>().size(), 32);
        // Rows of 8 in ascending order, 16 x 16, 2 pixels apart, under the 15-pixel strip.
        QCOMPARE(charButton(extended(), 192)->geometry(), QRect(2, 19, 16, 16));
        QCOMPARE(charButton(extended(), 193)->geometry(), QRect(20, 19, 16, 16));
        // Column c starts at x = 2 + 18c and row r at y = 19 + 18r. Code 199 is column 7 at x 128,
        // code 255 is row 7 at y 145, and code 191, the 32nd Special button, is row 3 at y 73.
        QCOMPARE(charButton(extended(), 199)->geometry(), QRect(128, 19, 16, 16));
        QCOMPARE(charButton(extended(), 200)->geometry(), QRect(2, 37, 16, 16));
        QCOMPARE(charButton(extended(), 255)->geometry(), QRect(128, 145, 16, 16));
        QCOMPARE(charButton(special(), 160)->text(), QString(QChar(160)));
        QCOMPARE(charButton(special(), 191)->geometry(), QRect(128, 73, 16, 16));
        QCOMPARE(extended()->CaptionPanel()->height(), 15);
        // The width is 128 + 16 + 2 = 146. Each height is the last row's bottom plus 4: 145 + 16 +
        // 4 = 165 and 73 + 16 + 4 = 93.
        QCOMPARE(extended()->size(), QSize(146, 165));
        QCOMPARE(special()->size(), QSize(146, 93));
        // 4 pixels inside the window's right edge; the Extended one 125 pixels below its top,
        // the Special one 4 pixels below that.
        QCOMPARE(extended()->pos(), QPoint(kLeft + kWidth - 146 - 4, kTop + 125));
        QCOMPARE(special()->pos(), QPoint(kLeft + kWidth - 146 - 4, kTop + 125 + 165 + 4));
        // Each palette is a frameless tool window owned by the main window, so no native frame is
        // drawn around the strip.
        QVERIFY(extended()->windowFlags() & Qt::FramelessWindowHint);
        QCOMPARE(extended()->windowType(), Qt::Tool);
        QCOMPARE(extended()->parentWidget(), form_.get());
    }

    // A stored (0, 0) counts as nothing stored. x -100 is kept because 46 of the 146 pixels stay
    // on screen, but x -146 is not, since none do. x 1280 starts past the right edge, y 5000 is
    // below the screen, and a top of -15 is rejected.
    void storedPlaces_data() {
        QTest::addColumn<QPoint>("stored");
        QTest::addColumn<bool>("kept");
        QTest::newRow("none stored") << QPoint(0, 0) << false;
        QTest::newRow("on the screen") << QPoint(100, 200) << true;
        QTest::newRow("partly off the left edge") << QPoint(-100, 200) << true;
        QTest::newRow("off the right edge") << QPoint(1280, 200) << false;
        QTest::newRow("far below") << QPoint(100, 5000) << false;
        QTest::newRow("above the top") << QPoint(100, -15) << false;
        QTest::newRow("left of the screen") << QPoint(-146, 200) << false;
    }

    void storedPlaces() {
        QFETCH(QPoint, stored);
        QFETCH(bool, kept);
        storeInt("Position", "ExtendedLeft", stored.x());
        storeInt("Position", "ExtendedTop", stored.y());
        storeInt("Position", "SpecialLeft", stored.x());
        storeInt("Position", "SpecialTop", stored.y());
        start();
        // 10 + 700 - 150 is the same x as 146 + 4 in from the window's right edge.
        const QPoint extendedDefault(kLeft + kWidth - 150, kTop + 125);
        QCOMPARE(extended()->pos(), kept ? stored : extendedDefault);
        // The Special palette's default is just below the Extended one.
        QCOMPARE(special()->pos(), kept ? stored : extendedDefault + QPoint(0, 165 + 4));
    }

    void displaySettingsShowThePalettesAndTheTogglesFollow() {
        // DisplayForeignToolBar belongs to the Extended palette and its ExtendedToolBar1 item, so
        // only that palette shows.
        TSettingsStore(SettingsKeyPath()).WriteBool("Settings", "DisplayForeignToolBar", true);
        start();
        QVERIFY(extended()->isVisible());
        QVERIFY(!special()->isVisible());
        QVERIFY(form_->Action("ExtendedToolBar1")->isChecked());
        // Each menu toggle shows or hides its palette and writes its setting as 1 or 0.
        form_->Action("SpecialToolBar1")->trigger();
        QVERIFY(special()->isVisible());
        QCOMPARE(storedInt("Settings", "DisplaySpecialToolBar"), 1);
        form_->Action("ExtendedToolBar1")->trigger();
        QVERIFY(!extended()->isVisible());
        QCOMPARE(storedInt("Settings", "DisplayForeignToolBar"), 0);
        // The close box hides without writing; the check mark follows at the next update.
        QTest::mouseClick(special()->XUp(), Qt::LeftButton, {}, QPoint(8, 7));
        QVERIFY(!special()->isVisible());
        QCOMPARE(storedInt("Settings", "DisplaySpecialToolBar"), 1);
        form_->UpdateMenuItems();
        QVERIFY(!form_->Action("SpecialToolBar1")->isChecked());
    }

    void theCaptionStripDragsThePalette() {
        TSettingsStore(SettingsKeyPath()).WriteBool("Settings", "DisplayForeignToolBar", true);
        start();
        QWidget* strip = extended()->CaptionPanel();
        const QPoint from = extended()->pos();
        // Pressing at (20, 5) and moving to (50, 25) moves the palette by the same (30, 20).
        QTest::mousePress(strip, Qt::LeftButton, {}, QPoint(20, 5));
        QTest::mouseMove(strip, QPoint(50, 25));
        QCOMPARE(extended()->pos(), from + QPoint(30, 20));
        QTest::mouseMove(strip, QPoint(10, 5)); // counted from where the pointer now holds it
        // The strip moved with the palette, so (10, 5) lies 10 pixels left of the held point (20,
        // 5). The offset of (30, 20) becomes (20, 20).
        QCOMPARE(extended()->pos(), from + QPoint(20, 20));
        QTest::mouseRelease(strip, Qt::LeftButton, {}, QPoint(10, 5));
        QCOMPARE(extended()->size(), QSize(146, 165));
        // Without a button held, the pointer passes over the strip and nothing moves.
        QMouseEvent hover(QEvent::MouseMove, QPointF(60, 8), strip->mapToGlobal(QPointF(60, 8)),
                          Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(strip, &hover);
        QCOMPARE(extended()->pos(), from + QPoint(20, 20));
        // The place is kept at shutdown and taken at the next start.
        const QPoint moved = extended()->pos();
        // Stopping the window writes both places. Special, never moved, is stored at its default
        // top of 145 + 165 + 4.
        stopWindow();
        QCOMPARE(storedInt("Position", "ExtendedLeft"), moved.x());
        QCOMPARE(storedInt("Position", "ExtendedTop"), moved.y());
        QCOMPARE(storedInt("Position", "SpecialTop"), kTop + 125 + 165 + 4);
        // The doubles go in again before the second window, as init does before the first.
        installDoubles();
        start();
        QCOMPARE(extended()->pos(), moved);
    }

    // The box is 16 x 15. A release counts at (15, 14), its last column and row, but not at column
    // 0, at row 0, or one step right of the box.
    void theCloseBoxHidesOnlyWhenReleasedOnIt_data() {
        QTest::addColumn<QPoint>("release");
        QTest::addColumn<bool>("hidden");
        QTest::newRow("inside") << QPoint(8, 7) << true;
        QTest::newRow("last column and row") << QPoint(15, 14) << true;
        QTest::newRow("left column") << QPoint(0, 7) << false;
        QTest::newRow("top row") << QPoint(8, 0) << false;
        QTest::newRow("right of it") << QPoint(16, 7) << false;
        QTest::newRow("below it, over the buttons") << QPoint(8, 30) << false;
        QTest::newRow("far off") << QPoint(-200, 100) << false;
    }

    void theCloseBoxHidesOnlyWhenReleasedOnIt() {
        QFETCH(QPoint, release);
        QFETCH(bool, hidden);
        TSettingsStore(SettingsKeyPath()).WriteBool("Settings", "DisplaySpecialToolBar", true);
        start();
        QWidget* up = special()->XUp();
        const QPoint at = special()->pos();
        // XUp is the 16 x 15 up picture. XDown, 18 x 15, shows while the button is held and is
        // hidden otherwise.
        QCOMPARE(up->size(), QSize(16, 15));
        QCOMPARE(special()->XDown()->size(), QSize(18, 15));
        QVERIFY(special()->XDown()->isHidden());
        QTest::mousePress(up, Qt::LeftButton, {}, QPoint(8, 7));
        QVERIFY(special()->XDown()->isVisible()); // the pressed look
        // Moving off the box with the button down neither drags nor closes.
        QTest::mouseMove(up, release);
        QCOMPARE(special()->pos(), at);
        // Only the release decides: on the box the palette hides, elsewhere it stays. Either way
        // it has not moved and the pressed look is gone.
        QTest::mouseRelease(up, Qt::LeftButton, {}, release);
        QVERIFY(special()->XDown()->isHidden());
        QCOMPARE(special()->isHidden(), hidden);
        QCOMPARE(special()->pos(), at);
    }

    void thePalettesGreyWhileTheProgramIsInactive() {
        TSettingsStore(SettingsKeyPath()).WriteBool("Settings", "DisplayForeignToolBar", true);
        start();
        // The document gives a button click somewhere to insert.
        TMDIChild* doc = newDocument();
        QWidget* strip = extended()->CaptionPanel();
        const QPoint inStrip(strip->width() - 20, 1); // clear of the title and the close box
        QCOMPARE(pixelOf(strip, inStrip),
                 strip->palette().color(QPalette::Active, QPalette::Highlight).rgb());
        // Emitting the application-state signal is enough to disable the palettes and repaint the
        // strip in the Dark colour.
        emit qApp->applicationStateChanged(Qt::ApplicationInactive);
        QVERIFY(!extended()->isEnabled());
        QCOMPARE(pixelOf(strip, inStrip),
                 strip->palette().color(QPalette::Active, QPalette::Dark).rgb());
        // The click on a disabled button is the case that must insert nothing.
        charButton(extended(), 233)->click(); // a disabled button does nothing
        QCOMPARE(textOf(doc), std::string());
        emit qApp->applicationStateChanged(Qt::ApplicationActive);
        QVERIFY(extended()->isEnabled());
        QCOMPARE(pixelOf(strip, inStrip),
                 strip->palette().color(QPalette::Active, QPalette::Highlight).rgb());
        charButton(extended(), 233)->click();
        // With default settings, the button for 233 inserts its entity, as the table below lists.
        QCOMPARE(textOf(doc), std::string("&eacute;"));
    }

    void theCloseBoxFollowsTheDesktopColours() {
        // CloseBoxImage draws the box in fixed colours, and RecolorCloseBox replaces them with the
        // colours it is given.
        const QImage drawn = CloseBoxImage(false);
        const QImage shown = RecolorCloseBox(drawn, Qt::red, Qt::green);
        int face = 0, caption = 0;
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x) {
                const QColor was = drawn.pixelColor(x, y), is = shown.pixelColor(x, y);
                // Pixels in the drawn face colour take the first colour and pixels in the drawn
                // caption colour take the second. All others stay as drawn.
                if (was == QColor(0xC0, 0xC0, 0xC0)) {
                    QCOMPARE(is, QColor(Qt::red));
                    ++face;
                } else if (was == QColor(0, 0, 0x80)) {
                    QCOMPARE(is, QColor(Qt::green));
                    ++caption;
                } else {
                    QCOMPARE(is, was);
                }
            }
        // The minimum counts make the test fail if the drawing stops containing either colour.
        QVERIFY(face > 50);
        QVERIFY(caption > 20);
    }

    // On a dark desktop the cross takes the button text's colour; the bevel keeps its black.
    void theCloseBoxCrossStaysVisibleOnADarkFace_data() {
        QTest::addColumn<bool>("pressed");
        QTest::newRow("up") << false;
        QTest::newRow("down") << true;
    }
    void theCloseBoxCrossStaysVisibleOnADarkFace() {
        QFETCH(bool, pressed);
        const QImage drawn = CloseBoxImage(pressed);
        // The fourth colour is the button text colour, here white on a dark grey face.
        const QImage shown = RecolorCloseBox(drawn, Qt::darkGray, Qt::blue, Qt::white);
        int cross = 0, bevel = 0;
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x) {
                // Only pixels drawn black are examined. Those in the cross must turn white, and
                // those in the bevel must stay black.
                if (drawn.pixelColor(x, y) != QColor(Qt::black)) continue;
                if (shown.pixelColor(x, y) == QColor(Qt::white))
                    ++cross;
                else if (shown.pixelColor(x, y) == QColor(Qt::black))
                    ++bevel;
            }
        QCOMPARE(cross, 22); // two strokes, two pixels thick and six long, meeting in two
        // The bevel count goes into the failure message.
        QVERIFY2(bevel >= 20, qPrintable(QString::number(bevel)));

        // The same check on a real palette, under an application palette with a dark face and
        // light button text.
        QPalette dark(QColor(0x35, 0x35, 0x35));
        dark.setColor(QPalette::ButtonText, QColor(0xEE, 0xEE, 0xEE));
        QApplication::setPalette(dark);
        start();
        QWidget* up = special()->XUp();
        const QImage seen = up->grab().toImage();
        // The default palette is put back before any comparison, so a failing check, which returns
        // at once, cannot leave later tests dark.
        QApplication::setPalette(QPalette());
        int light = 0;
        for (int y = 0; y < seen.height(); ++y)
            for (int x = 0; x < seen.width(); ++x)
                light += seen.pixelColor(x, y) == QColor(0xEE, 0xEE, 0xEE);
        // Exactly the 22 cross pixels are painted in the button text colour.
        QCOMPARE(light, 22);
    }

    // The rows cover both palettes. Where the entity column equals the UTF-8 column (160 and 215),
    // the character has no entity and is inserted as itself.
    void buttonsInsertTheirCharacter_data() {
        QTest::addColumn<int>("code");
        QTest::addColumn<std::string>("entity");
        QTest::addColumn<std::string>("utf8");
        QTest::addColumn<std::string>("cp1252");
        // clang-format off
        QTest::newRow("160") << 160 << std::string("\xC2\xA0")  << std::string("\xC2\xA0") << std::string("\xA0");
        QTest::newRow("169") << 169 << std::string("&copy;")    << std::string("\xC2\xA9") << std::string("\xA9");
        QTest::newRow("174") << 174 << std::string("&reg;")     << std::string("\xC2\xAE") << std::string("\xAE");
        QTest::newRow("176") << 176 << std::string("&#176;")    << std::string("\xC2\xB0") << std::string("\xB0");
        QTest::newRow("191") << 191 << std::string("&#191;")    << std::string("\xC2\xBF") << std::string("\xBF");
        QTest::newRow("192") << 192 << std::string("&Agrave;")  << std::string("\xC3\x80") << std::string("\xC0");
        QTest::newRow("198") << 198 << std::string("&AElig;")   << std::string("\xC3\x86") << std::string("\xC6");
        QTest::newRow("215") << 215 << std::string("\xC3\x97")  << std::string("\xC3\x97") << std::string("\xD7");
        QTest::newRow("223") << 223 << std::string("&szlig;")   << std::string("\xC3\x9F") << std::string("\xDF");
        QTest::newRow("233") << 233 << std::string("&eacute;")  << std::string("\xC3\xA9") << std::string("\xE9");
        QTest::newRow("247") << 247 << std::string("&#247;")    << std::string("\xC3\xB7") << std::string("\xF7");
        QTest::newRow("255") << 255 << std::string("&yuml;")    << std::string("\xC3\xBF") << std::string("\xFF");
        // clang-format on
    }

    void buttonsInsertTheirCharacter() {
        QFETCH(int, code);
        QFETCH(std::string, entity);
        QFETCH(std::string, utf8);
        QFETCH(std::string, cp1252);
        // Tag case lowers tag names only: an entity keeps its case.
        TSettingsStore(SettingsKeyPath()).WriteBool("Settings", "LowerCaseTags", true);
        start();
        // Codes below 192 are on the Special palette; 192 and above are on the Extended one.
        TFloatingForm* palette = code < 192 ? special() : extended();
        // Each encoding is tried with each UseActualCharacters value, making four fresh documents
        // per row.
        for (const char* encoding : {"UTF-8", "Windows-1252"}) {
            TSettingsStore(SettingsKeyPath()).WriteString("Settings", "DefaultEncoding", encoding);
            const bool utf = QLatin1String(encoding) == QLatin1String("UTF-8");
            for (const bool actual : {false, true}) {
                UseActualCharacters = actual;
                // The document takes its encoding from DefaultEncoding when it is made, so the
                // setting is written before the documents for that encoding.
                TMDIChild* doc = newDocument("<B>");
                QCOMPARE(doc->Encoding(),
                         utf ? qed::TQedEncoding::Utf8 : qed::TQedEncoding::Windows1252);
                // The single-byte form of a character without entity, in that encoding.
                std::string expected = actual ? (utf ? utf8 : cp1252) : entity;
                // Worked example: code 160 in Windows-1252 with UseActualCharacters off expects
                // the entity column, which equals utf8, so it becomes the single cp1252 byte. Code
                // 233 in the same case stays "&eacute;".
                if (!utf && expected == utf8) expected = cp1252;
                charButton(palette, code)->click();
                // The "<B>" typed earlier is left as it was, and the clicked button becomes the
                // last markup control.
                QCOMPARE(textOf(doc), "<B>" + expected);
                QCOMPARE(form_->LastMarkupControl(), charButton(palette, code));
                // Repeat Last Markup inserts it again.
                doc->Action("RepeatLastMarkup1")->trigger();
                QCOMPARE(textOf(doc), "<B>" + expected + expected);
            }
        }
    }

    // Without a document, a click inserts nowhere, creates no document and leaves
    // LastMarkupControl at nullptr.
    void withoutADocumentButtonsDoNothing() {
        start();
        // Cleared first, so that a null value afterwards shows the click did not set it.
        form_->SetLastMarkupControl(nullptr);
        charButton(extended(), 233)->click();
        QCOMPARE(form_->LastMarkupControl(), nullptr);
        QVERIFY(form_->Documents().isEmpty());
    }
};

QTEST_MAIN(PalettesTest)
#include "PalettesTest.moc"
