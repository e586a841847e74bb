// The editor widget driven as a user drives it: keys, mouse and the clipboard, offscreen.

#include "app/StoredControllers.h"
#include "editor/qt/QedEditorWidget.h"

#include <QClipboard>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QtTest>

using namespace qed;

// Each private slot below runs as one test case, and each builds its own Rig, so no text, focus or
// clipboard-independent editor state carries from one case into the next.
class EditorWidgetTest : public QObject {
    Q_OBJECT

    struct Rig {
        // The layout made in the constructor is parented to this window, so the editor and the
        // line edit it holds are owned by the window.
        QWidget window;
        qedqt::QedEditorWidget* editor;
        // A second focusable widget placed after the editor, so a Tab the editor does not want has
        // somewhere to move the focus to.
        QLineEdit* other;
        // The editor is handed only a raw pointer to this controller, so the Rig keeps it alive;
        // tests reach its command tables through it.
        std::unique_ptr<TQedController> controller =
            quillant::MakeStoredController(quillant::kChildControllerTables);
        Rig() {
            auto* layout = new QVBoxLayout(&window);
            editor = new qedqt::QedEditorWidget(std::make_unique<TQedCustomEditor>());
            other = new QLineEdit;
            layout->addWidget(editor);
            layout->addWidget(other);
            editor->Logic().SetController(controller.get());
            window.resize(400, 300);
            window.show();
            // Key clicks, mouse events and grabs need an exposed window; on failure QVERIFY
            // records the failure and returns from the constructor early.
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            editor->setFocus();
            // Lets the focus change take effect before the first key event is sent.
            QCoreApplication::processEvents();
        }
        TQedCustomEditor& ed() { return editor->Logic(); }
        QWidget* vp() { return editor->viewport(); }
        // Joins paragraphs 1 to ParaCount with a single '\n', whatever line end the store holds;
        // paragraphs "hello" and "" give "hello\n". SelectionText, by contrast, keeps the stored
        // "\r\n".
        std::string text() {
            std::string out;
            for (std::int32_t p = 1; p <= ed().ParaCount(); ++p) {
                if (p > 1) out += '\n';
                out += ed().GetPara(p);
            }
            return out;
        }
        // With CharWidth 8, LineHeight 16, LeftMargin 20 and TopLine 1, cell(2, 3) is (20 + 16 +
        // 2, 16 + 8) = (38, 24): x lies a quarter into the character, y halfway down the row.
        QPoint cell(int line, int col) { // the middle of a character cell
            const int cw = ed().CharWidth(), lh = ed().LineHeight();
            return QPoint(ed().LeftMargin() + (col - 1) * cw + cw / 4,
                          (line - ed().TopLine()) * lh + lh / 2);
        }
    };

private slots:
    void aLetterAndItsCombiningMarkLookLikeTheComposedLetter() {
        // "e" + U+0301 and the ready-made U+00E9, each in a UTF-8 text of its own.
        auto rowImage = [](const std::string& bytes) {
            Rig r;
            r.ed().Store().SetEncoding(TQedEncoding::Utf8);
            r.ed().InsertString(bytes);
            r.ed().SetCaretPosition(2, 1); // the caret out of the row
            r.editor->viewport()->repaint();
            // Only the first row, 200 pixels wide, is compared, so both images cover the same
            // three characters and nothing below them.
            return r.editor->viewport()->grab().toImage().copy(0, 0, 200, r.ed().LineHeight());
        };
        const QImage combined = rowImage("xe\xCC\x81y\r\n");
        const QImage composed = rowImage("x\xC3\xA9y\r\n");
        QCOMPARE(combined, composed);
    }

    void typingInsertAndOverwrite() {
        Rig r;
        QTest::keyClicks(r.editor, "hello");
        QCOMPARE(r.text(), std::string("hello"));
        QTest::keyClick(r.editor, Qt::Key_Home);
        QTest::keyClick(r.editor, Qt::Key_Insert);
        // Insert toggles into overwrite mode.
        QVERIFY(!r.ed().InsertMode());
        QTest::keyClicks(r.editor, "J");
        // Overwrite replaces the 'h' under the caret instead of inserting before it.
        QCOMPARE(r.text(), std::string("Jello"));
        QTest::keyClick(r.editor, Qt::Key_End);
        // At the end of the line overwrite has nothing to replace, so the character is appended.
        QTest::keyClicks(r.editor, "!");
        QCOMPARE(r.text(), std::string("Jello!"));
        QTest::keyClick(r.editor, Qt::Key_Z, Qt::ControlModifier);
        QTest::keyClick(r.editor, Qt::Key_Z, Qt::ControlModifier);
        // Two undo steps: the first removes "!", the second restores the 'h'.
        QCOMPARE(r.text(), std::string("hello"));
        QTest::keyClick(r.editor, Qt::Key_Return); // overwrite mode: only moves to the end
        // Five characters put the caret in column 6, just past the end.
        QCOMPARE(r.ed().Caret(), (TQedDisplayPos{1, 6}));
        QTest::keyClick(r.editor, Qt::Key_Insert);
        // Back in insert mode, Return splits the paragraph, so text() shows a second, empty
        // paragraph.
        QTest::keyClick(r.editor, Qt::Key_Return);
        QCOMPARE(r.text(), std::string("hello\n"));
        QTest::keyClick(r.editor, Qt::Key_Backspace);
        QCOMPARE(r.text(), std::string("hello"));
    }

    void charactersOutsideTheCodePageBecomeReferences() {
        Rig r;
        for (const char* utf8 : {"\xe2\x82\xac", "\xc3\xa9", "\xe2\x86\x92"})
            QTest::sendKeyEvent(QTest::Click, r.editor, Qt::Key_unknown, QString::fromUtf8(utf8),
                                Qt::NoModifier);
        // The first two characters come back as single bytes of the store's code page; the arrow,
        // which that page lacks, is written as a decimal character reference.
        QCOMPARE(r.text(), std::string("\x80\xe9&#8594;"));
    }

    void nothingTypedAfterABackspaceIsLost() {
        Rig r;
        const QString e = QString::fromUtf8("\xc3\xa9");
        QTest::keyClicks(r.editor, "ab");
        QTest::sendKeyEvent(QTest::Click, r.editor, Qt::Key_Eacute, e, Qt::NoModifier);
        QTest::keyClick(r.editor, Qt::Key_Backspace);
        QTest::sendKeyEvent(QTest::Click, r.editor, Qt::Key_Eacute, e, Qt::NoModifier);
        // Backspace removed the first é and the second é took its place.
        QCOMPARE(r.text(), std::string("ab\xe9"));
        // An input method's commit, right after Backspace and after Backspace then Left.
        QTest::keyClick(r.editor, Qt::Key_Backspace);
        QInputMethodEvent commit;
        commit.setCommitString(e);
        QCoreApplication::sendEvent(r.editor, &commit);
        QTest::keyClick(r.editor, Qt::Key_Backspace);
        QTest::keyClick(r.editor, Qt::Key_Left);
        QCoreApplication::sendEvent(r.editor, &commit);
        // Trace: "abé", Backspace gives "ab", the commit gives "abé", Backspace gives "ab", Left
        // puts the caret between a and b, and the second commit gives "aéb".
        QCOMPARE(r.text(), std::string("a\xe9"
                                       "b"));
    }

    void shiftArrowsSelect() {
        Rig r;
        QTest::keyClicks(r.editor, "one two");
        QTest::keyClick(r.editor, Qt::Key_Home);
        QTest::keyClick(r.editor, Qt::Key_Right, Qt::ShiftModifier);
        QTest::keyClick(r.editor, Qt::Key_Right, Qt::ShiftModifier);
        // Ctrl+Shift+Right extends to the start of the next word, taking the space along, so the
        // selection is "one ".
        QTest::keyClick(r.editor, Qt::Key_Right, Qt::ShiftModifier | Qt::ControlModifier);
        QCOMPARE(r.ed().SelectionText(), std::string("one "));
        // Typing replaces the selection.
        QTest::keyClicks(r.editor, "1 ");
        QCOMPARE(r.text(), std::string("1 two"));
    }

    void doubleClickSelectsAWordAndTheMarginALine() {
        Rig r;
        r.ed().InsertString("<a href=\"x\">link</a>\r\nsecond line\r\nthird");
        // Column 5 of the first line falls inside "href"; the word stops at the space before it
        // and at the '='.
        QTest::mouseDClick(r.vp(), Qt::LeftButton, {}, r.cell(1, 5));
        QCOMPARE(r.ed().SelectionText(), std::string("href"));
        // x = 3 lies inside the left margin, where a click selects the whole row including its
        // "\r\n".
        QTest::mouseClick(r.vp(), Qt::LeftButton, {}, QPoint(3, r.cell(2, 1).y()));
        QCOMPARE(r.ed().SelectionText(), std::string("second line\r\n"));
        // A plain click drops the selection and puts the caret at the clicked cell.
        QTest::mouseClick(r.vp(), Qt::LeftButton, {}, r.cell(3, 3));
        QVERIFY(!r.ed().HasSelection());
        QCOMPARE(r.ed().Caret(), (TQedDisplayPos{3, 3}));
        QTest::mouseClick(r.vp(), Qt::LeftButton, Qt::ShiftModifier, r.cell(2, 1));
        QCOMPARE(r.ed().SelectionText(), std::string("second line\r\nth"));
    }

    // The bookmark glyphs and the margin's cursor are made when first needed: they still show.
    void bookmarksAndTheMarginCursorShowWhenFirstNeeded() {
        Rig r;
        r.ed().InsertString("first\r\nsecond\r\nthird");
        // The test expects this marker's glyph in row 2 and none in row 1.
        r.ed().SetMarkerAt(3, 2, 1);
        r.editor->viewport()->repaint();
        const QImage view = r.editor->viewport()->grab().toImage();
        const int lh = r.ed().LineHeight();
        // Counts pixels of exactly this blue in the margin strip of one row; more than 20 counts
        // as a drawn glyph.
        auto glyphPixels = [&](int line) { // the glyph's blue in the margin of a row
            int n = 0;
            for (int y = (line - 1) * lh; y < line * lh; ++y)
                for (int x = 0; x < r.ed().LeftMargin(); ++x)
                    n += view.pixelColor(x, y) == QColor(0, 128, 255);
            return n;
        };
        QCOMPARE(glyphPixels(1), 0);
        QVERIFY(glyphPixels(2) > 20);

        // Sends a move with no button held and returns the cursor shape the viewport then shows.
        auto move = [&](QPoint at) {
            QMouseEvent e(QEvent::MouseMove, at, r.vp()->mapToGlobal(at), Qt::NoButton,
                          Qt::NoButton, Qt::NoModifier);
            QCoreApplication::sendEvent(r.vp(), &e);
            return r.vp()->cursor().shape();
        };
        QCOMPARE(move(r.cell(1, 3)), Qt::IBeamCursor);
        // Over the margin the viewport shows a pixmap cursor, which Qt reports as BitmapCursor.
        QCOMPARE(move(QPoint(3, r.cell(1, 1).y())), Qt::BitmapCursor);
        QCOMPARE(move(r.cell(3, 2)), Qt::IBeamCursor);
    }

    void dragSelects() {
        Rig r;
        r.ed().InsertString("abcdef\r\nghijkl");
        QTest::mousePress(r.vp(), Qt::LeftButton, {}, r.cell(1, 2));
        // Built by hand so the move carries the held left button as its button state.
        QMouseEvent move(QEvent::MouseMove, r.cell(2, 3), r.vp()->mapToGlobal(r.cell(2, 3)),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(r.vp(), &move);
        QTest::mouseRelease(r.vp(), Qt::LeftButton, {}, r.cell(2, 3));
        QCOMPARE(r.ed().SelectionText(), std::string("bcdef\r\ngh"));
    }

    void copyAndPasteThroughTheClipboard() {
        Rig r;
        QTest::keyClicks(r.editor, "caf");
        QTest::sendKeyEvent(QTest::Click, r.editor, Qt::Key_Eacute, QString::fromUtf8("\xc3\xa9"),
                            Qt::NoModifier);
        r.ed().SelectAll(true);
        QTest::keyClick(r.editor, Qt::Key_C, Qt::ControlModifier);
        // The clipboard gets Unicode text even though the store holds é as a single byte.
        QCOMPARE(QGuiApplication::clipboard()->text(), QString::fromUtf8("caf\xc3\xa9"));
        QTest::keyClick(r.editor, Qt::Key_End);
        QTest::keyClick(r.editor, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(r.text(), std::string("caf\xe9"
                                       "caf\xe9"));
        QGuiApplication::clipboard()->setText(QString::fromUtf8("a\nb \xe2\x86\x92"));
        QTest::keyClick(r.editor, Qt::Key_Insert, Qt::ShiftModifier);
        // The pasted '\n' becomes a paragraph break, which text() shows as "\n", and the arrow
        // becomes a character reference, as typed characters do.
        QCOMPARE(r.text(), std::string("caf\xe9"
                                       "caf\xe9"
                                       "a\nb &#8594;"));
    }

    void controllerSequenceAndTheStatusAfterTheKey() {
        Rig r;
        std::vector<TQedCommand> user;
        r.ed().OnUserCommand = [&](TQedCommand c) { user.push_back(c); };
        std::vector<std::pair<std::int32_t, std::int32_t>> status;
        r.ed().OnShowStatus = [&](std::int32_t l, std::int32_t c) { status.emplace_back(l, c); };
        QTest::keyClick(r.editor, Qt::Key_Q, Qt::ControlModifier);
        // Under the Default table Ctrl+Q reaches the program as user command 256 instead of being
        // handled by the editor.
        QCOMPARE(user, std::vector<TQedCommand>{256});
        QTest::keyClicks(r.editor, "ab");
        // The status is reported after the key has been handled, so the test polls the event loop
        // until it arrives.
        QTRY_VERIFY(!status.empty());
        QCOMPARE(status.back(), (std::pair<std::int32_t, std::int32_t>{1, 3}));

        r.controller->EntryCommands.Table("Default").Active = false;
        r.controller->EntryCommands.Table("WordStar").Active = true;
        QTest::keyClick(r.editor, Qt::Key_Q, Qt::ControlModifier);
        // With the WordStar table active, Ctrl+Q then S is a two-key sequence: the caret goes to
        // column 1 and the S is not typed.
        QTest::keyClick(r.editor, Qt::Key_S);
        QCOMPARE(r.ed().Caret(), (TQedDisplayPos{1, 1}));
        QCOMPARE(r.text(), std::string("ab"));
    }

    void tabStaysInTheEditorOnlyWhenItWantsTab() {
        Rig r;
        // WantTab starts false, so Tab moves focus to the line edit and inserts nothing.
        QTest::keyClick(r.editor, Qt::Key_Tab);
        QVERIFY(r.other->hasFocus());
        QCOMPARE(r.text(), std::string(""));
        r.editor->setFocus();
        r.ed().WantTab = true;
        // With WantTab set, the editor keeps the focus and inserts a tab character.
        QTest::keyClick(r.editor, Qt::Key_Tab);
        QVERIFY(r.editor->hasFocus());
        QCOMPARE(r.text(), std::string("\t"));
    }

    void caretFollowsTheInsertMode() {
        Rig r;
        r.ed().CaretOvr().SetShape(csBlock);
        // Setting the overwrite caret does not change the caret in use while insert mode is on.
        QCOMPARE(r.ed().CurrentCaret().Shape(), csVertLine);
        QTest::keyClick(r.editor, Qt::Key_Insert);
        QCOMPARE(r.ed().CurrentCaret().Shape(), csBlock);
        QVERIFY(r.editor->CaretShown());
    }
};

// Creates the application object and runs every private slot in order, with init and cleanup
// around each where defined.
QTEST_MAIN(EditorWidgetTest)
#include "EditorWidgetTest.moc"
