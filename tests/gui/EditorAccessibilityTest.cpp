// The editor as a screen reader and a desktop user meet it: its text, caret and selection
// through Qt's accessibility interface with the events that report changes, and the mouse
// conveniences (Ctrl+wheel zoom, the menu click).

#include "app/StoredControllers.h"
#include "editor/qt/QedEditorWidget.h"

#include <QAccessible>
#include <QVBoxLayout>
#include <QtTest>
#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

using namespace qed;

namespace {

// Every accessibility event, as type, position and text.
struct Heard {
    // Event types that listen does not unpack keep type, position -1 and a null text.
    QAccessible::Event type;
    int position;
    QString text;
};
// Shared by the handler and heardOf; it is cleared in init and again mid-test, so events from
// setup cannot satisfy a check.
QList<Heard> heard;

void listen(QAccessibleEvent* e) {
    Heard h{e->type(), -1, {}};
    if (e->type() == QAccessible::TextInserted) {
        auto* t = static_cast<QAccessibleTextInsertEvent*>(e);
        h = {e->type(), t->changePosition(), t->textInserted()};
    } else if (e->type() == QAccessible::TextRemoved) {
        auto* t = static_cast<QAccessibleTextRemoveEvent*>(e);
        h = {e->type(), t->changePosition(), t->textRemoved()};
    } else if (e->type() == QAccessible::TextUpdated) {
        auto* t = static_cast<QAccessibleTextUpdateEvent*>(e);
        // An update is stored as removed|inserted, so one string checks both halves.
        h = {e->type(), t->changePosition(), t->textRemoved() + u'|' + t->textInserted()};
    } else if (e->type() == QAccessible::TextCaretMoved) {
        h.position = static_cast<QAccessibleTextCursorEvent*>(e)->cursorPosition();
    } else if (e->type() == QAccessible::TextSelectionChanged) {
        auto* t = static_cast<QAccessibleTextSelectionEvent*>(e);
        // The selection's end is kept as text so that every event fits the one Heard shape.
        h = {e->type(), t->selectionStart(), QString::number(t->selectionEnd())};
    }
    heard << h;
}

// The default null text matches any text; an empty but non-null QString matches only an empty
// text.
bool heardOf(QAccessible::Event type, int position, const QString& text = {}) {
    for (const Heard& h : heard)
        if (h.type == type && h.position == position && (text.isNull() || h.text == text))
            return true;
    return false;
}

} // namespace

class EditorAccessibilityTest : public QObject {
    Q_OBJECT

    struct Rig {
        // window owns the layout and, through it, the editor, so editor is a raw pointer that is
        // valid while window lives.
        QWidget window;
        qedqt::QedEditorWidget* editor;
        std::unique_ptr<TQedController> controller =
            quillant::MakeStoredController(quillant::kChildControllerTables);
        // The encoding is set before any text goes in, so later inserted bytes are read in it; the
        // window must be active and the editor focused for key clicks to reach it.
        explicit Rig(TQedEncoding encoding = TQedEncoding::Utf8) {
            auto* layout = new QVBoxLayout(&window);
            editor = new qedqt::QedEditorWidget(std::make_unique<TQedCustomEditor>());
            layout->addWidget(editor);
            editor->Logic().Store().SetEncoding(encoding);
            editor->Logic().SetController(controller.get());
            window.setWindowTitle(QStringLiteral("page.htm"));
            window.resize(500, 300);
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            window.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&window));
            editor->setFocus();
            QCoreApplication::processEvents();
        }
        TQedCustomEditor& ed() { return editor->Logic(); }
        // The interface is queried again on every call; text() assumes the query returned one.
        QAccessibleInterface* iface() { return QAccessible::queryAccessibleInterface(editor); }
        QAccessibleTextInterface* text() { return iface()->textInterface(); }
        // Running the loop twice also handles work that was posted while the first pass ran, so
        // deferred reports have been sent before a check.
        void settle() {
            QCoreApplication::processEvents();
            QCoreApplication::processEvents();
        }
    };

private slots:
    void initTestCase() {
        // As when a screen reader starts: the platform's accessibility turns active, and the
        // events go to this test instead of the desktop's bridge.
        QPlatformAccessibility* platform =
            QGuiApplicationPrivate::platformIntegration()->accessibility();
        QVERIFY(platform);
        // Turning the platform's accessibility active makes QAccessible::isActive() true, so
        // widgets start sending events.
        platform->setActive(true);
        QVERIFY(QAccessible::isActive());
        // The installed handler replaces the default one, so listen receives every event.
        QAccessible::installUpdateHandler(listen);
    }
    void init() { heard.clear(); }

    void theEditorIsANamedTextWithTheDocumentsCharacters() {
        Rig rig;
        // The literal is split in two because a hex escape takes every following hex digit:
        // without the split, the e would join the preceding escape.
        rig.ed().InsertString("Gr\xc3\xbc\xc3\x9f"
                              "e \xf0\x9d\x84\x9e!\r\n<b>x</b>");
        rig.settle();
        QAccessibleInterface* a = rig.iface();
        QVERIFY(a);
        QCOMPARE(a->role(), QAccessible::EditableText);
        QCOMPARE(a->text(QAccessible::Name), QStringLiteral("page.htm"));
        QVERIFY(a->state().multiLine && a->state().editable && a->state().focusable);
        QAccessibleTextInterface* t = rig.text();
        QVERIFY(t);
        const QString whole = QStringLiteral("Grüße \U0001D11E!\n<b>x</b>");
        // Offsets count UTF-16 units: the character outside the basic plane counts as two, so the
        // count equals whole.size(), and text(6, 9) is that character plus "!".
        QCOMPARE(t->characterCount(), int(whole.size()));
        QCOMPARE(t->text(0, t->characterCount()), whole);
        QCOMPARE(t->text(6, 9), QStringLiteral("\U0001D11E!"));
        int start = -1, end = -1;
        QCOMPARE(t->textAtOffset(12, QAccessible::LineBoundary, &start, &end),
                 QStringLiteral("<b>x</b>"));
        // The first line is nine units and the line break one more, so the second line starts at
        // 10; the CR LF pair is reported as a single "\n".
        QCOMPARE(start, 10);
        QCOMPARE(t->cursorPosition(), int(whole.size())); // after what was inserted
    }

    void aWindows1252DocumentReadsAsItsCharacters() {
        Rig rig(TQedEncoding::Windows1252);
        rig.ed().InsertString("caf\xe9 \x80 5");
        rig.settle();
        QCOMPARE(rig.text()->text(0, -1), QStringLiteral("café € 5"));
        // The line is eight bytes, and with one character per byte the caret after it is at offset
        // 8.
        QCOMPARE(rig.text()->cursorPosition(), 8);
    }

    void keysAndEditsAreReported() {
        Rig rig;
        rig.ed().InsertString("abc\r\ndef");
        rig.settle();
        // Editor positions are 1-based lines and columns, while accessibility offsets are 0-based,
        // so End on "abc" gives offset 3.
        rig.ed().SetCaretPosition(1, 1);
        rig.settle();
        heard.clear();

        QTest::keyClick(rig.editor, Qt::Key_End);
        rig.settle();
        QCOMPARE(rig.text()->cursorPosition(), 3);
        QVERIFY(heardOf(QAccessible::TextCaretMoved, 3));

        QTest::keyClick(rig.editor, Qt::Key_X);
        // Both keys are sent without a settle between them, so they fall in the same loop turn.
        QKeyEvent accented(QEvent::KeyPress, Qt::Key_Eacute, Qt::NoModifier, QStringLiteral("é"));
        QCoreApplication::sendEvent(rig.editor, &accented);
        rig.settle();
        // Keys typed in one turn of the event loop are told as one insertion.
        QVERIFY(heardOf(QAccessible::TextInserted, 3, QStringLiteral("xé")));
        QCOMPARE(rig.text()->text(0, -1), QStringLiteral("abcxé\ndef"));

        QTest::keyClick(rig.editor, Qt::Key_Backspace);
        rig.settle();
        // The caret was after é at offset 5, so Backspace removes it at offset 4.
        QVERIFY(heardOf(QAccessible::TextRemoved, 4, QStringLiteral("é")));

        rig.ed().InsertString("\r\nnew");
        rig.settle();
        // The insertion is at the caret, still at offset 4, and its CR LF is reported as "\n".
        QVERIFY(heardOf(QAccessible::TextInserted, 4, QStringLiteral("\nnew")));
    }

    void theSelectionIsReadAndSet() {
        Rig rig;
        rig.ed().InsertString("one two\r\nthree");
        rig.ed().SetSelection(1, 5, 2, 3, true);
        rig.settle();
        int s = -1, e = -1;
        QCOMPARE(rig.text()->selectionCount(), 1);
        rig.text()->selection(0, &s, &e);
        QCOMPARE(std::pair(s, e), std::pair(4, 10));
        QVERIFY(heardOf(QAccessible::TextSelectionChanged, 4, QStringLiteral("10")));

        // A screen reader selecting "two": the editor selects it.
        rig.text()->setSelection(0, 4, 7);
        QCOMPARE(rig.ed().SelectionText(), std::string("two"));
        rig.text()->setCursorPosition(9);
        QVERIFY(!rig.ed().HasSelection());
        QCOMPARE(rig.ed().Caret(), (TQedDisplayPos{2, 2}));
    }

    void ctrlWheelZoomsTheEditorFont() {
        Rig rig;
        // Sizes are compared by absolute value below, so a sign on Size does not change the
        // counting.
        const int before = rig.ed().FixedFont().Size();
        const int lineHeight = rig.ed().LineHeight();
        auto wheel = [&](int delta, Qt::KeyboardModifiers mods) {
            const QPointF at(50, 20);
            // The y angle delta carries the wheel notches, 120 units each, and the event goes to
            // the viewport, where the editor takes wheel input.
            QWheelEvent e(at, rig.editor->viewport()->mapToGlobal(at), {}, {0, delta}, Qt::NoButton,
                          mods, Qt::NoScrollPhase, false);
            QCoreApplication::sendEvent(rig.editor->viewport(), &e);
        };
        wheel(120, Qt::ControlModifier);
        wheel(120, Qt::ControlModifier);
        QCOMPARE(std::abs(rig.ed().FixedFont().Size()), std::abs(before) + 2);
        QVERIFY(rig.ed().LineHeight() > lineHeight);
        wheel(60, Qt::ControlModifier); // half a notch waits for the other half
        QCOMPARE(std::abs(rig.ed().FixedFont().Size()), std::abs(before) + 2);
        wheel(60, Qt::ControlModifier);
        QCOMPARE(std::abs(rig.ed().FixedFont().Size()), std::abs(before) + 3);
        // -360 is three notches down, which undoes the three steps up and returns to the starting
        // size.
        wheel(-360, Qt::ControlModifier);
        QCOMPARE(rig.ed().FixedFont().Size(), before);
        wheel(-120, Qt::NoModifier); // a plain wheel still scrolls, and does not zoom
        QCOMPARE(rig.ed().FixedFont().Size(), before);
    }

    void aRightClickOutsideTheSelectionMovesTheCaretThere() {
        Rig rig;
        rig.ed().InsertString("first line\r\nsecond line\r\nthird line");
        rig.ed().SetSelection(1, 1, 1, 6, true); // "first"
        auto at = [&](int line, int col) {
            // A point one pixel inside the character cell and two below the line's top, counted
            // from the viewport's origin, so it assumes an unscrolled view.
            return QPoint(rig.ed().LeftMargin() + (col - 1) * rig.ed().CharWidth() + 1,
                          (line - 1) * rig.ed().LineHeight() + 2);
        };
        QTest::mouseClick(rig.editor->viewport(), Qt::RightButton, {}, at(1, 3));
        QCOMPARE(rig.ed().SelectionText(), std::string("first")); // inside: kept
        QTest::mouseClick(rig.editor->viewport(), Qt::RightButton, {}, at(2, 8));
        QVERIFY(!rig.ed().HasSelection());
        QCOMPARE(rig.ed().Caret(), (TQedDisplayPos{2, 8}));
    }
};

QTEST_MAIN(EditorAccessibilityTest)
#include "EditorAccessibilityTest.moc"
