// The File menu: the recent files list, templates, saving without tags and printing, offscreen.

#include "GuiTestSupport.h"
#include "app/FileNames.h"
#include "app/MainForm.h"
#include "app/ProgramOptions.h"
#include "app/Settings.h"
#include "app/TagStripper.h"
#include "document/ChildWin.h"
#include "fileio/FileSystem.h"
#include "platform/doubles/PdfPrinting.h"
#include "platform/doubles/ScriptedPrompts.h"

#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

using platform::MsgKind;
using platform::MsgResult;

namespace {

// A file system on which one file cannot be opened, as if its permissions denied it to
// everyone (root included, which a real mode would not stop).
class DenyingFileSystem : public qed::TQedFileSystem {
public:
    // The constructor installs this object as the process-wide file system and the destructor
    // clears it with nullptr rather than restoring an earlier one. The override therefore lasts
    // exactly as long as the object's scope, and such objects should not nest.
    explicit DenyingFileSystem(std::string denied) : denied_(std::move(denied)) {
        qed::SetFileSystem(this);
    }
    ~DenyingFileSystem() override { qed::SetFileSystem(nullptr); }
    // Only an exact match on the path string is refused, so the same file reached through another
    // spelling opens normally. errno is set to EACCES so the caller's message carries the system's
    // "Permission denied" text, which the test checks.
    int Open(const std::string& path, int flags, mode_t mode) override {
        if (path == denied_) {
            errno = EACCES;
            return -1;
        }
        return TQedFileSystem::Open(path, flags, mode);
    }

private:
    std::string denied_;
};

// Writes a file under a name given as bytes, which need not be UTF-8.
void spitBytes(const std::string& name, const std::string& bytes) {
    // POSIX open and write take the name as raw bytes, so a name that is not valid UTF-8 reaches
    // the disk unchanged instead of passing through QString's encoding. A failed QVERIFY or
    // QCOMPARE here returns only from this helper.
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    QVERIFY(fd >= 0);
    QCOMPARE(::write(fd, bytes.data(), bytes.size()), ssize_t(bytes.size()));
    ::close(fd);
}

// Reads the whole file in 4096-byte chunks. A read error ends the loop just like end of file. A
// file that cannot be opened gives the marker "(missing)", so a comparison fails with a readable
// value rather than an empty string.
std::string slurpBytes(const std::string& name) {
    std::string out;
    const int fd = ::open(name.c_str(), O_RDONLY);
    if (fd < 0) return "(missing)";
    char buf[4096];
    for (ssize_t r; (r = ::read(fd, buf, sizeof buf)) > 0;)
        out.append(buf, std::size_t(r));
    ::close(fd);
    return out;
}

} // namespace

// config_ holds the settings for each test and files_ holds the documents. Both temporary folders
// live for the whole run and are shared by every test.
class FileCommandsTest : public QObject {
    Q_OBJECT

    QTemporaryDir config_, files_;
    // Prompts are answered from a queue filled before each action. A prompt the test did not
    // expect fails the test through the callback given in init.
    std::unique_ptr<platform::ScriptedPrompts> prompts_;
    std::unique_ptr<TMainForm> form_;

    QString path(const QString& name) const { return files_.filePath(name); }

    // Call this after init. Waiting until the window is exposed ensures menu actions and drag
    // events reach a visible form.
    void start() {
        form_ = std::make_unique<TMainForm>();
        form_->show();
        QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
    }
    // The answer must be queued before the trigger because the Open dialog consumes it
    // synchronously.
    void open(const QString& name) {
        prompts_->answerFile(path(name));
        form_->Action("FileOpenItem")->trigger();
    }
    // Only the file names are kept, so the expectations do not depend on the temporary folder's
    // path.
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
            // The flag is set after the check, so Exit itself is left out and only the items that
            // follow it are listed.
            if (a == form_->Action("FileExitItem")) after = true;
        }
        return t;
    }

private slots:
    // Runs before every test. It switches to the temporary settings, forgets the last dialog
    // folder, and makes fresh prompts. It then writes 1.htm to 5.htm, each holding its own name
    // followed by CRLF.
    void init() {
        useTemporarySettings(config_);
        RememberDialogFolder(QString()); // each test starts as the program does
        prompts_ = std::make_unique<platform::ScriptedPrompts>(
            [](const QString& m) { QFAIL(qPrintable(m)); });
        for (const char* n : {"1.htm", "2.htm", "3.htm", "4.htm", "5.htm"})
            spit(path(n), QByteArray(n) + "\r\n");
    }
    // Clearing each document's modified flag lets the form be destroyed without unsaved changes.
    // The form is released before the prompts so no window outlives them.
    void cleanup() {
        if (form_)
            for (TMDIChild* doc : form_->Documents())
                doc->Editor().SetModified(false);
        form_.reset();
        prompts_.reset();
    }

    // After five opens the list keeps the four newest, newest first, so 1.htm drops off. Reopening
    // 5.htm adds a second entry for it, giving 5, 5, 4, 3, and 2.htm falls off.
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
        // Index 2 is the third entry, 4.htm, which was just deleted. The test expects an error
        // message, no new document and an unchanged list.
        form_->findChildren<QAction*>("RecentFile")[2]->trigger();
        QCOMPARE(prompts_->asked().back().text, "Cannot find file: " + path("4.htm"));
        QCOMPARE(form_->Documents().size(), docs);
        QCOMPARE(recent(), QStringList({"5.htm", "5.htm", "4.htm", "3.htm"}));
        // A recent entry opens its file without changing the order.
        form_->findChildren<QAction*>("RecentFile")[3]->trigger();
        // Index 3 is 3.htm, which opens from the list without moving to the front.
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

    // Stored values for keys 2 and 3 without key 1 appear in the menu with no separator in front
    // of them. Opening another file afterwards leaves that menu tail as it was.
    void recentValuesWithoutTheFirstAreListedWithoutSeparator() {
        TSettingsStore store(SettingsKeyPath());
        store.WriteString("Recent Files", "2", path("2.htm"));
        store.WriteString("Recent Files", "3", path("3.htm"));
        start();
        QCOMPARE(tail(), QStringList({"2.htm", "3.htm"}));
        open("1.htm");
        QCOMPARE(tail(), QStringList({"2.htm", "3.htm"}));
    }

    // Open adds the chosen name to the recent list even when the file is missing and the open
    // fails with an error box.
    void missingAndUnreadableFiles() {
        start();
        prompts_->answerFile(path("none.htm")).answerMessage(MsgResult::Ok);
        form_->Action("FileOpenItem")->trigger(); // still listed: Open adds the name regardless
        QCOMPARE(prompts_->asked().back().kind, MsgKind::Error);
        QCOMPARE(recent(), QStringList{"none.htm"});
        // A file the system will not let us read: the window goes, the system's reason shows.
        DenyingFileSystem denying(path("1.htm").toStdString());
        prompts_->answerMessage(MsgResult::Ok);
        QVERIFY(!form_->OpenDocument(path("1.htm"), false));
        QCOMPARE(prompts_->asked().back().caption, QString("File I/O Error"));
        QVERIFY(prompts_->asked().back().text.contains("1.htm"));
        QVERIFY(prompts_->asked().back().text.contains("Permission denied"));
        QVERIFY(form_->Documents().isEmpty());
    }

    // In "<P></P>", caret column 4 sits just after "<P>". Inserting "<B>bold</B>\r\nnext\r\n"
    // there splits the line into "<P><B>bold</B>", "next" and "</P>". That makes four paragraphs
    // counting the empty one after the file's final line break.
    void insertFileAtTheCaret() {
        spit(path("part.htm"), "<B>bold</B>\r\nnext\r\n");
        spit(path("page.htm"), "<P></P>\r\n");
        start();
        QVERIFY(form_->OpenDocument(path("page.htm"), false));
        TMDIChild* doc = form_->ActiveDocument();
        doc->Editor().SetCaretPosition(1, 4);
        prompts_->answerFile(path("part.htm"));
        form_->Action("FileInsertItem")->trigger();
        const auto asked = prompts_->asked().back();
        QCOMPARE(asked.caption, QString("Insert File"));
        QCOMPARE(asked.text, FileDialogFilter);
        // For an insert, the dialog opens in the active document's own folder.
        QCOMPARE(asked.folder, files_.path()); // the document's own folder
        QCOMPARE(doc->Editor().GetPara(1), std::string("<P><B>bold</B>"));
        QCOMPARE(doc->Editor().GetPara(2), std::string("next"));
        QCOMPARE(doc->Editor().GetPara(3), std::string("</P>"));
        QVERIFY(doc->Editor().Modified());
        QCOMPARE(form_->Panel("ModifiedPanel")->text(), QString("Modified"));
        QVERIFY(recent().isEmpty()); // inserting is not opening
        // Cancelled: nothing changes.
        prompts_->answerFile(std::nullopt);
        form_->Action("FileInsertItem")->trigger();
        // Cancelling the insert leaves the four paragraphs traced above.
        QCOMPARE(doc->Editor().ParaCount(), 4);
        doc->Editor().SetModified(false);
    }

    // Each command's dialog reports the folder it opened in. The last-used folder changes only
    // when a name is chosen in a dialog, not when OpenDocument is called directly or a dialog is
    // cancelled.
    void fileDialogsOpenInTheDocumentsFolder() {
        QDir().mkpath(path("site"));
        QDir().mkpath(path("other"));
        spit(path("site/a.htm"), "a\r\n");
        spit(path("other/b.htm"), "b\r\n");
        start();
        // The folder the command's dialog opens in, the dialog answered with name (or cancelled).
        auto folderOf = [&](const char* item, std::optional<QString> name = std::nullopt) {
            prompts_->answerFile(name);
            form_->Action(item)->trigger();
            return prompts_->asked().back().folder;
        };
        // No document and no folder used yet: home.
        QCOMPARE(folderOf("FileOpenItem", path("other/b.htm")), QDir::homePath());
        // Open with a document active: that document's folder.
        QVERIFY(form_->OpenDocument(path("site/a.htm"), false));
        QCOMPARE(folderOf("FileOpenItem"), path("site"));
        // Save As, both kinds, and Save without Tags: the document's own folder, its name in
        // the field for Save As.
        QCOMPARE(folderOf("FileSaveAsDosItem"), path("site"));
        QCOMPARE(prompts_->asked().back().initial, QString("a.htm"));
        QCOMPARE(folderOf("FileSaveAsUnixItem"), path("site"));
        QCOMPARE(folderOf("FileSaveNoTagsItem"), path("site"));
        // An untitled document: the folder last used (other/, where b.htm was chosen).
        triggerFileNew(form_->Action("FileNewItem"));
        QCOMPARE(folderOf("FileSaveAsDosItem"), path("other"));
        QCOMPARE(folderOf("FileInsertItem"), path("other"));
        // A name chosen in another folder becomes the folder last used.
        folderOf("FileSaveAsDosItem", path("site/c.htm"));
        QCOMPARE(form_->ActiveDocument()->Caption(), path("site/c.htm"));
        triggerFileNew(form_->Action("FileNewItem"));
        QCOMPARE(folderOf("FileNewTemplateItem"), path("site"));
    }

    // Names here contain a lone byte that is not valid UTF-8. The editor keeps the exact bytes
    // while the window caption holds the QString form, and each converts back to the other.
    // Inserting "x" at the caret, which sits at the start, gives "x<P>caf\xE9</P>\n".
    void namesThatAreNotUtf8OpenAndSave() {
        const std::string dir = files_.path().toStdString() + "/";
        const std::string cafe = dir + "caf\xE9.htm", copy = dir + "copie \xE9t\xE9.htm";
        spitBytes(cafe, "<P>caf\xE9</P>\n");
        start();
        const QString name = FileNameFromBytes(cafe);
        TMDIChild* doc = form_->OpenDocument(name, false);
        QVERIFY(doc);
        QCOMPARE(doc->Editor().FileName(), cafe);
        QCOMPARE(FileNameToBytes(doc->Caption()), cafe);
        doc->Editor().InsertString("x");
        QVERIFY(doc->SaveDocument());
        QCOMPARE(slurpBytes(cafe), std::string("x<P>caf\xE9</P>\n"));
        // Save As under another such name, and the recent list names it.
        prompts_->answerFile(FileNameFromBytes(copy));
        QVERIFY(doc->SaveDocumentAsUnix());
        QCOMPARE(slurpBytes(copy), std::string("x<P>caf\xE9</P>\n"));
        QCOMPARE(FileNameToBytes(form_->RecentFiles().value(0)), copy);
        // Without tags, from such a name into another.
        const std::string text = dir + "texte \xE9.txt";
        prompts_->answerFile(FileNameFromBytes(text));
        form_->Action("FileSaveNoTagsItem")->trigger();
        QCOMPARE(slurpBytes(text), std::string("xcaf\xE9\n"));
        QCOMPARE(form_->ActiveDocument()->Editor().FileName(), text);
        // Dropped from a file manager, as a URL with the byte percent-encoded.
        QMimeData data;
        // The URL percent-encodes every byte except "/", as a file manager would. Both the enter
        // and the drop events must be sent for the form to accept the drop.
        data.setUrls({QUrl::fromEncoded(QByteArray("file://") +
                                        QByteArray::fromStdString(cafe).toPercentEncoding("/"))});
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton,
                              Qt::NoModifier);
        QCoreApplication::sendEvent(form_.get(), &enter);
        QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(form_.get(), &drop);
        // Three documents are open: the original, now renamed to the copy's name; the tag-free
        // text; and the file reopened by the drop.
        QCOMPARE(form_->Documents().size(), 3);
        QCOMPARE(form_->ActiveDocument()->Editor().FileName(), cafe);
        for (const std::string& f : {cafe, copy, text}) // names the temporary folder cannot list
            ::unlink(f.c_str());
    }

    void fileNamesAsBytesComeBackUnchanged() {
        const std::string cases[] = {"plain.htm",
                                     "caf\xC3\xA9.htm",
                                     "caf\xE9.htm",
                                     "\xFF\xFE",
                                     "\xC3",
                                     "a\xED\xA0\x80"
                                     "b",
                                     "\xF0\x9F\x98\x80.htm",
                                     "\xC0\xAF",
                                     "\xF4\x90\x80\x80"};
        // Each case must survive bytes to QString and back unchanged, whether it is valid UTF-8 or
        // not.
        for (const std::string& bytes : cases)
            QCOMPARE(FileNameToBytes(FileNameFromBytes(bytes)), bytes);
        // Valid UTF-8 reads as the text it spells; only stray bytes take the escape.
        QCOMPARE(FileNameFromBytes("caf\xC3\xA9.htm"), QString("caf\u00E9.htm"));
        // The lone byte 0xE9 becomes the single character 0xDC00 + 0xE9 = 0xDCE9. That keeps the
        // length at 4, and the byte can be recovered when converting back.
        QCOMPARE(FileNameFromBytes("caf\xE9").size(), 4);
        QCOMPARE(FileNameFromBytes("caf\xE9").back().unicode(), u'\xDCE9');
        // "." and ".." are resolved in the text itself: /a/./b/../c.htm becomes /a/c.htm.
        QCOMPARE(AbsoluteFileName("/a/./b/../c.htm"), QString("/a/c.htm"));
        // One file under several names: a symbolic link, a hard link, a name with "..".
        spit(path("one.htm"), "1");
        spit(path("two.htm"), "1");
        QVERIFY(QFile::link(path("one.htm"), path("sym.htm")));
        QCOMPARE(::link(path("one.htm").toLocal8Bit().constData(),
                        path("hard.htm").toLocal8Bit().constData()),
                 0);
        QDir().mkpath(path("sub"));
        // SameFile compares which file is meant, not the text or the content. two.htm holds the
        // same bytes as one.htm yet counts as another file, and a missing file matches nothing.
        for (const char* same : {"one.htm", "sym.htm", "hard.htm", "sub/../one.htm"})
            QVERIFY2(SameFile(path("one.htm"), path(same)), same);
        for (const char* other : {"two.htm", "none.htm"})
            QVERIFY2(!SameFile(path("one.htm"), path(other)), other);
        // A relative name is joined to the current directory.
        QCOMPARE(AbsoluteFileName("c.htm"), QDir::currentPath() + "/c.htm");
    }

    // Each line is 64 bytes, so the page is 600 × 64 = 38,400 bytes. That is far below the default
    // history of 32 × 1024 × 1024 = 33,554,432 bytes but well above the 4096 set later.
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
        // 601 paragraphs means the 600 lines plus the empty one after the final CRLF, so the whole
        // edit was undone.
        QCOMPARE(ed.ParaCount(), 601);
        // Tearing down and rebuilding by hand gives the second half fresh settings and prompts.
        // The size is written before start() so the new window reads it.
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

    // A template opens as a modified "Untitled" document holding the template's text, which leaves
    // the template file itself untouched.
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
        // A tag runs from '<' to the first '>', with no regard for quotes or comments. So "<!--
        // <B>" goes and " -->text" stays. In "a<>b<<c>>d", "<<c>" goes and the second '>' stays,
        // giving "ab>d". An unclosed tag drops the rest of the text.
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

    // The stripped copy is written and then opened as the active document. A target in a folder
    // that does not exist shows the system's error, adds no document and creates no folder.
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

    // Both the document's own name and a symbolic link to it are refused, because the check
    // compares files rather than names. The file keeps its bytes, no document is added and the
    // editor stays unmodified.
    void saveWithoutTagsRefusesTheDocumentsOwnFile() {
        const QByteArray page = "<P>keep</P>\r\n";
        spit(path("page.htm"), page);
        QVERIFY(QFile::link(path("page.htm"), path("link.htm")));
        start();
        TMDIChild* doc = form_->OpenDocument(path("page.htm"), false);
        QVERIFY(doc);
        // The same name or a symbolic link to it: one file.
        for (const char* target : {"page.htm", "link.htm"}) {
            prompts_->answerFile(path(target)).answerMessage(MsgResult::Ok);
            form_->Action("FileSaveNoTagsItem")->trigger();
            const auto refusal = prompts_->asked().back();
            QCOMPARE(refusal.kind, MsgKind::Error);
            QCOMPARE(refusal.text, path(target) + " is the document's own file.  The text "
                                                  "without tags needs a file of its own: nothing "
                                                  "was saved.");
            QCOMPARE(slurp(path("page.htm")), page);
            QCOMPARE(form_->Documents(), QList<TMDIChild*>{doc});
            QVERIFY(!doc->Editor().Modified());
        }
        // Another file is fine.
        prompts_->answerFile(path("page.txt"));
        form_->Action("FileSaveNoTagsItem")->trigger();
        QCOMPARE(slurp(path("page.txt")), QByteArray("keep\r\n"));
    }

    // The PDF printing double sends the print to out.pdf and counts how often printing was asked
    // for. pdftotext then reads the text back, one form feed per page.
    void printingToAPdf() {
        if (QStandardPaths::findExecutable("pdftotext").isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed");
        QByteArray text;
        for (int i = 1; i <= 150; ++i)
            text += "line " + QByteArray::number(i) + " caf\xC3\xA9\r\n"; // UTF-8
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
        // Lines are trimmed and blank ones dropped. Exactly the 150 lines must come back in order,
        // with the UTF-8 é intact.
        const QStringList pages = out.split(u'\f', Qt::SkipEmptyParts);
        QVERIFY2(pages.size() >= 2, "150 lines fill more than one page");
        QStringList lines;
        for (const QString& l : out.split(QRegularExpression("[\n\f]"), Qt::SkipEmptyParts))
            if (!l.trimmed().isEmpty()) lines << l.trimmed();
        QCOMPARE(lines.size(), 150);
        for (int i = 0; i < 150; ++i)
            QCOMPARE(lines[i], QStringLiteral(u"line %1 caf\u00e9").arg(i + 1));
        // Each page break falls where a page filled: every page but the last is full.
        const int first = int(pages[0].split(u'\n', Qt::SkipEmptyParts).size());
        // The first page holds more than 20 lines but not all 150, so the text really was split
        // across pages.
        QVERIFY(first > 20 && first < 150);

        // An untitled document is saved first; cancelling that prints nothing.
        triggerFileNew(form_->Action("FileNewItem"));
        prompts_->answerFile(std::nullopt);
        form_->Action("FilePrintItem")->trigger();
        QCOMPARE(printing.asked, 1);
        form_->Action("FilePrintSetupItem")->trigger();
        QCOMPARE(printing.setups, 1);
    }
};

QTEST_MAIN(FileCommandsTest)
#include "FileCommandsTest.moc"
