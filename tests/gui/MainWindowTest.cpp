#include "app/MainForm.h"

#include <QMdiArea>
#include <QtTest>

class MainWindowTest : public QObject {
    Q_OBJECT
private slots:
    void showsTheTitledFrameWithAnEmptyDocumentArea() {
        TMainForm form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QCOMPARE(form.windowTitle(), QString("Quillant32 Version 2.0c"));
        QVERIFY(form.mdiArea());
        QCOMPARE(form.centralWidget(), static_cast<QWidget*>(form.mdiArea()));
        QVERIFY(form.mdiArea()->subWindowList().isEmpty());
        QVERIFY(form.close());
        QVERIFY(!form.isVisible());
    }
};

QTEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"
