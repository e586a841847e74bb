// The engine's Qt side: the stored controllers, the timer pool on the event loop and the
// desktop's fixed-pitch fonts.

#include "app/StoredControllers.h"
#include "editor/FixedFont.h"
#include "editor/qt/QtFontSource.h"

#include <QtTest>

using namespace qed;

// Each test checks one piece on its own: a controller built from stored tables, its timer pool
// driven by the Qt event loop, and the fixed-pitch font list read from the desktop.
class EngineQtSideTest : public QObject {
    Q_OBJECT
private slots:
    // In the child controller, Ctrl+Q translates at once to command 256, with no second key
    // awaited. Compare the main controller below, where the same chord only opens a two-key
    // sequence.
    void documentControllerMapsCtrlQToTheFirstUserCommand() {
        auto c = quillant::MakeStoredController(quillant::kChildControllerTables);
        TQedCommandProcessor& p = c->EntryCommands;
        // Three tables are read from the stored text. Only Default is active, so its 65 records
        // and Grid's 38 are counted whether or not their table is active.
        QCOMPARE(p.TableCount(), 3);
        QVERIFY(p.Table("Default").Active && !p.Table("WordStar").Active);
        QCOMPARE(p.Table("Default").Records().size(), std::size_t(65));
        QCOMPARE(p.Table("Grid").Records().size(), std::size_t(38));
        QCOMPARE(p.Translate('Q', ssCtrl), TQedCommand(256));
        QCOMPARE(p.Translate(VK_LEFT, 0), TQedCommand(ccLeft));
    }

    // Each pass sends Ctrl+Q, which yields ccWaitSecond, and then a letter. The letter at index i
    // maps to 256 + i, so 'C' (i = 2) gives 258. Odd indexes keep Ctrl held, which shows the
    // second key is matched with or without it.
    void mainControllerMapsCtrlQLettersToQuickKeyCommands() {
        auto c = quillant::MakeStoredController(quillant::kMainControllerTables);
        TQedCommandProcessor& p = c->EntryCommands;
        for (int letter = 0; letter < 26; ++letter) {
            QCOMPARE(p.Translate('Q', ssCtrl), ccWaitSecond);
            // Every other letter with Ctrl still held.
            QCOMPARE(p.Translate(TQedKey('A' + letter), letter % 2 ? ssCtrl : 0u),
                     TQedCommand(256 + letter));
        }
        // After Ctrl+Q, Shift+B is swallowed rather than mapped. The following Ctrl+Z still
        // translates to ccUndo, so the pending two-key state is cleared by the swallowed key.
        QCOMPARE(p.Translate('Q', ssCtrl), ccWaitSecond);
        QCOMPARE(p.Translate('B', ssShift), ccSwallowed);
        QCOMPARE(p.Translate('Z', ssCtrl), TQedCommand(ccUndo));
        // The stored form read back is the one written.
        QCOMPARE(TableListToText(c->TableList()), std::string(quillant::kMainControllerTables));
    }

    // The one-shot timer (third argument true) fires once and leaves the pool. The repeating one
    // ticks every 60 ms for as long as the event loop runs. QTRY waits up to 2000 ms for three
    // ticks, after which one timer remains.
    void timerPoolFiresOnTheEventLoop() {
        auto c = quillant::MakeStoredController(quillant::kChildControllerTables);
        int oneShot = 0, repeating = 0;
        c->Timers().Add(
            60, [&](int, std::uint32_t) { ++oneShot; }, true);
        c->Timers().Add(60, [&](int, std::uint32_t) { ++repeating; });
        QTRY_VERIFY_WITH_TIMEOUT(repeating >= 3, 2000);
        QCOMPARE(oneShot, 1);
        QCOMPARE(c->Timers().Count(), 1);
    }

    // LoadFixedFontList has to run before any lookup so the list holds the desktop's fixed-pitch
    // fonts. A font given a name outside the list, here a proportional face, falls back to
    // "Courier New".
    void desktopFontsDecideWhatCountsAsFixedPitch() {
        qedqt::LoadFixedFontList();
        QVERIFY(!TQedFixedFontList::Names().empty());
        QVERIFY(TQedFixedFontList::Contains("Liberation Mono"));
        QVERIFY(TQedFixedFontList::Contains("Courier New"));
        QVERIFY(TQedFixedFontList::Contains("Fixedsys"));
        QVERIFY(!TQedFixedFontList::Contains("Liberation Sans"));
        TQedFixedFont font;
        font.SetName("Liberation Serif");
        QCOMPARE(font.Name(), std::string("Courier New"));
    }
};

QTEST_MAIN(EngineQtSideTest)
#include "EngineQtSideTest.moc"
