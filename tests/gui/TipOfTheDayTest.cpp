// "Today's Tip": which tip shows and which is stored as the next, Next Tip, and the choice to
// show it at start-up.

#include "app/TipOfTheDay.h"
#include "WindowTestBase.h"
#include "app/Settings.h"

#include <QCheckBox>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

const QString kTip1 =
    "If you position the cursor anywhere in a tag and press Ctrl+J, the tag will be selected.";
const QString kTip2 =
    "If you select an IMG tag and then click on the Image button, you can edit the tag's "
    "attributes.";
const QString kTip3 =
    "You can hold down the Shift key when inserting the paragraph <P> and Heading <Hn> tags.";

QString storedNextTip() {
    // The "(absent)" default lets a missing key be told apart from an empty value.
    return TSettingsStore(SettingsKeyPath()).ReadString("Tips", "NextTip", "(absent)");
}

QString storedShowTips() {
    return TSettingsStore(SettingsKeyPath())
        .ReadString("Settings", "ShowTipsAtStartup", "(absent)");
}

TTipOfTheDayDlg& tipDialog(QDialog& d) {
    auto* tip = qobject_cast<TTipOfTheDayDlg*>(&d);
    // A queued answer that meets a different dialog ends the whole run with qFatal, printing that
    // dialog's title.
    if (!tip) qFatal("not the tip dialog: %s", qPrintable(d.windowTitle()));
    return *tip;
}

} // namespace

class TipOfTheDayTest : public WindowTestBase {
    Q_OBJECT

    // A main window, after the tip it may post at start.
    void showForm(const QStringList& files = {}) {
        form_ = std::make_unique<TMainForm>(files);
        form_->show();
        QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
        QTest::qWait(30);
    }

    // A main window started with ShowTipsAtStartup as given; answer handles the tip dialog if
    // it shows at start.
    void startWithTips(const char* showTips, std::function<int(QDialog&)> answer = {}) {
        TSettingsStore(SettingsKeyPath()).WriteString("Settings", "ShowTipsAtStartup", showTips);
        // The answer is queued before the form is shown because the start-up tip can appear during
        // showForm.
        if (answer) dialogs_->then(std::move(answer));
        showForm();
    }

private slots:
    void init() {
        useTemporarySettings(config_);
        installDoubles();
    }
    void cleanup() { stopWindow(); }

    // Any stored value outside 1 to 3, or not a number, shows tip 1. After tip n is shown, n+1 is
    // stored, so tip 3 stores "4", which the next showing treats as past the end.
    void theStoredNumberPicksTheTip_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("next");
        QTest::newRow("absent") << QString() << kTip1 << "2";
        QTest::newRow("2") << "2" << kTip2 << "3";
        QTest::newRow("3") << "3" << kTip3 << "4";
        QTest::newRow("4: past the last") << "4" << kTip1 << "2";
        QTest::newRow("0") << "0" << kTip1 << "2";
        QTest::newRow("-7") << "-7" << kTip1 << "2";
        QTest::newRow("abc") << "abc" << kTip1 << "2";
    }

    void theStoredNumberPicksTheTip() {
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        QFETCH(QString, next);
        // A null row writes nothing, so the NextTip key stays absent.
        if (!stored.isNull())
            TSettingsStore(SettingsKeyPath()).WriteString("Tips", "NextTip", stored);
        // With "0" no tip shows at start, so the only showing is the one triggered from the Help
        // menu.
        startWithTips("0");
        QString text;
        dialogs_->then([&](QDialog& d) {
            text = tipDialog(d).TipText->toPlainText();
            tipDialog(d).OKButton->click();
            return d.result();
        });
        form_->Action("HelpTipItem")->trigger();
        QCOMPARE(dialogs_->shown(), QStringList("Today's Tip"));
        QCOMPARE(text, shown);
        QCOMPARE(storedNextTip(), next);
    }

    // Two Next Tip clicks within one showing step from tip 1 to tip 3, and "4" is stored.
    void nextTipShowsTheFollowingOnes() {
        startWithTips("0");
        QStringList texts;
        dialogs_->then([&](QDialog& d) {
            TTipOfTheDayDlg& tip = tipDialog(d);
            texts << tip.TipText->toPlainText();
            tip.NextTipButton->click();
            texts << tip.TipText->toPlainText();
            tip.NextTipButton->click();
            texts << tip.TipText->toPlainText();
            return int(QDialog::Rejected);
        });
        form_->Action("HelpTipItem")->trigger();
        QCOMPARE(texts, QStringList({kTip1, kTip2, kTip3}));
        QCOMPARE(storedNextTip(), QString("4")); // three steps from 1
        // The fourth showing wraps round to the first.
        dialogs_->then([&](QDialog& d) {
            texts = QStringList(tipDialog(d).TipText->toPlainText());
            return int(QDialog::Rejected);
        });
        // The stored "4" is past the last tip, so this showing gives tip 1 and stores "2".
        form_->Action("HelpTipItem")->trigger();
        QCOMPARE(texts, QStringList(kTip1));
        QCOMPARE(storedNextTip(), QString("2"));
    }

    // At twice the scale the bulb is drawn at the screen's pixels, not blown up blurred.
    void theBulbIsSharpAtTwiceTheScale() {
        const QPixmap one = TipBulb(1.0), two = TipBulb(2.0);
        // The 2x pixmap has twice the pixels and a devicePixelRatio of 2, so it covers the same
        // 32x32 logical area.
        QCOMPARE(one.size(), QSize(32, 32));
        QCOMPARE(two.size(), QSize(64, 64));
        QCOMPARE(two.devicePixelRatio(), 2.0);
        // The same drawing: each pixel at 1x is near the average of its four at 2x.
        const QImage a = one.toImage(), b = two.toImage();
        int near = 0;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                int alpha = 0;
                // d%2 picks the column and d/2 the row of the 2x2 block. For x=3, y=5 the block is
                // (6,10), (7,10), (6,11) and (7,11). A pixel counts as near when the block's
                // average alpha is within 64 of the 1x alpha.
                for (int d = 0; d < 4; ++d)
                    alpha += b.pixelColor(2 * x + d % 2, 2 * y + d / 2).alpha();
                near += std::abs(alpha / 4 - a.pixelColor(x, y).alpha()) <= 64;
            }
        // 32*32*95/100 is 972 in integer arithmetic, so at least 972 of the 1024 pixels must
        // match.
        QVERIFY2(near >= 32 * 32 * 95 / 100, qPrintable(QString::number(near)));
    }

    // Both rows untick the box. Only OK stores the change, so closing the window leaves
    // ShowTipsAtStartup at "1".
    void theTipShowsAtStartUntilUntickedWithOK_data() {
        QTest::addColumn<bool>("pressOK");
        QTest::newRow("unticked, OK") << true;
        QTest::newRow("unticked, closed") << false;
    }

    void theTipShowsAtStartUntilUntickedWithOK() {
        QFETCH(bool, pressOK);
        bool ticked = false;
        startWithTips("1", [&](QDialog& d) {
            TTipOfTheDayDlg& tip = tipDialog(d);
            // The box must start ticked, because the setting read at start was "1".
            ticked = tip.CheckBox1->isChecked();
            tip.CheckBox1->setChecked(false);
            if (pressOK)
                tip.OKButton->click();
            else
                tip.close(); // the window's close box
            return d.result();
        });
        QCOMPARE(dialogs_->shown(), QStringList("Today's Tip"));
        QVERIFY(ticked);
        QCOMPARE(storedShowTips(), QString(pressOK ? "0" : "1"));
        QCOMPARE(storedNextTip(), QString("2")); // the start-up showing counts too
        stopWindow();

        // The next start: an unscripted tip would fail the test.
        installDoubles();
        if (!pressOK)
            dialogs_->then([](QDialog& d) {
                tipDialog(d).OKButton->click();
                return d.result();
            });
        showForm();
        QCOMPARE(dialogs_->shown().size(), pressOK ? 0 : 1);
    }

    void theTipComesAfterTheCommandLineFiles() {
        QTemporaryDir files;
        spit(files.filePath("a.htm"), "a\r\n");
        TSettingsStore(SettingsKeyPath()).WriteString("Settings", "ShowTipsAtStartup", "1");
        int documentsWhenShown = -1;
        // The count is taken while the tip is open. A value of 1 shows a.htm was already open when
        // the start-up tip appeared.
        dialogs_->then([&](QDialog&) {
            documentsWhenShown = int(form_->Documents().size());
            return int(QDialog::Rejected);
        });
        showForm(QStringList(files.filePath("a.htm")));
        QCOMPARE(documentsWhenShown, 1);
    }
};

QTEST_MAIN(TipOfTheDayTest)
#include "TipOfTheDayTest.moc"
