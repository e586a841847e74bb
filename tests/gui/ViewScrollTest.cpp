// Scrolling moves the pixels that stay and paints only what comes into view: what the screen
// shows afterwards must be what a whole repaint draws. Edits that leave the scroll bars as they
// were must not repaint them.

#include "app/StoredControllers.h"
#include "editor/HtmlEditor.h"
#include "editor/qt/QedEditorWidget.h"

#include <QScreen>
#include <QScrollBar>
#include <QtTest>

using namespace qed;

namespace {

// Counts the paints a widget receives.
class PaintCounter : public QObject {
public:
    // Shared by every object the filter is installed on, so the second test's count covers both
    // scroll bars together.
    int paints = 0;
    // Returns false so each paint still reaches the watched widget; the filter only counts and
    // never blocks.
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) ++paints;
        return false;
    }
};

} // namespace

// Each test builds its own Rig, so no window, controller or text carries over from one data row or
// test to the next.
class ViewScrollTest : public QObject {
    Q_OBJECT

    struct Rig {
        // Non-owning pointer to owner's widget, set in the constructor; the tests use it for keys,
        // focus and grabs.
        qedqt::QedEditorWidget* editor;
        // Declared before owner, so owner's widget is destroyed first and never outlives the
        // controller it was handed through SetController.
        std::unique_ptr<TQedController> controller =
            quillant::MakeStoredController(quillant::kChildControllerTables);
        std::unique_ptr<qedqt::QedEditorWidget> owner;
        // The logic gets its colours and encoding before the widget takes it over; the window is
        // then shown, made active, focused and settled, so setup paints are done before any key.
        explicit Rig(TQedEncoding encoding) {
            auto logic = std::make_unique<TQedHtmlEditor>();
            logic->SetColors(clBlack, clNavy, clRed, clGreen);
            logic->Store().SetEncoding(encoding);
            owner = std::make_unique<qedqt::QedEditorWidget>(std::move(logic));
            editor = owner.get();
            editor->Logic().SetController(controller.get());
            // Fixed at 300 by 200 so the long repeated lines and forty rows don't fit, which is
            // what makes the keys scroll.
            editor->resize(300, 200);
            editor->show();
            // Focus is needed for the caret to be drawn; the scroll test checks hasFocus before
            // sending its keys.
            QApplication::setActiveWindow(editor);
            editor->setFocus();
            settle();
        }
        TQedCustomEditor& ed() { return editor->Logic(); }
        // Each round runs queued events, then sends an update request synchronously so pending
        // paints happen now rather than on the event loop's schedule; three rounds also handle
        // events posted while the previous round ran.
        void settle() {
            for (int i = 0; i < 3; ++i) {
                QCoreApplication::processEvents();
                QEvent paintNow(QEvent::UpdateRequest);
                QCoreApplication::sendEvent(editor, &paintNow);
            }
        }
        // What the window shows: the pixels kept between paints.
        QImage shown() {
            settle();
            // Grabs the window's pixels from the screen instead of rendering afresh, so anything a
            // scroll copied or left behind shows up.
            return editor->screen()->grabWindow(editor->winId()).toImage();
        }
        // Marks the whole viewport dirty before grabbing, giving the full-repaint reference that
        // shown() must equal.
        QImage repainted() {
            editor->viewport()->update();
            return shown();
        }
    };

private slots:
    // Each row gives the encoding, one markup paragraph that the test repeats into forty lines,
    // and a key script read one character at a time.
    void scrolledViewMatchesAWholeRepaint_data() {
        QTest::addColumn<bool>("utf8");
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("keys"); // > types the text; R, L, D, U, E, H: keys
        // Typing past the right edge: one column a key.
        QTest::newRow("typing right")
            << false << QByteArray("<P CLASS=\"a\">&amp; text") << QString(">") + QString(40, 'x');
        // Rows with non-ASCII bytes set utf8 so the store takes them as UTF-8; each 'w' sends the
        // text-only key event built under case 'w'.
        QTest::newRow("wide characters") << true
                                         << QByteArray("<B>\xe6\xbc\xa2\xe5\xad\x97 "
                                                       "caf\xc3\xa9</B>")
                                         << QString(">") + QString(40, 'w');
        QTest::newRow("arrows right and back")
            << false
            << QByteArray("<A HREF=\"x\">a long line of plain text and more and more "
                          "and more words, then &lt; an entity</A> end")
            << QString(70, 'R') + QString(30, 'L');
        // Forty-five steps right, then twenty-one back, so the view scrolls both ways across the
        // multibyte text.
        QTest::newRow("wide characters cut by the edges")
            << true
            << QByteArray("<B>\xe6\xbc\xa2\xe5\xad\x97\xe6\xbc\xa2\xe5\xad\x97 a\xe6\xbc\xa2"
                          "\xe5\xad\x97\xe6\xbc\xa2 \xe5\xad\x97\xe6\xbc\xa2\xe5\xad\x97</B>")
            << QString(45, 'R') + QString(21, 'L');
        // Glyphs whose edges reach into the next cell, on both sides of the strip a scroll
        // paints and at the view's left edge.
        const QByteArray reaching("<P>jj//\\\\__yy@@%%&&QQmmWWVV ffgg{{}}||pp jVy/W_m</P>");
        QTest::newRow("glyphs reaching into the next cell, typing right")
            << false << reaching << QString(">") + QString("j/\\_y@%&Qm{}|gpfV").repeated(3);
        QTest::newRow("glyphs reaching into the next cell, arrows right and back")
            << false << reaching << QString(70, 'R') + QString(40, 'L');
        // Short lines among long ones: rows whose text ends left of the view stay as they are.
        const QByteArray mixed("<P>a</P>\r\n<B>a long line of plain text and more words</B>");
        QTest::newRow("mixed lengths, typing right")
            << false << mixed << QString(">") + QString(40, 'x');
        QTest::newRow("mixed lengths, arrows right and back")
            << true << mixed << QString(70, 'R') + QString(40, 'L');
        QTest::newRow("down past the bottom and up")
            << false << QByteArray("<P>line</P> &amp; more") << QString(30, 'D') + "UUUUEH";
        // Lines that wait to be painted when the view moves up.
        QTest::newRow("enter at the bottom")
            << false << QByteArray("<P>line</P> &amp; more") << QString(30, 'D') + "NNNNN";
    }

    void scrolledViewMatchesAWholeRepaint() {
        QFETCH(bool, utf8);
        QFETCH(QByteArray, text);
        QFETCH(QString, keys);
        // Windows-1252 unless the row asks for UTF-8; the encoding is fixed in the Rig before any
        // text goes in.
        Rig r(utf8 ? TQedEncoding::Utf8 : TQedEncoding::Windows1252);
        std::string all;
        // Each line is the row's text, its index, then the text again, so no two lines are alike
        // and every line runs wider than the view.
        for (int i = 0; i < 40; ++i)
            all += text.toStdString() + " " + std::to_string(i) + " " + text.toStdString() + "\r\n";
        r.ed().InsertString(all);
        r.ed().SetMarkerAt(1, 3, 1);
        r.ed().SetCaretPosition(2, 30);
        r.settle();
        QVERIFY(r.editor->hasFocus()); // the caret is drawn into the pixels that move
        // Counts the keys after which the top line or horizontal offset changed; a key that
        // scrolls by several steps still counts once.
        int scrolls = 0;
        for (const QChar k : keys) {
            const std::int32_t top = r.ed().TopLine(), left = r.ed().HorzOffset();
            switch (k.unicode()) {
            case '>':
                // '>' only marks where typing starts, so it skips both the settle and the scroll
                // check below.
                continue;
            case 'R':
                QTest::keyClick(r.editor, Qt::Key_Right);
                break;
            case 'L':
                QTest::keyClick(r.editor, Qt::Key_Left);
                break;
            case 'D':
                QTest::keyClick(r.editor, Qt::Key_Down);
                break;
            case 'U':
                // 'U' is PageUp, not a single line up.
                QTest::keyClick(r.editor, Qt::Key_PageUp);
                break;
            case 'E':
                QTest::keyClick(r.editor, Qt::Key_End);
                break;
            case 'H':
                QTest::keyClick(r.editor, Qt::Key_Home);
                break;
            case 'N':
                QTest::keyClick(r.editor, Qt::Key_Return);
                break;
            case 'w': {
                // Key code 0 with text only, sent straight to the widget, so it takes the text
                // path and not any key binding.
                QKeyEvent wide(QEvent::KeyPress, 0, Qt::NoModifier, QStringLiteral(u"\u6f22"));
                QCoreApplication::sendEvent(r.editor, &wide);
                break;
            }
            default:
                // Any other character, including the letters after '>', is typed as itself.
                QTest::keyClicks(r.editor, QString(k));
            }
            r.settle();
            scrolls += top != r.ed().TopLine() || left != r.ed().HorzOffset();
        }
        // At least three scrolls are required, so a row can't pass on full repaints alone without
        // exercising the scroll path.
        QVERIFY2(scrolls >= 3, "the keys scroll the view");
        const QImage shown = r.shown();
        // Rules out an empty or wrongly sized grab, which would make the comparison meaningless.
        QCOMPARE(shown.size(), r.editor->size());
        // repainted() is grabbed after shown(), so any difference is pixels that the scrolls
        // copied or painted wrongly.
        QCOMPARE(shown, r.repainted());
    }

    void editsThatLeaveTheBarsAloneDoNotRepaintThem() {
        Rig r(TQedEncoding::Windows1252);
        std::string all;
        // Two hundred lines make the vertical bar appear, which the check below requires.
        for (int i = 0; i < 200; ++i)
            all += "<P>a line of text to make the bars show</P>\r\n";
        r.ed().InsertString(all);
        // Column 5 falls just after "<P>a", so the four keys insert there and the paragraph then
        // begins "<P>aabcd".
        r.ed().SetCaretPosition(100, 5);
        r.settle();
        QVERIFY(r.editor->verticalScrollBar()->isVisible());
        // Installed only after setup has settled, so the paints from showing the window are not
        // counted.
        PaintCounter bars;
        r.editor->verticalScrollBar()->installEventFilter(&bars);
        r.editor->horizontalScrollBar()->installEventFilter(&bars);
        // Each key is settled on its own, so its repaint is flushed before the next edit.
        for (const char* s : {"a", "b", "c", "d"}) {
            QTest::keyClicks(r.editor, s);
            r.settle();
        }
        QCOMPARE(r.ed().GetPara(100).substr(0, 8), std::string("<P>aabcd"));
        // Zero paints on both bars: typing within one line changes neither bar's range nor its
        // position.
        QCOMPARE(bars.paints, 0);
    }
};

// QTEST_MAIN supplies main with a QApplication and runs each private slot; the moc include
// provides the meta-object code that Q_OBJECT needs in a .cpp file.
QTEST_MAIN(ViewScrollTest)
#include "ViewScrollTest.moc"
