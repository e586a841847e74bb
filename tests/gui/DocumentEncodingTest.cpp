// A document's encoding in the windows: the status panel, typing and saving in it, the
// default for new documents, and reopening or converting from the panel's menu.

#include "GuiTestSupport.h"
#include "app/Application.h"
#include "app/MainForm.h"
#include "app/Settings.h"
#include "document/ChildWin.h"
#include "editor/qt/QedEditorWidget.h"
#include "platform/doubles/ScriptedPrompts.h"

#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QTimer>
#include <QtTest>

using platform::MsgKind;
using platform::MsgResult;

namespace {

// Types text as a keyboard layout that has its characters would: a key the widget cannot name,
// carrying the character.
void typeText(QWidget* w, const QString& text) {
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(w, &release);
    }
}

} // namespace

class DocumentEncodingTest : public QObject {
    Q_OBJECT

    QTemporaryDir config_, files_;
    std::unique_ptr<platform::ScriptedPrompts> prompts_;

    // Every test's files go in files_, one temporary directory that lives as long as the test
    // object, so a test that writes a name another test used overwrites it.
    QString path(const QString& name) const { return files_.filePath(name); }

    // Returns nullptr when the window is never exposed, so each caller must QVERIFY(form) before
    // using it; the 20 ms wait lets events queued while showing be handled before the test reads
    // the panel.
    std::unique_ptr<TMainForm> show(QStringList files = {}) {
        auto form = std::make_unique<TMainForm>(files);
        form->show();
        if (!QTest::qWaitForWindowExposed(form.get())) return nullptr;
        QTest::qWait(20);
        return form;
    }
    // The panel is looked up by name on every call, so the text read is always the label's current
    // one.
    QString panel(TMainForm& form) { return form.Panel("EncodingPanel")->text(); }
    // Clicks the encoding panel and chooses the menu entry with the given text.
    void choose(TMainForm& form, const QString& entry) {
        // Only the timer callback sets this; if no popup is active when the callback runs, it
        // stays false and the QVERIFY2 below fails, naming the entry.
        bool found = false;
        // Queued before the click with a zero delay, so it runs once the event loop turns with the
        // menu open; it triggers every enabled action whose text matches exactly.
        QTimer::singleShot(0, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu) return;
            for (QAction* a : menu->actions())
                if (a->text() == entry && a->isEnabled()) {
                    found = true;
                    a->trigger();
                }
            // The menu is closed even when nothing matched, so a missing entry does not leave the
            // popup over later steps.
            menu->close();
        });
        QTest::mouseClick(form.Panel("EncodingPanel"), Qt::LeftButton);
        QCoreApplication::processEvents();
        // QVERIFY2 returns from choose only; the test function keeps running after a failure,
        // although it is already marked as failed.
        QVERIFY2(found, qPrintable(entry));
    }

private slots:
    void init() {
        useTemporarySettings(config_);
        // Built anew for every test, so answers scripted in one test are gone in the next; the
        // callback fails the running test with whatever message the double gives it.
        prompts_ = std::make_unique<platform::ScriptedPrompts>(
            [](const QString& m) { QFAIL(qPrintable(m)); });
    }
    // Drops the double after each test, so no leftover scripted answer carries over.
    void cleanup() { prompts_.reset(); }

    void thePanelShowsTheActiveDocumentsEncoding() {
        spit(path("u.htm"), "Caf\xC3\xA9\r\n");
        spit(path("b.htm"), "\xEF\xBB\xBFx\r\n");
        spit(path("w.htm"), "Caf\xE9\r\n");
        // The files are opened in the order given, so the last one, w.htm, is active and its
        // encoding is the panel's first value.
        auto form = show({path("u.htm"), path("b.htm"), path("w.htm")});
        QVERIFY(form);
        QCOMPARE(panel(*form), QString("Windows-1252"));
        // subWindowList() defaults to creation order, so index 1 is b.htm and index 0 is u.htm.
        form->mdiArea()->setActiveSubWindow(form->mdiArea()->subWindowList()[1]);
        QCOMPARE(panel(*form), QString("UTF-8 BOM"));
        form->mdiArea()->setActiveSubWindow(form->mdiArea()->subWindowList()[0]);
        QCOMPARE(panel(*form), QString("UTF-8"));
        // Shown as its characters, typed and saved in its bytes.
        TMDIChild* doc = form->ActiveDocument();
        doc->Editor().ExecuteCommand(qed::ccEnd);
        // Columns count characters, not bytes: the line holds five bytes before the line break,
        // yet the caret sits at column 5, after four characters.
        QCOMPARE(doc->Editor().Caret().Col, 5);
        // The characters arrive as key events through the widget, as real typing does; the
        // comparison below checks that the save writes them in the document's UTF-8 bytes.
        typeText(doc->EditorWidget(), QStringLiteral(u" \u00bd\u03a9"));
        QVERIFY(doc->SaveDocument());
        QCOMPARE(slurp(path("u.htm")), QByteArray("Caf\xC3\xA9 \xC2\xBD\xCE\xA9\r\n"));
        // The panel is empty with no document.
        form->Action("WindowCloseAllItem")->trigger();
        // Lets the closing finish before the panel is read.
        QCoreApplication::processEvents();
        QCOMPARE(panel(*form), QString());
    }

    void newDocumentsTakeTheDefaultEncoding() {
        auto form = show();
        QVERIFY(form);
        triggerFileNew(form->Action("FileNewItem"));
        // With fresh settings the default for a new document is UTF-8.
        QCOMPARE(panel(*form), QString("UTF-8"));
        TSettingsStore(SettingsKeyPath())
            .WriteString("Settings", "DefaultEncoding", "Windows-1252");
        triggerFileNew(form->Action("FileNewItem"));
        QCOMPARE(panel(*form), QString("Windows-1252"));
        TMDIChild* doc = form->ActiveDocument();
        typeText(doc->EditorWidget(), QStringLiteral(u"\u00e9\u03a9"));
        // The first character is stored as its single Windows-1252 byte; the second has no byte in
        // that encoding and becomes a numeric character reference.
        QCOMPARE(doc->Editor().GetPara(1), std::string("\xE9&#937;"));
        // An ASCII file without a declared charset takes it too.
        spit(path("a.htm"), "<P>plain</P>\r\n");
        QVERIFY(form->OpenDocument(path("a.htm"), false));
        QCOMPARE(panel(*form), QString("Windows-1252"));
    }

    void reopenAndConvertFromThePanel() {
        spit(path("page.htm"), "Caf\xC3\xA9 \xCE\xA9\r\n");
        auto form = show({path("page.htm")});
        QVERIFY(form);
        TMDIChild* doc = form->ActiveDocument();
        choose(*form, "Reopen as Windows-1252");
        QCOMPARE(panel(*form), QString("Windows-1252"));
        doc->Editor().ExecuteCommand(qed::ccEnd);
        QCOMPARE(doc->Editor().Caret().Col, 9); // every byte a character
        // Reopening rereads the file in the new encoding without changing its bytes, so the
        // document is not marked modified.
        QVERIFY(!doc->Editor().Modified());
        // A changed text is reopened only when the user agrees.
        doc->Editor().InsertString("x");
        // The queued No answers the confirmation that the modified text raises, so the encoding
        // stays as it was.
        prompts_->answerMessage(MsgResult::No);
        choose(*form, "Reopen as UTF-8");
        QCOMPARE(panel(*form), QString("Windows-1252"));
        QCOMPARE(prompts_->asked().back().kind, MsgKind::Confirmation);
        prompts_->answerMessage(MsgResult::Yes);
        choose(*form, "Reopen as UTF-8");
        QCOMPARE(panel(*form), QString("UTF-8"));
        // After the agreed reopen, the paragraph holds the file's bytes again, and the inserted x
        // is gone.
        QCOMPARE(doc->Editor().GetPara(1), std::string("Caf\xC3\xA9 \xCE\xA9"));
        // Converting says how many characters became references, and Undo takes it back.
        prompts_->answerMessage(MsgResult::Ok);
        choose(*form, "Convert to Windows-1252");
        QCOMPARE(panel(*form), QString("Windows-1252"));
        QCOMPARE(doc->Editor().GetPara(1), std::string("Caf\xE9 &#937;"));
        QVERIFY(prompts_->asked().back().text.startsWith("1 character has no Windows-1252 byte"));
        QVERIFY(doc->Editor().Modified());
        // One Undo reverts both the text and the encoding.
        doc->Action("Undo1")->trigger();
        QCoreApplication::processEvents();
        QCOMPARE(panel(*form), QString("UTF-8"));
        QCOMPARE(doc->Editor().GetPara(1), std::string("Caf\xC3\xA9 \xCE\xA9"));
    }
};

int main(int argc, char** argv) {
    TApplication app(argc, argv);
    DocumentEncodingTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "DocumentEncodingTest.moc"
