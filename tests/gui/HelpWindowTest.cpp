// The help window: contents, topics by name and the partial-key search, offscreen.

#include "platform/qt/QtHelp.h"

#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QTextBrowser>
#include <QtTest>

class HelpWindowTest : public QObject {
    Q_OBJECT
private slots:
    void contentsTopicsAndSearch() {
        platform::QtHelp help;
        help.showContents("quillant32");
        QVERIFY(help.window() && help.window()->isVisible());
        QVERIFY(help.currentPage().endsWith("quillant32/index.html"));
        auto* browser = help.window()->findChild<QTextBrowser*>();
        QVERIFY(browser->toPlainText().contains("Opening and saving files"));

        help.showTopic("quillant32", "Unix Files");
        QVERIFY(help.currentPage().endsWith("files.html"));
        QVERIFY(browser->toPlainText().contains("LF alone"));
        // The designers' Help buttons name these topics.
        help.showTopic("quillant32", "table_designer");
        QVERIFY(help.currentPage().endsWith("table_designer.html"));
        help.showTopic("quillant32", "form_designer");
        QVERIFY(help.currentPage().endsWith("form_designer.html"));
        help.showTopic("quillant32", "Special Characters");
        QVERIFY(browser->toPlainText().contains("Drag a palette by its coloured title strip."));
        help.showTopic("quillant32", "Tip of the Day");
        QVERIFY(browser->toPlainText().contains("Show tips at startup"));
        // The index offers words a reader types, not page names.
        for (QListWidgetItem* item :
             help.window()->findChild<QListWidget*>()->findItems("_", Qt::MatchContains))
            QFAIL(qPrintable("a page name in the index: " + item->text()));
        // The topics the link and image dialogs ask for.
        help.showTopic("quillant32", "link_url");
        QVERIFY(help.currentPage().endsWith("link_url.html"));
        QVERIFY(browser->toPlainText().contains("URLS.HIS"));
        help.showTopic("quillant32", "inline_img");
        QVERIFY(help.currentPage().endsWith("inline_img.html"));
        QVERIFY(browser->toPlainText().contains("Selected text is not an Image tag."));
        // The document properties dialog's topic, and the page of the transformations.
        help.showTopic("quillant32", "body");
        QVERIFY(help.currentPage().endsWith("body.html"));
        QVERIFY(browser->toPlainText().contains("onLoad"));
        help.showTopic("quillant32", "remove html tags");
        QVERIFY(help.currentPage().endsWith("transforms.html"));
        // The topics of the intelligent tag insert dialog and the page builder.
        help.showTopic("quillant32", "intelligent_insert");
        QVERIFY(help.currentPage().endsWith("intelligent_insert.html"));
        QVERIFY(browser->toPlainText().contains("Insert tags in this line?"));
        help.showTopic("quillant32", "page_builder");
        QVERIFY(help.currentPage().endsWith("page_builder.html"));
        QVERIFY(browser->toPlainText().contains("https://quillant32.example.org/"));
        // The element and object dialogs' Help buttons, and words for them in the index.
        for (const char* topic : {"hr", "marquee", "spacer", "multicol", "video"}) {
            help.showTopic("quillant32", topic);
            QVERIFY2(help.currentPage().endsWith(QString(topic) + ".html"), topic);
        }
        const std::pair<const char*, const char*> words[] = {{"base font", "font.html"},
                                                             {"java applet", "applet.html"},
                                                             {"script", "script.html"},
                                                             {"OLE object", "embed.html"},
                                                             {"horizontal rule", "hr.html"}};
        for (const auto& [word, page] : words) {
            help.showTopic("quillant32", word);
            QVERIFY2(help.currentPage().endsWith(page), word);
        }
        QVERIFY(browser->toPlainText().contains("Width (abs. or %)"));
        // The custom button editor's Help button, and the right-button menu in the index.
        help.showTopic("quillant32", "custom_buttons");
        QVERIFY(help.currentPage().endsWith("custom_buttons.html"));
        QVERIFY(browser->toPlainText().contains("CUSTOM.HTB"));
        help.showTopic("quillant32", "right mouse button menu");
        QVERIFY(help.currentPage().endsWith("right_menu.html"));
        help.showTopic("quillant32", "no such topic");
        QVERIFY(help.currentPage().endsWith("index.html"));

        // The tag reference, searched by the first letters of a word.
        help.searchKey("rovovaza", "TAB");
        auto* list = help.window()->findChild<QListWidget*>();
        QStringList shown;
        for (int i = 0; i < list->count(); ++i)
            if (!list->item(i)->isHidden()) shown << list->item(i)->text();
        QCOMPARE(shown, QStringList{"TABLE"});
        QVERIFY(help.currentPage().endsWith("index.html#table"));
        QCOMPARE(help.window()->findChild<QLineEdit*>()->text(), QString("TAB"));
        help.searchKey("rovovaza", "");
        int visible = 0;
        for (int i = 0; i < list->count(); ++i)
            visible += !list->item(i)->isHidden();
        QCOMPARE(visible, list->count());

        help.helpOnHelp();
        QVERIFY(help.currentPage().endsWith("quillant32/help.html"));
        help.quit();
        QTRY_VERIFY(!help.window());
    }
};

QTEST_MAIN(HelpWindowTest)
#include "HelpWindowTest.moc"
