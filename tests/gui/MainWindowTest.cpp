// The main window and its document windows as a user drives them, offscreen, with the user's
// answers scripted and the settings in a temporary folder.

#include "GuiTestSupport.h"
#include "app/Application.h"
#include "app/MainForm.h"
#include "app/Settings.h"
#include "document/ChildWin.h"
#include "editor/qt/QedEditorWidget.h"
#include "editor/qt/QtFontSource.h"
#include "platform/Registry.h"
#include "platform/doubles/RecordingHelp.h"
#include "platform/doubles/ScriptedDialogs.h"
#include "platform/doubles/ScriptedPrompts.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>

using platform::MsgButtons;
using platform::MsgKind;
using platform::MsgResult;

namespace {

// Only visible menus are listed, with their & mnemonic markers removed, so the list shows which
// document menus are merged in.
QStringList menuTitles(QMenuBar* bar) {
    QStringList titles;
    for (QAction* a : bar->actions())
        if (a->isVisible()) titles << a->text().remove(u'&');
    return titles;
}

} // namespace

class MainWindowTest : public QObject {
    Q_OBJECT

    QTemporaryDir config_, files_;
    // The prompt double is created in `init` and reset in `cleanup`, so every test starts with no
    // queued answers and no recorded questions.
    std::unique_ptr<platform::ScriptedPrompts> prompts_;

    QString path(const QString& name) const { return files_.filePath(name); }
    platform::ScriptedPrompts& prompts() { return *prompts_; }

    // A main window shown with the given files, after it has opened them.
    std::unique_ptr<TMainForm> show(QStringList files = {}) {
        // The files named are opened by the window itself, as if they had been command-line
        // arguments.
        auto form = std::make_unique<TMainForm>(files);
        form->show();
        // This returns null when the window is never exposed, which each test catches with
        // QVERIFY(form).
        if (!QTest::qWaitForWindowExposed(form.get())) return nullptr;
        QTest::qWait(20); // the posted opening of the command-line files
        return form;
    }

    void type(TMDIChild* doc, const QString& text) {
        // The keys go to the editor widget. Processing events afterwards lets the status panels
        // catch up before they are read.
        QTest::keyClicks(doc->EditorWidget(), text);
        QCoreApplication::processEvents();
    }

private slots:
    // The status panels fit their texts whole, also in the larger font of a scaled desktop.
    void statusPanelsFitTheirTexts() {
        // The font is enlarged by 1.6 before the window is built, so the panels are sized with it.
        // It is restored right after, so later tests use the normal font.
        const QFont normal = QApplication::font();
        QFont large = normal;
        large.setPointSizeF(normal.pointSizeF() * 1.6);
        QApplication::setFont(large);
        std::unique_ptr<TMainForm> form = show();
        QApplication::setFont(normal);
        // Each panel is paired with the widest text it is expected to hold.
        for (const auto& [name, text] : {std::pair{"EncodingPanel", "Windows-1252"},
                                         {"EncodingPanel", "UTF-8 BOM"},
                                         {"UnixPanel", "Unix File"},
                                         {"ModifiedPanel", "Modified"}}) {
            QLabel* panel = form->Panel(name);
            // The panel's inner width must cover the text's full advance in the panel's own font.
            QVERIFY2(panel->contentsRect().width() >=
                         panel->fontMetrics().horizontalAdvance(QString::fromLatin1(text)),
                     text);
        }
    }

    void init() {
        // Settings go to the temporary config folder, so the user's own settings are never read or
        // written.
        useTemporarySettings(config_);
        // The failure callback fails the running test on a question no answer was queued for.
        prompts_ = std::make_unique<platform::ScriptedPrompts>(
            [](const QString& m) { QFAIL(qPrintable(m)); });
    }
    void cleanup() {
        prompts_.reset();
        // The settings file is deleted so that each test starts from default settings, even though
        // the config folder lives across tests.
        QFile::remove(config_.filePath("quillant32/registry.ini"));
    }

    void twoFileArgumentsGiveTwoWindowsInOrder() {
        spit(path("a.htm"), "<P>a</P>\r\n");
        spit(path("b.htm"), "<P>b</P>\r\n");
        auto form = show({path("a.htm"), path("b.htm")});
        QVERIFY(form);
        const QList<TMDIChild*> docs = form->Documents();
        QCOMPARE(docs.size(), 2);
        // Documents are listed in argument order with full paths as captions, and the last one
        // opened is active.
        QCOMPARE(docs[0]->Caption(), path("a.htm"));
        QCOMPARE(docs[1]->Caption(), path("b.htm"));
        QCOMPARE(form->ActiveDocument(), docs[1]);
        QCOMPARE(form->windowTitle(), "Quillant32 Version 2.0c - [" + path("b.htm") + "]");
        // b.htm ends its lines in CRLF, hence "DOS File".
        QCOMPARE(form->Panel("UnixPanel")->text(), QString("DOS File"));
        // A maximised document shows its caption in the frame: the title is the program's.
        form->mdiArea()->activeSubWindow()->showMaximized();
        // The menu refresh also recomputes the frame title.
        form->UpdateMenuItems();
        // The frame shows the maximised document's caption itself, once.
        QCOMPARE(form->windowTitle(), "Quillant32 Version 2.0c - [" + path("b.htm") + "]");
        form->mdiArea()->activeSubWindow()->showNormal();
        // Activating the first window moves the title to a.htm's path.
        form->mdiArea()->setActiveSubWindow(form->mdiArea()->subWindowList()[0]);
        QCOMPARE(form->windowTitle(), "Quillant32 Version 2.0c - [" + path("a.htm") + "]");
        // The document's menus merge between File and Tools.
        QCOMPARE(menuTitles(form->menuBar()),
                 QStringList({"File", "Edit", "Structure", "List", "Link", "Entity", "Style",
                              "Tools", "Options", "Window", "Help"}));
        // Files opened from arguments are not added to the recent-file list.
        QVERIFY(form->RecentFiles().isEmpty()); // arguments are not recent files
    }

    void missingAndReadOnlyFiles() {
        spit(path("ro.htm"), "x\r\n");
        // Read-only by its mode, whoever runs the program (root too).
        QFile::setPermissions(path("ro.htm"), QFile::ReadOwner | QFile::ReadGroup);
        // A folder passed as a file must be refused with its own message.
        QDir().mkpath(path("site"));
        // Three answers for the three messages, which come in argument order: two errors, then the
        // read-only warning.
        prompts().answerMessage(MsgResult::Ok).answerMessage(MsgResult::Ok);
        prompts().answerMessage(MsgResult::Ok);
        auto form = show({path("missing.htm"), path("site"), path("ro.htm")});
        QVERIFY(form);
        QCOMPARE(prompts().asked()[0].text, "Cannot find file: " + path("missing.htm"));
        QCOMPARE(prompts().asked()[0].kind, MsgKind::Error);
        QCOMPARE(prompts().asked()[1].text, path("site") + " is a folder, not a file.");
        QCOMPARE(prompts().asked()[1].kind, MsgKind::Error);
        QCOMPARE(prompts().asked()[2].text, QString("File is read-only."));
        QCOMPARE(prompts().asked()[2].kind, MsgKind::Warning);
        QCOMPARE(form->Documents().size(), 1); // the read-only file opens all the same
        QCOMPARE(form->ActiveDocument()->Caption(), path("ro.htm"));
        // The NUL byte makes the file unacceptable as a text document.
        spit(path("nul.htm"), QByteArray("a\0b", 3));
        prompts().answerMessage(MsgResult::Ok);
        // OpenDocument returns null when a file is refused.
        QVERIFY(!form->OpenDocument(path("nul.htm"), false));
        QCOMPARE(prompts().asked().back().caption, QString("File I/O Error"));
        QVERIFY(prompts().asked().back().text.contains("NUL"));
        QCOMPARE(form->Documents().size(), 1);
    }

    void statusPanelsShowTheActiveDocument() {
        spit(path("b.htm"), "<P>b</P>\n");
        auto form = show({path("b.htm")});
        QVERIFY(form);
        TMDIChild* b = form->ActiveDocument();
        // Reads the modified, file-type and line:column panels together.
        auto panels = [&] {
            return QStringList{form->Panel("ModifiedPanel")->text(),
                               form->Panel("UnixPanel")->text(),
                               form->Panel("LineColPanel")->text()};
        };
        QCOMPARE(panels(), QStringList({"", "Unix File", "1:1"}));
        triggerFileNew(form->Action("FileNewItem"));
        TMDIChild* untitled = form->ActiveDocument();
        type(untitled, "abc");
        // After typing three characters the caret is at column 4. An untitled document has no file
        // type, so that panel is empty.
        QCOMPARE(panels(), QStringList({"Modified", "", "1:4"}));
        // Switching windows shows the other one's status.
        form->mdiArea()->setActiveSubWindow(form->mdiArea()->subWindowList()[0]);
        QCOMPARE(form->ActiveDocument(), b);
        QCOMPARE(panels(), QStringList({"", "Unix File", "1:1"}));
        // A window in the background that changes leaves the panels to the active one.
        spit(path("more.htm"), "more\r\n");
        // The untitled window changes while b is active.
        untitled->InsertFileAtCaret(path("more.htm"));
        QCOMPARE(panels(), QStringList({"", "Unix File", "1:1"}));
        form->mdiArea()->setActiveSubWindow(form->mdiArea()->subWindowList()[1]);
        // Once reactivated, the untitled window shows the change made in the background.
        QCOMPARE(panels()[0], QString("Modified"));
        // Closing the active window without saving: the one left shows its own status.
        prompts().answerMessage(MsgResult::No);
        form->Action("FileCloseItem")->trigger();
        QCoreApplication::processEvents();
        QCOMPARE(form->Documents(), QList<TMDIChild*>{b});
        QCOMPARE(panels(), QStringList({"", "Unix File", "1:1"}));
        // With no document the panels are empty.
        form->Action("FileCloseItem")->trigger();
        QCoreApplication::processEvents();
        QVERIFY(form->Documents().isEmpty());
        QCOMPARE(panels(), QStringList({"", "", ""}));
    }

    void enabledStatesWithAndWithoutADocument() {
        auto form = show();
        QVERIFY(form);
        // With no document open, every one of these commands is disabled.
        for (const char* off :
             {"FileCloseItem", "FileSaveItem", "FileSaveAsDosItem", "FileInsertItem",
              "FilePrintItem", "TableDesigner1", "RightMouseMenu1", "WindowCascadeItem",
              "WindowCloseAllItem", "InsertDateTime1"})
            QVERIFY2(!form->Action(off)->isEnabled(), off);
        for (const char* on : {"FileNewItem", "FileOpenItem", "FileExitItem", "HelpContentsItem",
                               "HelpAboutItem", "Preferences1", "EditorFont1", "CustomButtons1"})
            QVERIFY2(form->Action(on)->isEnabled(), on);
        QVERIFY(!form->Button("CutButton")->isEnabled());

        triggerFileNew(form->Action("FileNewItem"));
        QVERIFY(form->ActiveDocument());
        QCOMPARE(form->ActiveDocument()->Caption(), QString("Untitled"));
        for (const char* on :
             {"FileCloseItem", "FileSaveAsDosItem", "WindowCascadeItem", "WindowCloseAllItem"})
            QVERIFY2(form->Action(on)->isEnabled(), on);
        // A new, untouched document has nothing to save until it is typed into.
        QVERIFY(!form->Action("FileSaveItem")->isEnabled()); // nothing to save yet
        QVERIFY(form->Button("CutButton")->isEnabled());
        type(form->ActiveDocument(), "x");
        QVERIFY(form->Action("FileSaveItem")->isEnabled());
        QVERIFY(form->Button("SaveBtn")->isEnabled());
        QCOMPARE(form->Panel("ModifiedPanel")->text(), QString("Modified"));
        QCOMPARE(form->Panel("LineColPanel")->text(), QString("1:2"));
        // Six-digit line numbers fit the panel whole.
        QLabel* lineCol = form->Panel("LineColPanel");
        // The panel's width is taken now so the check below can show it grew.
        const int narrow = lineCol->width();
        std::string lines;
        for (int i = 1; i < 106960; ++i)
            lines += "\r\n";
        form->ActiveDocument()->Editor().InsertString(lines + "abc");
        // The short wait lets the status update queued by the insertion run.
        QTest::qWait(1);
        QCOMPARE(lineCol->text(), QString("106960:4"));
        QVERIFY(lineCol->contentsRect().width() >=
                lineCol->fontMetrics().horizontalAdvance("106960:888"));
        QVERIFY(lineCol->width() > narrow);
        // So do long columns, when the caret reaches them.
        form->ActiveDocument()->Editor().InsertString(std::string(12000, 'x'));
        QTest::qWait(1);
        // 4 + 12000 puts the caret at column 12004.
        QCOMPARE(lineCol->text(), QString("106960:12004"));
        QVERIFY(lineCol->contentsRect().width() >=
                lineCol->fontMetrics().horizontalAdvance("106960:12004"));

        // With the standard bar hidden, closing the last document leaves its buttons alone.
        form->Action("StandardToolBar1")->trigger();
        // The first toggle hides the standard toolbar.
        QVERIFY(form->StandardFloat()->isHidden());
        // Marked unmodified, so the close below asks no question, for which no answer is queued.
        form->ActiveDocument()->Editor().SetModified(false);
        form->Action("FileCloseItem")->trigger();
        QCoreApplication::processEvents();
        QVERIFY(form->Documents().isEmpty());
        // Closing the last document leaves the hidden bar's buttons as they were.
        QVERIFY(form->Button("CutButton")->isEnabled());
        form->Action("StandardToolBar1")->trigger();
        form->UpdateMenuItems();
        // Showing the bar again and refreshing disables Cut, since no document is open.
        QVERIFY(!form->Button("CutButton")->isEnabled());
        // The toggles are written at once.
        QCOMPARE(
            TSettingsStore(SettingsKeyPath()).ReadString("Settings", "DisplayStandardToolBar", ""),
            QString("1"));
        // The formatting bar starts hidden, so toggling it shows it and writes "1" at once.
        form->Action("FormattingToolBar1")->trigger();
        QVERIFY(!form->FormatFloater()->isHidden());
        QCOMPARE(
            TSettingsStore(SettingsKeyPath()).ReadString("Settings", "DisplayFormatToolBar", ""),
            QString("1"));
        QVERIFY(!form->ButtonShown("SpellButton"));
        QVERIFY(form->ButtonShown("TableButton"));
    }

    void closingAModifiedWindow() {
        auto form = show();
        QVERIFY(form);
        // Makes a new untitled document with typed text, so that closing it asks the save
        // question.
        auto modifiedDocument = [&] {
            triggerFileNew(form->Action("FileNewItem"));
            type(form->ActiveDocument(), "text");
            return form->ActiveDocument();
        };
        // Cancel keeps the window and its text.
        TMDIChild* doc = modifiedDocument();
        prompts().answerMessage(MsgResult::Cancel);
        form->Action("FileCloseItem")->trigger();
        QCoreApplication::processEvents();
        QCOMPARE(form->Documents().size(), 1);
        // The question names the caption in quotes and has two spaces after the full stop.
        QCOMPARE(prompts().asked().back().text,
                 QString("\"Untitled\" has changed.  Save this file?"));
        QCOMPARE(prompts().asked().back().buttons, MsgButtons::YesNoCancel);
        QCOMPARE(prompts().asked().back().kind, MsgKind::Warning);
        // Yes, but the name dialog is cancelled: nothing was saved, so the window stays.
        prompts().answerMessage(MsgResult::Yes).answerFile(std::nullopt);
        form->Action("FileCloseItem")->trigger();
        QCoreApplication::processEvents();
        // A cancelled name dialog saves nothing, so the window stays open.
        QCOMPARE(form->Documents().size(), 1);
        QCOMPARE(doc->Editor().GetPara(1), std::string("text"));
        // Yes with a name: saved, then closed.
        prompts().answerMessage(MsgResult::Yes).answerFile(path("kept"));
        form->Action("FileCloseItem")->trigger();
        QCoreApplication::processEvents();
        QVERIFY(form->Documents().isEmpty());
        // The default extension .htm is added to the name, and the text is saved with CRLF line
        // ends.
        QCOMPARE(slurp(path("kept.htm")), QByteArray("text\r\n"));
        // Saving under a new name adds it to the recent files.
        QCOMPARE(form->RecentFiles(), QStringList{path("kept.htm")});
        // No closes without saving.
        modifiedDocument();
        prompts().answerMessage(MsgResult::No);
        form->Action("FileCloseItem")->trigger();
        QCoreApplication::processEvents();
        QVERIFY(form->Documents().isEmpty());
    }

    void saveKeepsLfAndSaveAsWritesCrLf() {
        spit(path("unix.htm"), "<P>one</P>\n<P>two</P>\n");
        auto form = show({path("unix.htm")});
        QVERIFY(form);
        TMDIChild* doc = form->ActiveDocument();
        QCOMPARE(form->Panel("UnixPanel")->text(), QString("Unix File"));
        type(doc, "x");
        form->Action("FileSaveItem")->trigger();
        // A plain Save keeps the file's LF line ends, with the typed "x" at the start.
        QCOMPARE(slurp(path("unix.htm")), QByteArray("x<P>one</P>\n<P>two</P>\n"));
        QVERIFY(!doc->Editor().Modified());
        QCOMPARE(form->Panel("ModifiedPanel")->text(), QString());

        // Save As: the default extension is added, and the name keeps its letter case.
        prompts().answerFile(path("Copy"));
        // Save As DOS asks for a name; the answer queued above supplies "Copy" without an
        // extension.
        form->Action("FileSaveAsDosItem")->trigger();
        QCOMPARE(prompts().asked().back().caption, QString("Save As DOS File"));
        // The dialog offers the current file name, without its folder.
        QCOMPARE(prompts().asked().back().initial, QString("unix.htm"));
        // The DOS variant rewrites every line end as CRLF.
        QCOMPARE(slurp(path("Copy.htm")), QByteArray("x<P>one</P>\r\n<P>two</P>\r\n"));
        QCOMPARE(doc->Caption(), path("Copy.htm"));
        // The document now counts as a DOS file.
        QCOMPARE(form->Panel("UnixPanel")->text(), QString("DOS File"));
        // Save As Unix over an existing file asks first; a name with a "." keeps it.
        spit(path("page.html"), "old");
        // The name exists, so an overwrite question follows; "No" answers it.
        prompts().answerFile(path("page.html")).answerMessage(MsgResult::No);
        // Refusing the overwrite makes the save fail, and the old contents stay.
        QVERIFY(!doc->SaveDocumentAsUnix());
        QCOMPARE(prompts().asked().back().text, path("page.html") + " exists.  Overwrite?");
        QCOMPARE(slurp(path("page.html")), QByteArray("old"));
        prompts().answerFile(path("page.html")).answerMessage(MsgResult::Yes);
        QVERIFY(doc->SaveDocumentAsUnix());
        // The Unix variant writes LF, and ".html" is kept, with no extension added.
        QCOMPARE(slurp(path("page.html")), QByteArray("x<P>one</P>\n<P>two</P>\n"));
        QCOMPARE(form->Panel("UnixPanel")->text(), QString("Unix File"));
    }

    void aFailedSaveIsReportedAndTheTextStaysModified() {
        QDir().mkpath(path("gone"));
        spit(path("gone/page.htm"), "a\n");
        auto form = show({path("gone/page.htm")});
        QVERIFY(form);
        TMDIChild* doc = form->ActiveDocument();
        type(doc, "b");
        // Removing the folder under the open file makes the save fail.
        QDir(path("gone")).removeRecursively();
        prompts().answerMessage(MsgResult::Ok);
        QVERIFY(!doc->SaveDocument());
        QCOMPARE(prompts().asked().back().caption, QString("File I/O Error"));
        QVERIFY(prompts().asked().back().text.contains("page.htm"));
        // A failed save keeps the text marked as modified.
        QVERIFY(doc->Editor().Modified());
        QCOMPARE(form->Panel("ModifiedPanel")->text(), QString("Modified"));
    }

    void dropsOpenOrLink() {
        spit(path("Page.htm"), "<P>dropped</P>\r\n");
        // A real picture: a GIF holds NUL bytes, so it is no text document.
        spit(path("Picture.GIF"),
             QByteArray("GIF89a\x01\x00\x01\x00\x80\x00\x00\xff\xff\xff\x00\x00\x00!"
                        "\xf9\x04\x01\x00\x00\x00\x00,\x00\x00\x00\x00\x01\x00\x01\x00"
                        "\x00\x02\x02D\x01\x00;",
                        43));
        auto form = show();
        QVERIFY(form);
        // Sends a drag-enter and then a drop of one file, with the given modifier keys held.
        auto drop = [&](const QString& file, Qt::KeyboardModifiers mods) {
            QMimeData data;
            data.setUrls({QUrl::fromLocalFile(file)});
            // A drop reaches the window that accepted the drag's entry.
            QDragEnterEvent enter(QPoint(100, 100), Qt::CopyAction, &data, Qt::LeftButton, mods);
            QCoreApplication::sendEvent(form.get(), &enter);
            QDropEvent e(QPointF(100, 100), Qt::CopyAction, &data, Qt::LeftButton, mods);
            QCoreApplication::sendEvent(form.get(), &e);
        };
        // A plain drop opens the file as a document.
        drop(path("Page.htm"), Qt::NoModifier);
        QCOMPARE(form->Documents().size(), 1);
        TMDIChild* doc = form->ActiveDocument();
        // The caret goes to paragraph 1, column 4, right after "<P>".
        doc->Editor().SetCaretPosition(1, 4);
        // A Ctrl-drop links the file at the caret instead of opening it.
        drop(path("Page.htm"), Qt::ControlModifier);
        QCOMPARE(form->Documents().size(), 1);
        QCOMPARE(doc->Editor().GetPara(1), std::string("<P><A HREF=\"Page.htm\"></A>dropped</P>"));
        std::int32_t col = 0;
        doc->Editor().GetCaretPosition(col);
        // `<P><A HREF="Page.htm">` is 3 + 9 + 8 + 2 = 22 characters, so column 23 is right before
        // "</A>".
        QCOMPARE(col, 23); // between the two tags
        // A picture goes to the image dialog, Ctrl or not: never a document, never a link.
        {
            // The dialog double exists only within this block, so the drops are the only dialogs
            // it scripts.
            platform::ScriptedDialogs dialogs([](const QString& m) { QFAIL(qPrintable(m)); });
            QStringList sources;
            auto cancel = [&](QDialog& box) {
                sources << box.findChild<QLineEdit*>("SrcEdit")->text();
                // Rejecting keeps the document unchanged, so the checks after the block see the
                // same text.
                return QDialog::Rejected;
            };
            // One handler for each of the two drops.
            dialogs.then(cancel).then(cancel);
            drop(path("Picture.GIF"), Qt::ControlModifier);
            drop(path("Picture.GIF"), Qt::NoModifier);
            QCOMPARE(sources, (QStringList{path("Picture.GIF"), path("Picture.GIF")}));
        }
        QCOMPARE(form->Documents().size(), 1);
        QCOMPARE(doc->Editor().GetPara(1), std::string("<P><A HREF=\"Page.htm\"></A>dropped</P>"));
        // Neither a dropped document nor a dropped picture is added to the recent files.
        QVERIFY(form->RecentFiles().isEmpty());
    }

    void theWrapColumnFollowsTheEditorsWidth() {
        // Word wrap is switched on in the settings before the window is built, so the document
        // opens wrapped.
        TSettingsStore(SettingsKeyPath()).WriteBool("Settings", "WordWrap", true);
        // A paragraph of 200 words, long enough to wrap over several lines at any plausible width.
        spit(path("long.htm"), QByteArray("<P>") + QByteArray("word ").repeated(200) + "</P>\n");
        auto form = show({path("long.htm")});
        QVERIFY(form);
        qed::TQedHtmlEditor& ed = form->ActiveDocument()->Editor();
        QVERIFY(ed.WordWrap());
        QVERIFY(ed.VisibleCols() > 20);
        // Text wraps one column short of the editor's visible width.
        QCOMPARE(ed.WrapColumn(), ed.VisibleCols() - 1);
        QVERIFY(ed.LineCount() > 2 && ed.LineCount() < 100); // lines of many words each
        const int before = ed.WrapColumn();
        // Widening the document window must raise the wrap column with it.
        form->mdiArea()->activeSubWindow()->resize(900, 300);
        QCoreApplication::processEvents();
        QVERIFY(ed.WrapColumn() > before);
        QCOMPARE(ed.WrapColumn(), ed.VisibleCols() - 1);
    }

    void dialogsAreCentredOverTheMainWindow() {
        auto form = show();
        QVERIFY(form);
        // Odd sizes and positions make the centring arithmetic truncate.
        form->move(101, 51);
        form->resize(701, 501);
        QCoreApplication::processEvents();
        // The outer bounds made 701 by 501, whatever frame the platform draws.
        form->resize(QSize(701, 501) - (form->frameGeometry().size() - form->size()));
        QCoreApplication::processEvents();
        QDialog dialog;
        dialog.resize(201, 101);
        // The frame now has the intended outer bounds, so the expected dialog position can be
        // computed from them.
        QCOMPARE(form->frameGeometry(), QRect(101, 51, 701, 501));
        form->CenterOverMainWindow(&dialog);
        // 101 + 350 - 100 and 51 + 250 - 50: the halves of odd sizes truncated.
        QCOMPARE(dialog.pos(), QPoint(351, 251));
    }

    void progressMessageAndHelpCommands() {
        // Records each help request as a string instead of opening help.
        platform::RecordingHelp help;
        auto form = show();
        QVERIFY(form);
        // Progress is shown as a percentage in the file-type panel.
        form->ShowProgress(42);
        QCOMPARE(form->Panel("UnixPanel")->text(), QString("42%"));
        form->Action("HelpContentsItem")->trigger();
        form->Action("HelpSearchItem")->trigger();
        form->Action("HelpHowToUseItem")->trigger();
        form->Action("HelpTopicSearchItem")->trigger(); // no document: nothing
        triggerFileNew(form->Action("FileNewItem"));
        form->ActiveDocument()->Editor().InsertString("<TABLE BORDER=1>");
        // The caret stands inside TABLE, so the topic search sends that whole word.
        form->ActiveDocument()->Editor().SetCaretPosition(1, 3);
        form->Action("HelpTopicSearchItem")->trigger();
        // The plain Search command sends an empty key, hence the trailing space.
        QCOMPARE(help.requests, QStringList({"contents quillant32", "search quillant32 ",
                                             "help on help", "search rovovaza TABLE"}));
    }

    void positionsAndRecentFilesWrittenAtShutdown() {
        spit(path("r.htm"), "r\r\n");
        // The window's outer bounds are kept here for checking after it is gone.
        QRect outer;
        {
            auto form = show();
            QVERIFY(form);
            form->move(40, 30);
            form->resize(700, 500);
            QCoreApplication::processEvents();
            // The queued answer is the file that the Open command's dialog returns.
            prompts().answerFile(path("r.htm"));
            form->Action("FileOpenItem")->trigger();
            QCOMPARE(form->RecentFiles(), QStringList{path("r.htm")});
            outer = form->frameGeometry();
            // Closing runs the shutdown that writes the window position and the recent files. The
            // form itself is destroyed at the end of the block.
            QVERIFY(form->close());
        }
        TSettingsStore store(SettingsKeyPath());
        // The settings hold the outer frame size, not the client size.
        QCOMPARE(store.ReadInteger("Position", "Width", 0), outer.width());
        QCOMPARE(store.ReadInteger("Position", "Height", 0), outer.height());
        QCOMPARE(store.ReadInteger("Position", "Left", -1), outer.left());
        QCOMPARE(store.ReadString("Settings", "Maximize", ""), QString("0"));
        QCOMPARE(store.ReadString("Recent Files", "1", ""), path("r.htm"));
        auto again = show();
        QVERIFY(again);
        // A new window reads both back: the recent files and the same outer size.
        QCOMPARE(again->RecentFiles(), QStringList{path("r.htm")});
        QCOMPARE(again->frameGeometry().size(), outer.size()); // the same outer bounds
    }

    void closingTheMainWindowAsksEveryDocument() {
        auto form = show();
        QVERIFY(form);
        triggerFileNew(form->Action("FileNewItem"));
        type(form->ActiveDocument(), "one");
        triggerFileNew(form->Action("FileNewItem"));
        type(form->ActiveDocument(), "two");
        // "No" for the first document, then "Cancel" for the second stops the whole shutdown.
        prompts().answerMessage(MsgResult::No).answerMessage(MsgResult::Cancel);
        QVERIFY(!form->close());
        QCOMPARE(form->Documents().size(), 2);
        QCOMPARE(TSettingsStore(SettingsKeyPath()).ReadString("Position", "Width", "none"),
                 QString("none")); // nothing of the shutdown happened
        // With both answered "No", the close completes.
        prompts().answerMessage(MsgResult::No).answerMessage(MsgResult::No);
        QVERIFY(form->close());
    }

    void rightButtonMenuFromTheSettings() {
        auto form = show();
        QVERIFY(form);
        triggerFileNew(form->Action("FileNewItem"));
        TMDIChild* doc = form->ActiveDocument();
        auto entries = [&] {
            QStringList t;
            for (QAction* a : doc->RightButtonMenu()->actions())
                t << (a->isSeparator() ? QString("-") : a->text());
            return t;
        };
        // With no custom entries, only the fixed tail of the menu is present.
        QCOMPARE(entries(), QStringList({"-", "Edit Menu...", "-", "Help Topic Search..."}));
        TSettingsStore store(SettingsKeyPath());
        // Entries are read from key 0 upward while keys are consecutive. An unknown command name
        // is skipped.
        store.WriteString("CustomMenuItems", "0", "Cut1");
        store.WriteString("CustomMenuItems", "1", "NoSuchCommand");
        store.WriteString("CustomMenuItems", "2", "FileSaveItem");
        store.WriteString("CustomMenuItems", "3", "BoldButton");
        store.WriteString("CustomMenuItems", "5", "Copy1"); // after the gap: never read
        // The menu is built from the settings only when this is called, so it is rebuilt after the
        // writes.
        doc->BuildRightButtonMenu();
        // A button without a caption of its own is listed by its hint.
        QCOMPARE(entries(), QStringList({"Cu&t", "&Save", "Bold", "-", "Edit Menu...", "-",
                                         "Help Topic Search..."}));
        doc->Editor().InsertString("word");
        doc->Editor().SelectAll(true);
        // The first entry is Cut, which removes the selected "word" and leaves the paragraph
        // empty.
        doc->RightButtonMenu()->actions()[0]->trigger();
        QCOMPARE(doc->Editor().GetPara(1), std::string());
    }

    void aFailedSaveAsKeepsTheOldNameAndState() {
        spit(path("unix.htm"), "a\n");
        auto form = show({path("unix.htm")});
        QVERIFY(form);
        TMDIChild* doc = form->ActiveDocument();
        type(doc, "b");
        // The folder "nowhere" does not exist, so writing fails. The Ok is for the error message.
        prompts().answerFile(path("nowhere/page.htm")).answerMessage(MsgResult::Ok);
        QVERIFY(!doc->SaveDocumentAsDos());
        QCOMPARE(prompts().asked().back().caption, QString("File I/O Error"));
        QCOMPARE(doc->Caption(), path("unix.htm"));
        QCOMPARE(doc->Editor().FileName(), path("unix.htm").toStdString());
        QCOMPARE(form->windowTitle(), "Quillant32 Version 2.0c - [" + path("unix.htm") + "]");
        QVERIFY(form->RecentFiles().isEmpty());
        QVERIFY(doc->Editor().Modified());
        QCOMPARE(form->Panel("UnixPanel")->text(), QString("Unix File"));
        // A plain Save still goes to the old file, with its own line ends.
        QVERIFY(doc->SaveDocument());
        // The save writes back to the original file with LF, with "b" typed before "a".
        QCOMPARE(slurp(path("unix.htm")), QByteArray("ba\n"));
        // An untitled document stays untitled.
        triggerFileNew(form->Action("FileNewItem"));
        type(form->ActiveDocument(), "x");
        // The Ok is for the error message that follows the failed save.
        prompts().answerFile(path("nowhere/new")).answerMessage(MsgResult::Ok);
        QVERIFY(!form->ActiveDocument()->SaveDocumentAsUnix());
        QCOMPARE(form->ActiveDocument()->Caption(), QString("Untitled"));
        QCOMPARE(form->ActiveDocument()->Editor().FileName(), std::string("Untitled"));
        // The untitled document still shows no file type.
        QCOMPARE(form->Panel("UnixPanel")->text(), QString());
        QVERIFY(form->RecentFiles().isEmpty());
    }

    void savingAReadOnlyFileAsksFirst() {
        spit(path("ro.htm"), "old\n");
        // Only read permissions are set, so writing the file is refused.
        QFile::setPermissions(path("ro.htm"), QFile::ReadOwner | QFile::ReadGroup);
        prompts().answerMessage(MsgResult::Ok); // "File is read-only." at the open
        auto form = show({path("ro.htm")});
        QVERIFY(form);
        TMDIChild* doc = form->ActiveDocument();
        // The typed text makes the document modified, so File Save has something to write.
        type(doc, "new ");
        // Cancel: nothing is written and nothing changes.
        prompts().answerMessage(MsgResult::Cancel);
        form->Action("FileSaveItem")->trigger();
        // The question is copied, since later answers add entries to the recorded list.
        const auto question = prompts().asked().back();
        QCOMPARE(question.text, "\"" + path("ro.htm") +
                                    "\" is read-only.  Replace it all the same?\n\nYes replaces "
                                    "the file, No saves the document under another name, Cancel "
                                    "saves nothing.");
        QCOMPARE(question.buttons, MsgButtons::YesNoCancel);
        QCOMPARE(question.kind, MsgKind::Warning);
        QCOMPARE(slurp(path("ro.htm")), QByteArray("old\n"));
        QVERIFY(doc->Editor().Modified());
        // No offers Save As, in the document's own line ends; cancelling it saves nothing.
        prompts().answerMessage(MsgResult::No).answerFile(std::nullopt);
        // "No" opens Save As, and the cancelled name dialog makes the save fail.
        QVERIFY(!doc->SaveDocument());
        // The document has LF line ends, so the Unix variant of Save As is offered.
        QCOMPARE(prompts().asked().back().caption, QString("Save As UNIX File"));
        QCOMPARE(slurp(path("ro.htm")), QByteArray("old\n"));
        prompts().answerMessage(MsgResult::No).answerFile(path("copy.htm"));
        QVERIFY(doc->SaveDocument());
        // The copy gets the edited text with the document's LF line end.
        QCOMPARE(slurp(path("copy.htm")), QByteArray("new old\n"));
        // The document now belongs to the copy; the read-only file is untouched.
        QCOMPARE(doc->Caption(), path("copy.htm"));
        QCOMPARE(slurp(path("ro.htm")), QByteArray("old\n"));
        // Yes replaces it.
        prompts().answerMessage(MsgResult::Ok);
        // Reopening raises the read-only warning again, answered by the Ok queued above.
        TMDIChild* again = form->OpenDocument(path("ro.htm"), false);
        QVERIFY(again);
        type(again, "x");
        // "Yes" replaces the read-only file, and the save succeeds.
        prompts().answerMessage(MsgResult::Yes);
        QVERIFY(again->SaveDocument());
        QCOMPARE(slurp(path("ro.htm")), QByteArray("xold\n"));
        QVERIFY(!again->Editor().Modified());
    }

    void startUpMaximise() {
        TSettingsStore store(SettingsKeyPath());
        store.WriteBool("Settings", "Maximize", true);
        store.WriteBool("Settings", "ChildMaximize", true);
        auto form = show();
        QVERIFY(form);
        // QTRY_VERIFY keeps checking for a while, in case maximising takes effect some time after
        // `show`.
        QTRY_VERIFY(form->isMaximized());
        triggerFileNew(form->Action("FileNewItem"));
        QCoreApplication::processEvents();
        QVERIFY(form->mdiArea()->activeSubWindow()->isMaximized());
        QCOMPARE(form->windowTitle(), QString("Quillant32 Version 2.0c - [Untitled]"));
        // Marked unmodified, so destroying the window asks nothing.
        form->ActiveDocument()->Editor().SetModified(false);
        form.reset();
        // The flags are written back off, and a new window is shown to check that it starts
        // unmaximised.
        store.WriteBool("Settings", "Maximize", false);
        store.WriteBool("Settings", "ChildMaximize", false);
        form = show();
        QVERIFY(form);
        QVERIFY(!form->isMaximized());
        triggerFileNew(form->Action("FileNewItem"));
        QCoreApplication::processEvents();
        QVERIFY(!form->mdiArea()->activeSubWindow()->isMaximized());
    }

    void aNewDocumentWindowTakesItsFontAndUndoSettings() {
        auto form = show();
        QVERIFY(form);
        qedqt::LoadFixedFontList(); // as the program does at start-up
        TSettingsStore store(SettingsKeyPath());
        // The defaults: Courier New at -12, plain, with undo.
        triggerFileNew(form->Action("FileNewItem"));
        TMDIChild* plain = form->ActiveDocument();
        // The defaults, set out in the comment above.
        QCOMPARE(plain->Editor().FixedFont().Name(), std::string("Courier New"));
        QCOMPARE(plain->Editor().FixedFont().Size(), -12);
        QCOMPARE(plain->Editor().FixedFont().Style(), 0u);
        QVERIFY(plain->Editor().UndoBufferSize() > 0);
        QVERIFY(plain->Action("Undo1")->isEnabled());
        // Bold, italic and both, each read from the settings by a new window.
        const struct { bool bold, italic; } styles[] = {{true, false}, {false, true}, {true, true}};
        for (auto [bold, italic] : styles) {
            store.WriteString("Font", "Name", "Liberation Mono");
            store.WriteInteger("Font", "Size", -15);
            store.WriteBool("Font", "Bold", bold);
            store.WriteBool("Font", "Italic", italic);
            triggerFileNew(form->Action("FileNewItem"));
            const qed::TQedFixedFont& font = form->ActiveDocument()->Editor().FixedFont();
            QCOMPARE(font.Name(), std::string("Liberation Mono"));
            QCOMPARE(font.Size(), -15);
            // The style is a bit set of fsBold and fsItalic, 0 when plain.
            QCOMPARE(font.Style(),
                     (bold ? unsigned(qed::fsBold) : 0u) | (italic ? unsigned(qed::fsItalic) : 0u));
            // The editor's font, as converted for display, must show the same weight and slant.
            const QFont shown = qedqt::FontFor(font);
            QCOMPARE(shown.bold(), bold);
            QCOMPARE(shown.italic(), italic);
        }
        // "NoUndo" in "Debug": no history, and Undo and Redo are off.
        store.WriteBool("Debug", "NoUndo", true);
        triggerFileNew(form->Action("FileNewItem"));
        TMDIChild* noUndo = form->ActiveDocument();
        // With NoUndo set, the new editor has no undo buffer at all.
        QCOMPARE(int(noUndo->Editor().UndoBufferSize()), 0);
        QVERIFY(!noUndo->Action("Undo1")->isEnabled());
        QVERIFY(!noUndo->Action("Redo1")->isEnabled());
        type(noUndo, "abc");
        // With no history, undo leaves the typed text in place.
        noUndo->Editor().ExecuteCommand(qed::ccUndo);
        QCOMPARE(noUndo->Editor().GetPara(1), std::string("abc"));
        // Marked unmodified, so cleanup closes it without a question.
        noUndo->Editor().SetModified(false);
        // The setting applies only to windows made after it was written.
        QVERIFY(plain->Action("Undo1")->isEnabled()); // the earlier window keeps its own
    }

    void anErrorEscapingACommandIsShownAndTheProgramGoesOn() {
        // The exception handling under test belongs to TApplication, so the test first checks that
        // it is the running application.
        QVERIFY(dynamic_cast<TApplication*>(qApp));
        QPushButton button("Command");
        int runs = 0;
        connect(&button, &QPushButton::clicked, [&runs] {
            ++runs;
            // The first click throws a std::exception carrying a message, the second throws a
            // non-standard value, and the third returns normally.
            if (runs == 1) throw std::runtime_error("Disk on fire");
            if (runs == 2) throw 42;
        });
        button.show();
        QVERIFY(QTest::qWaitForWindowExposed(&button));
        // One Ok for each of the two error messages expected.
        prompts().answerMessage(MsgResult::Ok).answerMessage(MsgResult::Ok);
        QTest::mouseClick(&button, Qt::LeftButton);
        QCOMPARE(prompts().asked().size(), 1u);
        QCOMPARE(prompts().asked()[0].caption, QString("Error"));
        QCOMPARE(prompts().asked()[0].text, QString("Disk on fire"));
        QCOMPARE(prompts().asked()[0].kind, MsgKind::Error);
        QCOMPARE(prompts().asked()[0].buttons, MsgButtons::Ok);
        QTest::mouseClick(&button, Qt::LeftButton);
        // A thrown value that is not a std::exception has no message of its own, so a general one
        // is shown.
        QCOMPARE(prompts().asked().back().text, QString("An unexpected error occurred."));
        QTest::mouseClick(&button, Qt::LeftButton); // and the program goes on
        QCOMPARE(runs, 3);
        // The third click ran with no exception, so no further message appeared.
        QCOMPARE(prompts().asked().size(), 2u);
    }
};

// The tests run under the program's own application object, which shows escaping errors.
int main(int argc, char** argv) {
    TApplication app(argc, argv);
    // 96 DPI keeps the font metrics the same whatever display the tests run on.
    app.setAttribute(Qt::AA_Use96Dpi, true);
    MainWindowTest test;
    // Sets the source path Qt Test uses to find test data, as QTEST_MAIN would.
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "MainWindowTest.moc"
