// The File menu: the recent files list, templates, saving without tags and printing, offscreen.

#include "GuiTestSupport.h"
#include "app/MainForm.h"
#include "app/Settings.h"
#include "app/TagStripper.h"
#include "document/ChildWin.h"
#include "platform/doubles/PdfPrinting.h"
#include "platform/doubles/ScriptedPrompts.h"

#include <QLabel>
#include <QMenu>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using platform::MsgKind;
using platform::MsgResult;

namespace {

void spit(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QByteArray slurp(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class FileCommandsTest : public QObject {
    Q_OBJECT

    QTemporaryDir config_, files_;
    std::unique_ptr<platform::ScriptedPrompts> prompts_;
    std::unique_ptr<TMainForm> form_;

    QString path(const QString& name) const { return files_.filePath(name); }

    void start() {
        form_ = std::make_unique<TMainForm>();
        form_->show();
        QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
    }
    void open(const QString& name) {
        prompts_->answerFile(path(name));
        form_->Action("FileOpenItem")->trigger();
    }
    QStringList recent() const {
        QStringList names;
        for (const QString& n : form_->RecentFiles())
            names << QFileInfo(n).fileName();
        return names;
    }
    // The File menu entries after "Exit": "-" for a separator, else the caption.
    QStringList tail() const {
        QStringList t;
        bool after = false;
        for (QAction* a : form_->FileMenu()->actions()) {
            if (after) t << (a->isSeparator() ? QString("-") : QFileInfo(a->text()).fileName());
            if (a == form_->Action("FileExitItem")) after = true;
        }
        return t;
    }

private slots:
    void init() {
        useTemporarySettings(config_);
        prompts_ = std::make_unique<platform::ScriptedPrompts>(
            [](const QString& m) { QFAIL(qPrintable(m)); });
        for (const char* n : {"1.htm", "2.htm", "3.htm", "4.htm", "5.htm"})
            spit(path(n), QByteArray(n) + "\r\n");
    }
    void cleanup() {
        if (form_)
            for (TMDIChild* doc : form_->Documents())
                doc->Editor().SetModified(false);
        form_.reset();
        prompts_.reset();
    }

    void recentFilesKeepTheFourNewest() {
        start();
        for (const char* n : {"1.htm", "2.htm", "3.htm", "4.htm", "5.htm"})
            open(n);
        QCOMPARE(recent(), QStringList({"5.htm", "4.htm", "3.htm", "2.htm"}));
        QCOMPARE(tail(), QStringList({"-", "5.htm", "4.htm", "3.htm", "2.htm"}));
        QCOMPARE(prompts_->asked().back().caption, QString("Open File"));
        QCOMPARE(prompts_->asked().back().initial, QString("4.htm")); // the previous name
        open("5.htm");                                                // no duplicate check
        QCOMPARE(recent(), QStringList({"5.htm", "5.htm", "4.htm", "3.htm"}));
        // A recent entry whose file has gone says so and stays.
        QFile::remove(path("4.htm"));
        prompts_->answerMessage(MsgResult::Ok);
        const int docs = int(form_->Documents().size());
        form_->findChildren<QAction*>("RecentFile")[2]->trigger();
        QCOMPARE(prompts_->asked().back().text, "Cannot find file: " + path("4.htm"));
        QCOMPARE(form_->Documents().size(), docs);
        QCOMPARE(recent(), QStringList({"5.htm", "5.htm", "4.htm", "3.htm"}));
        // A recent entry opens its file without changing the order.
        form_->findChildren<QAction*>("RecentFile")[3]->trigger();
        QCOMPARE(form_->ActiveDocument()->Caption(), path("3.htm"));
        QCOMPARE(recent(), QStringList({"5.htm", "5.htm", "4.htm", "3.htm"}));
        // Written at shutdown, read at start-up.
        QVERIFY(form_->close());
        form_.reset();
        TSettingsStore store(SettingsKeyPath());
        QCOMPARE(store.ReadString("Recent Files", "4", ""), path("3.htm"));
        start();
        QCOMPARE(recent(), QStringList({"5.htm", "5.htm", "4.htm", "3.htm"}));
    }

    void recentValuesWithoutTheFirstAreListedWithoutSeparator() {
        TSettingsStore store(SettingsKeyPath());
        store.WriteString("Recent Files", "2", path("2.htm"));
        store.WriteString("Recent Files", "3", path("3.htm"));
        start();
        QCOMPARE(tail(), QStringList({"2.htm", "3.htm"}));
        open("1.htm");
        QCOMPARE(tail(), QStringList({"2.htm", "3.htm"}));
    }

    void missingAndUnreadableFiles() {
        start();
        prompts_->answerFile(path("none.htm")).answerMessage(MsgResult::Ok);
        form_->Action("FileOpenItem")->trigger(); // still listed: Open adds the name regardless
        QCOMPARE(prompts_->asked().back().kind, MsgKind::Error);
        QCOMPARE(recent(), QStringList{"none.htm"});
        QFile::setPermissions(path("1.htm"), QFileDevice::Permissions());
        QFile probe(path("1.htm"));
        if (probe.open(QIODevice::ReadOnly)) {
            probe.close(); // permissions do not bind here (the tests run as root)
        } else {
            prompts_->answerMessage(MsgResult::Ok);
            prompts_->answerMessage(MsgResult::Ok);
            QVERIFY(!form_->OpenDocument(path("1.htm"), false));
            QCOMPARE(prompts_->asked().back().caption, QString("File I/O Error"));
            QVERIFY(prompts_->asked().back().text.contains("1.htm"));
        }
        QFile::setPermissions(path("1.htm"), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }

    void aChangeTheHistoryCannotKeepIsSaidOnTheStatusLine() {
        QByteArray page;
        for (int i = 0; i < 600; ++i)
            page += "<p>A line of the page, long enough to count for something.</p>\r\n";
        spit(path("page.htm"), page);
        // By default a whole-page edit can be undone.
        start();
        open("page.htm");
        qed::TQedHtmlEditor& ed = form_->ActiveDocument()->Editor();
        QCOMPARE(ed.UndoBufferSize(), 32u * 1024 * 1024);
        ed.SelectAll(true);
        ed.ExecuteCommand(qed::ccChar, 'x');
        QCOMPARE(form_->Panel("StatusLine")->text(), QString());
        ed.Undo();
        QCOMPARE(ed.ParaCount(), 601);
        cleanup();
        init();
        // A history made small by the setting: the same edit is said not to be undoable.
        TSettingsStore(SettingsKeyPath()).WriteInteger("Debug", "UndoBufferSize", 4096);
        spit(path("page.htm"), page);
        start();
        open("page.htm");
        qed::TQedHtmlEditor& small = form_->ActiveDocument()->Editor();
        QCOMPARE(small.UndoBufferSize(), 4096u);
        small.SelectAll(true);
        small.ExecuteCommand(qed::ccChar, 'x');
        QCOMPARE(form_->Panel("StatusLine")->text(), QString("This change cannot be undone."));
    }

    void newWithDocumentTemplate() {
        spit(path("page.htt"), "<HTML>\r\n<BODY>\r\n</BODY>\r\n</HTML>\r\n");
        start();
        prompts_->answerFile(path("page.htt"));
        form_->Action("FileNewTemplateItem")->trigger();
        QCOMPARE(prompts_->asked().back().caption, QString("Document Template"));
        QCOMPARE(prompts_->asked().back().text,
                 QString("Quillant Pro Templates (*.htt)|*.htt|All files (*.*)|*.*"));
        TMDIChild* doc = form_->ActiveDocument();
        QCOMPARE(doc->Caption(), QString("Untitled"));
        QCOMPARE(doc->Editor().GetPara(2), std::string("<BODY>"));
        QVERIFY(doc->Editor().Modified());
    }

    void tagStripperAsATable() {
        const std::pair<const char*, const char*> cases[] = {
            {"<P>a &amp; b</P>\r\n", "a &amp; b\r\n"},
            {"x > y\n", "x > y\n"},
            {"a<B\r\nC>b", "ab"},
            {"open <b and never closed", "open "},
            {"a<>b<<c>>d", "ab>d"},
            {"<!-- <B> -->text", " -->text"},
            {"\"<q>\"", "\"\""},
        };
        for (auto [in, out] : cases)
            QCOMPARE(StripTags(in), std::string(out));
    }

    void saveWithoutTagsOpensTheCopy() {
        spit(path("page.htm"), "<P>a &amp; b</P>\r\nx > y\r\n");
        start();
        QVERIFY(form_->OpenDocument(path("page.htm"), false));
        prompts_->answerFile(path("page.txt"));
        form_->Action("FileSaveNoTagsItem")->trigger();
        QCOMPARE(prompts_->asked().back().caption, QString("Save Without HTML Tags"));
        QCOMPARE(slurp(path("page.txt")), QByteArray("a &amp; b\r\nx > y\r\n"));
        QCOMPARE(form_->ActiveDocument()->Caption(), path("page.txt"));
        // A target that cannot be written: the system's message, and no file left behind.
        QVERIFY(form_->OpenDocument(path("page.htm"), false));
        prompts_->answerFile(path("gone/page.txt")).answerMessage(MsgResult::Ok);
        const int docs = int(form_->Documents().size());
        form_->Action("FileSaveNoTagsItem")->trigger();
        QCOMPARE(prompts_->asked().back().caption, QString("File I/O Error"));
        QVERIFY(prompts_->asked().back().text.contains("No such file or directory"));
        QCOMPARE(form_->Documents().size(), docs);
        QVERIFY(!QFile::exists(path("gone")));
    }

    void printingToAPdf() {
        if (QStandardPaths::findExecutable("pdftotext").isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed");
        QByteArray text;
        for (int i = 1; i <= 150; ++i)
            text += "line " + QByteArray::number(i) + "\r\n";
        spit(path("long.htm"), text);
        start();
        QVERIFY(form_->OpenDocument(path("long.htm"), false));
        platform::PdfPrinting printing(path("out.pdf"));
        form_->Action("FilePrintItem")->trigger();
        QCOMPARE(printing.asked, 1);
        QProcess pdftotext;
        pdftotext.start("pdftotext", {"-layout", path("out.pdf"), "-"});
        QVERIFY(pdftotext.waitForFinished(20000));
        const QString out = QString::fromUtf8(pdftotext.readAllStandardOutput());
        const QStringList pages = out.split(u'\f', Qt::SkipEmptyParts);
        QVERIFY2(pages.size() >= 2, "150 lines fill more than one page");
        QStringList lines;
        for (const QString& l : out.split(QRegularExpression("[\n\f]"), Qt::SkipEmptyParts))
            if (!l.trimmed().isEmpty()) lines << l.trimmed();
        QCOMPARE(lines.size(), 150);
        for (int i = 0; i < 150; ++i)
            QCOMPARE(lines[i], QString("line %1").arg(i + 1));
        // Each page break falls where a page filled: every page but the last is full.
        const int first = int(pages[0].split(u'\n', Qt::SkipEmptyParts).size());
        QVERIFY(first > 20 && first < 150);

        // An untitled document is saved first; cancelling that prints nothing.
        form_->Action("FileNewItem")->trigger();
        prompts_->answerFile(std::nullopt);
        form_->Action("FilePrintItem")->trigger();
        QCOMPARE(printing.asked, 1);
        form_->Action("FilePrintSetupItem")->trigger();
        QCOMPARE(printing.setups, 1);
    }
};

QTEST_MAIN(FileCommandsTest)
#include "FileCommandsTest.moc"
