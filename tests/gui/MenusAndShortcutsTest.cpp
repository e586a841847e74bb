// The menus and shortcuts of the main window and its document windows, pressed as a user would
// press them in the running window, offscreen, with the user's answers scripted.

#include "GuiTestSupport.h"
#include "app/MainForm.h"
#include "app/Settings.h"
#include "document/ChildMenus.h"
#include "document/ChildWin.h"
#include "document/CommandsNotBuilt.h"
#include "editor/qt/QedEditorWidget.h"
#include "platform/doubles/RecordingHelp.h"
#include "platform/doubles/ScriptedPrompts.h"

#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QToolButton>
#include <QToolTip>
#include <QtTest>

using platform::MsgResult;

namespace {

// The actions whose shortcuts the window answers right now: the main window's own, and those
// of the active document window and of its frame, but none of the other document windows.
QList<QAction*> liveActions(TMainForm& form) {
    // Actions under any other sub-window belong to a document that is not active and are left out.
    QMdiSubWindow* active = form.mdiArea()->activeSubWindow();
    // Walks up the parent chain to the nearest QMdiSubWindow. An action with no such ancestor is
    // treated as the main window's own.
    auto inOtherDocument = [&](QObject* o) {
        for (; o; o = o->parent())
            if (auto* sub = qobject_cast<QMdiSubWindow*>(o)) return sub != active;
        return false;
    };
    QList<QAction*> live;
    for (QAction* a : form.findChildren<QAction*>())
        if (!inOtherDocument(a)) live << a;
    // The active document's actions are added directly, whether or not findChildren reached them.
    if (TMDIChild* doc = form.ActiveDocument()) live << doc->actions();
    if (active && active->systemMenu()) live << active->systemMenu()->actions();
    // An action can be reached by more than one of these routes. Without removing repeats,
    // noTwoLiveActionsShareAKey would find its key owned twice.
    QList<QAction*> once;
    for (QAction* a : live)
        if (!once.contains(a)) once << a;
    return once;
}

// Whether anything but the menus it sits in answers the item's click. Takes the item out of
// its menus and cuts its handlers: only for a window that is thrown away afterwards.
bool hasHandler(QAction* a) {
    // Removing the action from each widget that holds it drops the connections those menus made.
    // Only receivers added elsewhere are left for the disconnect below.
    for (QObject* o : a->associatedObjects())
        if (auto* w = qobject_cast<QWidget*>(o)) w->removeAction(a);
    // A disconnect with a null receiver and a null slot cuts every receiver of triggered. It
    // returns true only if at least one was connected.
    return QObject::disconnect(a, &QAction::triggered, nullptr, nullptr);
}

} // namespace

class MenusAndShortcutsTest : public QObject {
    Q_OBJECT

    QTemporaryDir config_, files_;
    // Recreated in init for each test and reset in cleanup.
    std::unique_ptr<platform::ScriptedPrompts> prompts_;

    QString path(const QString& name) const { return files_.filePath(name); }
    platform::ScriptedPrompts& prompts() { return *prompts_; }

    // A main window, shown and active, with the given files open.
    std::unique_ptr<TMainForm> show(QStringList files = {}) {
        // The files given are opened as if named on the command line.
        auto form = std::make_unique<TMainForm>(files);
        form->show();
        form->activateWindow();
        // Returns null when the window never becomes active. Each test checks this with
        // QVERIFY(form) before going on.
        if (!QTest::qWaitForWindowActive(form.get())) return nullptr;
        QTest::qWait(20); // the posted opening of the command-line files
        return form;
    }

    // A key pressed where the user types: in the active document, else in the main window.
    static void press(TMainForm& form, Qt::Key key, Qt::KeyboardModifiers mods = {}) {
        // The editor of the active document is the target when there is one, so document shortcuts
        // are tried where they would really fire.
        QWidget* target = form.ActiveDocument()
                              ? static_cast<QWidget*>(form.ActiveDocument()->EditorWidget())
                              : static_cast<QWidget*>(&form);
        target->setFocus();
        QTest::keyClick(target, key, mods);
        // Lets any work the key posted run before the caller checks the outcome.
        QCoreApplication::processEvents();
    }

    static void type(QWidget* editor, const QString& text) {
        QTest::keyClicks(editor, text);
        QCoreApplication::processEvents(); // the editor's posted status
    }

    // Joins paragraphs 1 to ParaCount with "|". Paragraphs "ab" and "cd" give "ab|cd", and a
    // single empty paragraph gives "".
    static QString text(TMDIChild* doc) {
        QString t;
        for (std::int32_t p = 1; p <= doc->Editor().ParaCount(); ++p)
            t += (p > 1 ? "|" : "") + QString::fromStdString(doc->Editor().GetPara(p));
        return t;
    }

private slots:
    void init() {
        // Points the settings at the temporary directory, so each test starts from its own
        // settings.
        useTemporarySettings(config_);
        // The handler passed in fails the running test with the message it is given.
        prompts_ = std::make_unique<platform::ScriptedPrompts>(
            [](const QString& m) { QFAIL(qPrintable(m)); });
        // Two actions on one key make Qt run neither and say so.
        QTest::failOnWarning(QRegularExpression("Ambiguous shortcut"));
    }
    void cleanup() {
        // The prompts are dropped before the settings file they might touch is removed.
        prompts_.reset();
        QFile::remove(config_.filePath("quillant32/registry.ini"));
    }

    void noTwoLiveActionsShareAKey() {
        auto form = show();
        QVERIFY(form);
        // Two documents are opened, so the inactive one's actions exist and must be filtered out.
        triggerFileNew(form->Action("FileNewItem"));
        triggerFileNew(form->Action("FileNewItem"));
        type(form->ActiveDocument()->EditorWidget(), "x"); // Save comes alive
        std::map<QString, QString> owner;
        int keys = 0;
        for (QAction* a : liveActions(*form)) {
            // Disabled actions do not answer their keys, so only enabled ones are counted.
            if (!a->isEnabled()) continue;
            for (const QKeySequence& k : a->shortcuts()) {
                const QString key = k.toString();
                const QString name = a->objectName().isEmpty() ? a->text() : a->objectName();
                // emplace leaves the map unchanged when the key is already there. fresh is then
                // false, and the message names both owners.
                const auto [it, fresh] = owner.emplace(key, name);
                QVERIFY2(fresh, qPrintable(key + ": " + it->second + " and " + name));
                ++keys;
            }
        }
        // Every key of both windows was looked at: those of the commands built so far.
        QStringList live;
        for (const auto& [key, name] : owner)
            live << key;
        QStringList expected = {"Ctrl+N",      "Ctrl+O",     "Ctrl+W",   "Ctrl+S",  "F8",
                                "Shift+F5",    "Shift+F4",   "Ctrl+F10", "Ctrl+F5", "F1",
                                "Ctrl+F1",     "Ctrl+Z",     "Ctrl+Y",   "Ctrl+X",  "Ctrl+C",
                                "Ctrl+V",      "F7",         "Ctrl+H",   "Ctrl+P",  "Ctrl+U",
                                "Ctrl+Return", "Ctrl+Enter", "Ctrl+L",   "Ctrl+D",  "Ctrl+A",
                                "Ctrl+E",      "Ctrl+G",     "Ctrl+B",   "Ctrl+I"};
        expected << "Ctrl+F"
                 << "F3"
                 << "Ctrl+J" // find, find next, select tag
                 << "Ctrl+K"
                 << "Ctrl+M" // the link and image dialogs
                 << "F9"     // the browser test
                 << "Ctrl+R"
                 << "Ctrl+T"; // remove tags, title
        live.sort();
        expected.sort();
        QCOMPARE(live, expected);
        // Equal counts mean no key was counted twice across actions. With the sorted lists equal
        // as well, the live keys are exactly the expected ones.
        QCOMPARE(keys, int(expected.size()));
    }

    void markupShortcutsInsertTheirTags_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("mods");
        QTest::addColumn<QString>("inserted");
        // The key and the modifiers go into int columns, so the flags are stored as ints and cast
        // back in the test.
        const int C = Qt::ControlModifier;
        QTest::newRow("Ctrl+B Bold") << int(Qt::Key_B) << C << QString("<B></B>");
        QTest::newRow("Ctrl+I Italic") << int(Qt::Key_I) << C << QString("<I></I>");
        QTest::newRow("Ctrl+E Emphasis") << int(Qt::Key_E) << C << QString("<EM></EM>");
        QTest::newRow("Ctrl+G Strong") << int(Qt::Key_G) << C << QString("<STRONG></STRONG>");
        QTest::newRow("Ctrl+U Center") << int(Qt::Key_U) << C << QString("<CENTER></CENTER>");
        QTest::newRow("Ctrl+H Horizontal Rule") << int(Qt::Key_H) << C << QString("<HR>");
        QTest::newRow("Ctrl+P Paragraph") << int(Qt::Key_P) << C << QString("<P>");
        QTest::newRow("Ctrl+L List Item") << int(Qt::Key_L) << C << QString("<LI></LI>");
        QTest::newRow("Ctrl+D Definition Item") << int(Qt::Key_D) << C << QString("<DD>");
        QTest::newRow("Ctrl+A End Anchor") << int(Qt::Key_A) << C << QString("</A>");
        QTest::newRow("Ctrl+Enter Line Break") << int(Qt::Key_Return) << C << QString("<BR>");
        // The keypad Enter key reports KeypadModifier along with Ctrl, so it is a separate row
        // from Return.
        QTest::newRow("Ctrl+Enter on the keypad")
            << int(Qt::Key_Enter) << int(C | Qt::KeypadModifier) << QString("<BR>");
    }

    void markupShortcutsInsertTheirTags() {
        QFETCH(int, key);
        QFETCH(int, mods);
        QFETCH(QString, inserted);
        auto form = show();
        QVERIFY(form);
        triggerFileNew(form->Action("FileNewItem"));
        // Each row gets a fresh window and an empty document, so the whole text must equal the one
        // inserted tag.
        press(*form, Qt::Key(key), Qt::KeyboardModifiers(mods));
        QCOMPARE(text(form->ActiveDocument()), inserted);
    }

    void editShortcuts() {
        auto form = show();
        QVERIFY(form);
        triggerFileNew(form->Action("FileNewItem"));
        TMDIChild* doc = form->ActiveDocument();
        type(doc->EditorWidget(), "ab");
        // One undo takes away both typed characters.
        press(*form, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(text(doc), QString());
        // Repeat Last Markup runs Bold again, inside the first pair.
        press(*form, Qt::Key_B, Qt::ControlModifier);
        press(*form, Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(text(doc), QString("<B><B></B></B>"));
        // Selection is done through the editor, because Ctrl+A is bound to End Anchor.
        doc->Editor().SelectAll(true);
        press(*form, Qt::Key_X, Qt::ControlModifier);
        QCOMPARE(text(doc), QString());
        press(*form, Qt::Key_V, Qt::ControlModifier);
        doc->Editor().SelectAll(true);
        press(*form, Qt::Key_C, Qt::ControlModifier);
        // Pasting at the start of paragraph 1 puts the copied text in front of the existing text,
        // doubling it.
        doc->Editor().SetCaretPosition(1, 1);
        press(*form, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(text(doc), QString("<B><B></B></B><B><B></B></B>"));
        // The spelling item is hidden; its key still answers.
        prompts().answerMessage(MsgResult::Ok);
        press(*form, Qt::Key_F7);
        QCOMPARE(prompts().asked().size(), size_t(1));
        QCOMPARE(prompts().asked().back().text,
                 QString("Spell Checker not available in this version"));
    }

    void mainWindowShortcuts() {
        // Records the help requests made while it exists, which are compared below.
        platform::RecordingHelp help;
        spit(path("page.htm"), "<P>page</P>\r\n");
        auto form = show({path("page.htm")});
        QVERIFY(form);
        // True only when the named action fired exactly once for the key.
        auto pressed = [&](const char* item, Qt::Key key, Qt::KeyboardModifiers mods = {}) {
            QSignalSpy spy(form->Action(item), &QAction::triggered);
            press(*form, key, mods);
            return spy.count() == 1;
        };
        TMDIChild* doc = form->ActiveDocument();
        // The caret starts at the beginning of the opened file, so "a" lands before the existing
        // markup.
        type(doc->EditorWidget(), "a");
        QVERIFY(pressed("FileSaveItem", Qt::Key_S, Qt::ControlModifier));
        QCOMPARE(slurp(path("page.htm")), QByteArray("a<P>page</P>\r\n"));
        // Update Viewer is hidden, and saves on its key all the same.
        type(doc->EditorWidget(), "b");
        QVERIFY(pressed("FileUpdateViewerItem", Qt::Key_F8));
        QCOMPARE(slurp(path("page.htm")), QByteArray("ab<P>page</P>\r\n"));

        QVERIFY(pressed("WindowMaximizeItem", Qt::Key_F10, Qt::ControlModifier));
        QVERIFY(form->mdiArea()->activeSubWindow()->isMaximized());
        QVERIFY(pressed("WindowRestoreItem", Qt::Key_F5, Qt::ControlModifier));
        QVERIFY(!form->mdiArea()->activeSubWindow()->isMaximized());
        QVERIFY(pressed("WindowCascadeItem", Qt::Key_F5, Qt::ShiftModifier));
        QVERIFY(pressed("WindowTileVItem", Qt::Key_F4, Qt::ShiftModifier));
        QVERIFY(pressed("HelpContentsItem", Qt::Key_F1));
        // Places the caret inside the <P> tag, so the topic search request ends in that tag's
        // name.
        doc->Editor().SetCaretPosition(1, 4);
        QVERIFY(pressed("HelpTopicSearchItem", Qt::Key_F1, Qt::ControlModifier));
        QCOMPARE(help.requests, QStringList({"contents quillant32", "search rovovaza P"}));

        // An empty answer cancels the Open dialog, so only its caption is checked.
        prompts().answerFile(std::nullopt);
        QVERIFY(pressed("FileOpenItem", Qt::Key_O, Qt::ControlModifier));
        QCOMPARE(prompts().asked().back().caption, QString("Open File"));
        cancellingProperties(
            [&] { QVERIFY(pressed("FileNewItem", Qt::Key_N, Qt::ControlModifier)); });
        QCOMPARE(form->Documents().size(), 2);

        // Close asks about a modified text: Cancel keeps it, No closes it.
        type(form->ActiveDocument()->EditorWidget(), "new");
        // Cancel at the save question keeps the modified document open.
        prompts().answerMessage(MsgResult::Cancel);
        QVERIFY(pressed("FileCloseItem", Qt::Key_W, Qt::ControlModifier));
        QCOMPARE(prompts().asked().back().text,
                 QString("\"Untitled\" has changed.  Save this file?"));
        QCOMPARE(form->Documents().size(), 2);
        // No closes it without saving. The next Ctrl+W closes the unmodified page without asking.
        prompts().answerMessage(MsgResult::No);
        QVERIFY(pressed("FileCloseItem", Qt::Key_W, Qt::ControlModifier));
        QCOMPARE(form->Documents().size(), 1);
        QVERIFY(pressed("FileCloseItem", Qt::Key_W, Qt::ControlModifier));
        QVERIFY(form->Documents().isEmpty());
    }

    void commandsNotBuiltStayDisabled() {
        auto form = show();
        QVERIFY(form);
        triggerFileNew(form->Action("FileNewItem"));
        TMDIChild* doc = form->ActiveDocument();
        type(doc->EditorWidget(), "x"); // a status change: the enabling runs
        // Each name is looked up among the main window's components first, then among the
        // document's actions. The "enabled" property works for both widgets and actions.
        for (const QString& name : CommandsNotBuilt()) {
            QObject* command = form->FindComponent(name);
            if (!command) command = doc->Action(name);
            QVERIFY2(command, qPrintable(name));
            QVERIFY2(!command->property("enabled").toBool(), qPrintable(name));
        }
        // The right-button menu offers such a command disabled, built ones enabled.
        if (!CommandsNotBuilt().isEmpty()) {
            TSettingsStore(SettingsKeyPath())
                .WriteString("CustomMenuItems", "0", CommandsNotBuilt().constFirst());
            doc->BuildRightButtonMenu();
            QVERIFY(!doc->RightButtonMenu()->actions()[0]->isEnabled());
        }
        // Keys 0 and 1 are overwritten with built commands, replacing any name stored above.
        TSettingsStore(SettingsKeyPath()).WriteString("CustomMenuItems", "0", "Bold1");
        TSettingsStore(SettingsKeyPath())
            .WriteString("CustomMenuItems", "1", "IntelligentTagInsert1");
        doc->BuildRightButtonMenu();
        QVERIFY(doc->RightButtonMenu()->actions()[0]->isEnabled());
        QVERIFY(doc->RightButtonMenu()->actions()[1]->isEnabled());
        for (QObject* built : {form->FindComponent("HTMLPageBuilder1"),
                               static_cast<QObject*>(doc->Action("IntelligentTagInsert1"))})
            QVERIFY(built && built->property("enabled").toBool());
    }

    void elementAndObjectCommandsAreEnabled() {
        auto form = show();
        QVERIFY(form);
        triggerFileNew(form->Action("FileNewItem"));
        TMDIChild* doc = form->ActiveDocument();
        // Typing makes a status change, so the enabling logic runs before the checks.
        type(doc->EditorWidget(), "x");
        for (const char* name :
             {"HRwithOptions1", "Marquee1", "MultipleColumns1", "Spacer1", "Video1", "JavaApplet1",
              "Script1", "EmbedOLEobjectNetscape1", "FontSize1", "BaseFontSize1"})
            QVERIFY2(doc->Action(name)->isEnabled(), name);
        for (const char* name : {"FontButton", "MultiColButton"})
            QVERIFY2(form->FindComponent(name)->property("enabled").toBool(), name);
    }

    void everyEnabledItemHasItsCommand() {
        auto form = show();
        QVERIFY(form);
        triggerFileNew(form->Action("FileNewItem")); // its menus merge in
        QList<QAction*> items;
        // Descends into each submenu and collects every visible, enabled entry that is not a
        // separator.
        std::function<void(QMenu*)> collect = [&](QMenu* menu) {
            for (QAction* a : menu->actions()) {
                if (a->menu())
                    collect(a->menu());
                else if (!a->isSeparator() && a->isVisible() && a->isEnabled())
                    items << a;
            }
        };
        for (QAction* top : form->menuBar()->actions())
            collect(top->menu());
        // A lower bound, so the test cannot pass because the walk found nothing.
        QVERIFY(items.size() > 100);
        QStringList idle;
        for (QAction* a : items)
            if (!hasHandler(a)) idle << a->objectName();
        // Shown, enabled tool buttons must have a receiver on clicked. The disconnect also cuts
        // that receiver.
        for (QToolButton* b : form->findChildren<QToolButton*>())
            if (form->ButtonShown(b->objectName()) && b->isEnabled() &&
                !QObject::disconnect(b, &QToolButton::clicked, nullptr, nullptr))
                idle << b->objectName();
        QCOMPARE(idle, QStringList());
        // A document item without a command of its own is on the list of those not built.
        std::function<void(const std::vector<TMenuItemSpec>&)> check =
            [&](const std::vector<TMenuItemSpec>& rows) {
                for (const TMenuItemSpec& row : rows) {
                    check(row.items);
                    if (row.does.action == TMenuAction::None && row.items.empty() && row.visible &&
                        QLatin1String(row.caption) != QLatin1String("-"))
                        QVERIFY2(CommandNotBuilt(row.name), row.name);
                }
            };
        for (const TMenuSpec& menu : ChildMenuSpecs())
            check(menu.items);
    }

    void characterAndCustomBarTogglesChangeAndPersist_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("setting");
        // Each row pairs a toggle item with the setting that stores it.
        QTest::newRow("Extended") << QString("ExtendedToolBar1")
                                  << QString("DisplayForeignToolBar");
        QTest::newRow("Special") << QString("SpecialToolBar1") << QString("DisplaySpecialToolBar");
        QTest::newRow("Custom") << QString("CustomToolBar1") << QString("DisplayCustomToolBar");
    }

    void characterAndCustomBarTogglesChangeAndPersist() {
        QFETCH(QString, item);
        QFETCH(QString, setting);
        auto stored = [&] {
            return TSettingsStore(SettingsKeyPath()).ReadString("Settings", setting, "unset");
        };
        {
            auto form = show();
            QVERIFY(form);
            QVERIFY(!form->Action(item)->isChecked());
            form->Action(item)->trigger();
            QVERIFY(form->Action(item)->isChecked());
            // The setting is stored as "1" when the item is checked and "0" when it is not.
            QCOMPARE(stored(), QString("1"));
            if (item == "CustomToolBar1") QVERIFY(!form->CustomButtonDock()->isHidden());
            // Refreshing the menu items must keep the check set by the toggle.
            form->UpdateMenuItems();
            QVERIFY(form->Action(item)->isChecked());
        }
        auto again = show();
        QVERIFY(again);
        QVERIFY(again->Action(item)->isChecked());
        again->Action(item)->trigger();
        QVERIFY(!again->Action(item)->isChecked());
        QCOMPARE(stored(), QString("0"));
    }

    void customButtonsAndTheMenuEditorOpenFromOptions() {
        auto form = show();
        QVERIFY(form);
        QVERIFY(form->Action("CustomButtons1")->isEnabled());
        // The menu editor needs a document. Custom Buttons does not.
        QVERIFY(!form->Action("RightMouseMenu1")->isEnabled());
        triggerFileNew(form->Action("FileNewItem"));
        QVERIFY(form->Action("RightMouseMenu1")->isEnabled());
        platform::ScriptedDialogs dialogs([](const QString& m) { QFAIL(qPrintable(m)); });
        // Two dialogs are scripted in the order they open, and both are rejected. shown() then
        // lists their titles in that order.
        dialogs.then([](QDialog&) { return int(QDialog::Rejected); }).then([](QDialog&) {
            return int(QDialog::Rejected);
        });
        form->Action("CustomButtons1")->trigger();
        form->Action("RightMouseMenu1")->trigger();
        QCOMPARE(dialogs.shown(), (QStringList{"Custom Buttons", "Edit Right Mouse Button Menu"}));
    }

    void windowMenuListsTheDocuments() {
        spit(path("a.htm"), "a\r\n");
        // The "&" in this file name must show as a literal character in the menu, hence the
        // doubled "&&" expected below.
        spit(path("b&c.htm"), "b\r\n");
        auto form = show({path("a.htm"), path("b&c.htm")});
        QVERIFY(form);
        QMenu* window = form->menuBar()->findChild<QMenu*>("Window1");
        QVERIFY(window);
        auto list = [&] {
            // The list is rebuilt when the menu is about to show, so the signal is emitted before
            // the entries are read.
            emit window->aboutToShow();
            QList<QAction*> entries;
            for (QAction* a : window->actions())
                if (a->objectName() == "WindowListItem") entries << a;
            return entries;
        };
        QList<QAction*> entries = list();
        QCOMPARE(entries.size(), 2);
        // The entries are numbered with mnemonics from &1 in opening order. The last document
        // opened is active and checked.
        QCOMPARE(entries[0]->text(), "&1 " + path("a.htm"));
        QCOMPARE(entries[1]->text(), "&2 " + path("b&&c.htm"));
        QVERIFY(!entries[0]->isChecked());
        QVERIFY(entries[1]->isChecked());
        entries[0]->trigger();
        QCOMPARE(form->ActiveDocument(), form->Documents()[0]);
        entries = list();
        QVERIFY(entries[0]->isChecked());
        QVERIFY(!entries[1]->isChecked());
        // Closing a document takes it off the list.
        form->Documents()[0]->CloseWithoutAsking();
        QCoreApplication::processEvents();
        entries = list();
        QCOMPARE(entries.size(), 1);
        QCOMPARE(entries[0]->text(), "&1 " + path("b&&c.htm"));
        QVERIFY(entries[0]->isChecked());
    }

    void namesAndHints() {
        auto form = show();
        QVERIFY(form);
        triggerFileNew(form->Action("FileNewItem"));
        TMDIChild* doc = form->ActiveDocument();
        // The status line shows an ampersand once, as the system shows a doubled one.
        doc->Action("AmpersandSymbol1")->showStatusText(form->menuBar());
        QCOMPARE(form->Panel("StatusLine")->text(),
                 QString("Insert the HTML entity for a \"&\" symbol"));
        // A tag in a hint shows as written, on the one line, not as markup.
        doc->Action("HardRule1")->showStatusText(form->menuBar());
        QLabel* line = form->Panel("StatusLine");
        QCOMPARE(line->text(), QString("Insert a Horizontal Rule <HR> tag"));
        // A size hint at least as wide as the text means the hint fits on a single line.
        QVERIFY(line->sizeHint().width() >= line->fontMetrics().horizontalAdvance(line->text()));
        // So does the tool tip of the rule button.
        auto* rule = form->findChild<QToolButton*>("HRButton");
        // Sends a tool-tip help event to the button so it shows its tip.
        QHelpEvent tip(QEvent::ToolTip, QPoint(2, 2), rule->mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(rule, &tip);
        QTextDocument shown;
        // The tip is read as HTML. Its plain text must equal the raw tool tip, so the <HR> in it
        // is displayed rather than treated as markup.
        shown.setHtml(QToolTip::text());
        QCOMPARE(shown.toPlainText(), rule->toolTip());
        QVERIFY(rule->toolTip().contains("<HR>"));
        QToolTip::hideText();
        const std::pair<const char*, const char*> hints[] = {
            {"Tools2", ""},
            {"MFFR1", "Perform search and replace operations on multiple files"},
            {"FileTidyItem", "Syntax check and format the HTML tags in the current file"},
            {"DocumentProperties1", "Specify properties such as background, text, and link colors"},
            {"HTMLPageBuilder1", "Quickly and easily build your own home page by following "
                                 "step-by-step instructions"},
        };
        // An empty hint only checks that the item exists.
        for (auto [name, hint] : hints) {
            QVERIFY2(form->Action(name), name);
            if (*hint) QCOMPARE(form->Action(name)->statusTip(), QString(hint));
        }
        QCOMPARE(form->Action("Tools2")->text(), QString("T&ools..."));
        // These names must no longer be found among the components.
        for (const char* old :
             {"ToolsOptions1", "FileMultiSearchItem", "FileDocPropsItem", "PageBuilder1"})
            QVERIFY2(!form->FindComponent(old), old);
    }
};

// QTEST_MAIN creates the application object and runs the private slots, with init and cleanup
// around each test.
QTEST_MAIN(MenusAndShortcutsTest)

#include "MenusAndShortcutsTest.moc"
