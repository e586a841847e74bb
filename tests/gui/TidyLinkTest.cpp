// HTML Tidy over the active document, offscreen: with a fake library that records its
// arguments, with broken libraries, and with the real one over libtidy.

#include "GuiTestSupport.h"
#include "app/MainForm.h"
#include "app/Settings.h"
#include "app/WorkDir.h"
#include "document/ChildWin.h"
#include "platform/doubles/CountingCursor.h"
#include "platform/doubles/ScriptedPrompts.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

using platform::MsgResult;

namespace {

// The whole text of a document, paragraphs joined by "\n".
QByteArray textOf(TMDIChild* doc) {
    QByteArray all;
    // Paragraphs are numbered from 1 to ParaCount inclusive, and each one, the last too, gets a
    // '\n'. A text ending in CRLF therefore ends with an empty paragraph and shows as "...\n\n".
    for (std::int32_t p = 1; p <= doc->Editor().ParaCount(); ++p)
        all += QByteArray::fromStdString(doc->Editor().GetPara(p)) + '\n';
    return all;
}

} // namespace

class TidyLinkTest : public QObject {
    Q_OBJECT

    QTemporaryDir config_, files_, temp_;
    std::unique_ptr<platform::ScriptedPrompts> prompts_;
    std::unique_ptr<platform::CountingCursor> cursor_;
    std::unique_ptr<TMainForm> form_;

    // Writes the TidyDLL setting before the form is built, then writes page.htm with the given
    // bytes and opens it. Returns null if the window is never exposed, and callers turn that into
    // a failure with QVERIFY.
    TMDIChild* start(const QByteArray& bytes, const QString& library) {
        TSettingsStore(TidyKeyPath()).WriteString("Files", "TidyDLL", library);
        form_ = std::make_unique<TMainForm>();
        form_->show();
        if (!QTest::qWaitForWindowExposed(form_.get())) return nullptr;
        spit(files_.filePath("page.htm"), bytes);
        return form_->OpenDocument(files_.filePath("page.htm"), false);
    }
    // Runs the Tidy menu item once. It then checks that the wait cursor was shown exactly once and
    // fully restored (depth 0), and that the TMPDIR directory set in init holds no files
    // afterwards.
    void tidy() {
        const int shown = cursor_->timesShown();
        form_->Action("FileTidyItem")->trigger();
        QCOMPARE(cursor_->depth(), 0);
        QCOMPARE(cursor_->timesShown(), shown + 1);
        QCOMPARE(QDir(temp_.path()).entryList(QDir::Files), QStringList()); // temporaries gone
    }

private slots:
    void init() {
        useTemporarySettings(config_);
        // TMPDIR points at temp_ so that tidy() can check the temporaries are deleted.
        // FAKE_TIDY_LOG names the file where the fake library records its arguments, and any old
        // log is removed so that each test reads only its own.
        qputenv("TMPDIR", temp_.path().toUtf8());
        qunsetenv("FAKE_TIDY_EMPTY");
        qputenv("FAKE_TIDY_LOG", files_.filePath("log").toUtf8());
        QFile::remove(files_.filePath("log"));
        prompts_ = std::make_unique<platform::ScriptedPrompts>(
            [](const QString& m) { QFAIL(qPrintable(m)); });
        cursor_ = std::make_unique<platform::CountingCursor>();
    }
    void cleanup() {
        // Documents are marked unmodified before the form is destroyed, so closing them has no
        // unsaved changes to ask about.
        if (form_)
            for (TMDIChild* doc : form_->Documents())
                doc->Editor().SetModified(false);
        form_.reset();
        cursor_.reset();
        prompts_.reset();
    }

    void shownInTheFileMenu() {
        QVERIFY(start("a", "TIDY32"));
        QVERIFY(form_->Action("FileTidyItem")->isVisible());
        QVERIFY(form_->Action("FileTidyItem")->isEnabled());
        QCOMPARE(form_->Action("FileTidyItem")->statusTip(),
                 QString("Syntax check and format the HTML tags in the current file"));
    }

    void missingLibraryOrExportIsReported() {
        const struct {
            QString library, message;
        } cases[] = {
            {"TIDY32", "LoadLibrary failure: TIDY32"},
            {"/no/such/libx.so", "LoadLibrary failure: /no/such/libx.so"},
            {NO_EXPORT_TIDY, "No TidyProc"},
        };
        // Each case builds a fresh form and answers one message with OK. The last message must
        // name the failure and no result window may appear. The document is marked unmodified and
        // the form destroyed before the next case.
        for (const auto& c : cases) {
            QVERIFY(start("a", c.library));
            prompts_->answerMessage(MsgResult::Ok);
            tidy();
            QCOMPARE(prompts_->asked().back().text, c.message);
            QCOMPARE(form_->Documents().size(), 1);
            form_->ActiveDocument()->Editor().SetModified(false);
            form_.reset();
        }
    }

    void theResultOpensInANewWindowAndTheDocumentStaysAsItWas() {
        // The first pass runs with the document untouched, the second after typing "x" at its
        // start. The tidied text contains that unsaved "x", and the original keeps whichever
        // modified flag it had.
        for (const bool modified : {false, true}) {
            TMDIChild* doc = start("<P>caf\xE9</P>\r\n", FAKE_TIDY);
            QVERIFY(doc);
            if (modified) doc->Editor().InsertString("x");
            QCOMPARE(doc->Editor().Modified(), modified);
            tidy();
            QCOMPARE(doc->Editor().Modified(), modified);
            QCOMPARE(form_->Documents().size(), 2);
            TMDIChild* result = form_->ActiveDocument();
            QVERIFY(result != doc);
            QCOMPARE(result->Caption(), QString("Untitled"));
            QVERIFY(result->Editor().Modified());
            // The fake adds a TIDIED line and returns the rest unchanged. The E9 byte survives as
            // a single byte, and the trailing CRLF leaves an empty last paragraph.
            QCOMPARE(textOf(result),
                     QByteArray("TIDIED\n") + (modified ? "x" : "") + "<P>caf\xE9</P>\n\n");
            // The fake logs one argument per line: two different temporary paths under TMPDIR
            // beginning "tid", then tidy.ini in the work directory, then two fixed values that are
            // compared as they stand.
            const QList<QByteArray> args = slurp(files_.filePath("log")).split('\n');
            QVERIFY(args.size() >= 5);
            QVERIFY(args[0].startsWith(temp_.path().toUtf8() + "/tid"));
            QVERIFY(args[1].startsWith(temp_.path().toUtf8() + "/tid"));
            QVERIFY(args[0] != args[1]);
            QCOMPARE(args[2], (GetWorkDir() + "tidy.ini").toUtf8());
            QCOMPARE(args[3], QByteArray("SPT"));
            QCOMPARE(args[4], QByteArray("2147483648"));
            QFile::remove(files_.filePath("log"));
            form_.reset();
        }
    }

    void emptyOutputIsAnErrorNotAnEmptyWindow() {
        // With FAKE_TIDY_EMPTY set the fake returns nothing. The test expects exactly one prompt,
        // of kind Error, and still only one document.
        qputenv("FAKE_TIDY_EMPTY", "1");
        QVERIFY(start("<P>a</P>", FAKE_TIDY));
        prompts_->answerMessage(MsgResult::Ok);
        tidy();
        QCOMPARE(prompts_->asked().size(), size_t(1));
        QCOMPARE(prompts_->asked().back().kind, platform::MsgKind::Error);
        QCOMPARE(form_->Documents().size(), 1);
    }

    void theRealLibraryKeepsTheEncodingAndReadsTidyIni() {
        // Windows-1252 text: the byte E9 comes back as it went.
        TMDIChild* doc = start("<title>t</title><p>caf\xe9", REAL_TIDY);
        QVERIFY(doc);
        QCOMPARE(doc->Encoding(), qed::TQedEncoding::Windows1252);
        tidy();
        QByteArray out = textOf(form_->ActiveDocument());
        QVERIFY2(out.contains("<html"), out.constData());
        QVERIFY2(out.contains("caf\xe9"), out.constData());
        QVERIFY(!out.contains("\xEF\xBF\xBD"));
        QVERIFY(!out.contains("\n  <head>"));
        form_.reset();
        // UTF-8 text, and the user's tidy.ini applied.
        spit(GetWorkDir() + "tidy.ini", "indent: yes\n");
        doc = start("<title>t</title><p>caf\xc3\xa9", REAL_TIDY);
        QVERIFY(doc);
        QCOMPARE(doc->Encoding(), qed::TQedEncoding::Utf8);
        tidy();
        out = textOf(form_->ActiveDocument());
        QVERIFY2(out.contains("caf\xc3\xa9"), out.constData());
        QVERIFY2(out.contains("\n  <head>"), out.constData());
        // Removing tidy.ini keeps the indent setting from reaching later tests.
        QFile::remove(GetWorkDir() + "tidy.ini");
    }
};

QTEST_MAIN(TidyLinkTest)
#include "TidyLinkTest.moc"
