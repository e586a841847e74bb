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
