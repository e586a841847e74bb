// The message and input boxes as the user sees them, and the doubles tests rely on.

#include "platform/BusyCursor.h"
#include "platform/Prompts.h"
#include "platform/doubles/CountingCursor.h"
#include "platform/doubles/ScriptedPrompts.h"
#include "platform/qt/QtPrompts.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFontDatabase>
#include <QFontDialog>
#include <QFontInfo>
#include <QGroupBox>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <functional>

using namespace platform;

namespace {

// Runs action on the modal dialog as soon as it is shown.
void whenModalShown(std::function<void(QWidget*)> action) {
    // The zero-delay timer fires only once the prompt's own modal event loop is running, so the
    // action runs while the call under test is still blocked. If no modal widget is active yet,
    // the check re-arms itself for the next pass of the loop instead of acting on nothing.
    QTimer::singleShot(0, [action] {
        QWidget* w = QApplication::activeModalWidget();
        if (!w) {
            whenModalShown(action);
            return;
        }
        action(w);
    });
}

// Labels are compared with their '&' mnemonic markers removed, so "&Yes" matches "Yes". The first
// match in child order wins. Callers click the result directly, so the label they name has to be
// on the box.
QAbstractButton* buttonWithText(QWidget* box, const QString& text) {
    for (auto* b : box->findChildren<QAbstractButton*>())
        if (b->text().remove('&') == text) return b;
    return nullptr;
}

} // namespace

class PlatformPromptsTest : public QObject {
    Q_OBJECT
private slots:
    // Each row names a button set, the labels expected to be visible, the label pressed and the
    // result expected. The last row presses Yes on a set whose default is No and expects Yes, so
    // the default never changes what a click returns.
    void messageBoxShowsButtonSetsAndReturnsThePressedButton_data() {
        QTest::addColumn<int>("buttons");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QString>("press");
        QTest::addColumn<int>("result");
        QTest::newRow("ok") << int(MsgButtons::Ok) << QStringList{"OK"} << "OK"
                            << int(MsgResult::Ok);
        QTest::newRow("yes/no") << int(MsgButtons::YesNo) << QStringList{"Yes", "No"} << "No"
                                << int(MsgResult::No);
        QTest::newRow("yes/no/cancel")
            << int(MsgButtons::YesNoCancel) << QStringList{"Yes", "No", "Cancel"} << "Cancel"
            << int(MsgResult::Cancel);
        QTest::newRow("yes/no/all") << int(MsgButtons::YesNoAll) << QStringList{"Yes", "No", "All"}
                                    << "All" << int(MsgResult::All);
        QTest::newRow("yes/no, no the default")
            << int(MsgButtons::YesNoDefaultNo) << QStringList{"Yes", "No"} << "Yes"
            << int(MsgResult::Yes);
    }

    // Return should take the default button: Yes for a plain Yes/No set, and No when the set makes
    // No the default.
    void enterTakesTheDefaultAnswer_data() {
        QTest::addColumn<int>("buttons");
        QTest::addColumn<int>("result");
        QTest::newRow("yes/no") << int(MsgButtons::YesNo) << int(MsgResult::Yes);
        QTest::newRow("no the default") << int(MsgButtons::YesNoDefaultNo) << int(MsgResult::No);
    }

    void enterTakesTheDefaultAnswer() {
        QFETCH(int, buttons);
        QFETCH(int, result);
        // The key press is armed before the call because messageBox blocks until the box closes;
        // arming it afterwards would never run.
        whenModalShown([](QWidget* box) { QTest::keyClick(box, Qt::Key_Return); });
        QtPrompts p;
        QCOMPARE(int(p.messageBox("C", "Lose your changes?", MsgKind::Confirmation,
                                  MsgButtons(buttons))),
                 result);
    }

    void messageBoxShowsButtonSetsAndReturnsThePressedButton() {
        QFETCH(int, buttons);
        QFETCH(QStringList, shown);
        QFETCH(QString, press);
        QFETCH(int, result);
        QStringList seen;
        QString text;
        // The lambda captures by reference and runs inside messageBox's modal loop. That means
        // seen and text are filled before messageBox returns and the comparisons below read them.
        whenModalShown([&](QWidget* box) {
            for (auto* b : box->findChildren<QAbstractButton*>())
                if (b->isVisible()) seen << b->text().remove('&');
            text = static_cast<QMessageBox*>(box)->text();
            buttonWithText(box, press)->click();
        });
        QtPrompts p;
        const MsgResult r =
            p.messageBox("Caption", "Save && close?", MsgKind::Confirmation, MsgButtons(buttons));
        QCOMPARE(int(r), result);
        // Both lists are sorted so the check ignores the order in which the layout places the
        // buttons.
        seen.sort();
        shown.sort();
        QCOMPARE(seen, shown);
        QCOMPARE(text, QString("Save & close?"));
    }

    // A short question is still as wide as its title, which the window frame would cut.
    void shortQuestionsAreAsWideAsTheirTitles() {
        // The caption is deliberately far longer than the one-word prompt, so any width the box
        // reaches comes from the title and not from the text.
        const QString caption = "Entity by Character Value, a caption longer than its question";
        int width = 0;
        QtPrompts p;
        whenModalShown([&](QWidget* box) {
            // The width is taken while the box is shown, then the box is rejected so inputBox
            // returns and the check can run.
            width = box->width();
            static_cast<QDialog*>(box)->reject();
        });
        p.inputBox(caption, "Value:", "");
        // The failure message prints the measured width, so a narrow box shows by how much it
        // missed.
        QVERIFY2(width >= WidthForTitle(caption), qPrintable(QString::number(width)));
        whenModalShown([&](QWidget* box) {
            width = box->width();
            buttonWithText(box, "OK")->click();
        });
        p.messageBox(caption, "Done.", MsgKind::Information, MsgButtons::Ok);
        QVERIFY2(width >= WidthForTitle(caption), qPrintable(QString::number(width)));
    }

    // Escape on a Yes/No/Cancel box must return Cancel, the answer that changes nothing.
    void escapeGivesTheSafestAnswer() {
        whenModalShown([](QWidget* box) { QTest::keyClick(box, Qt::Key_Escape); });
        QtPrompts p;
        QCOMPARE(p.messageBox("C", "T", MsgKind::Warning, MsgButtons::YesNoCancel),
                 MsgResult::Cancel);
    }

    // Accepting returns whatever the edit holds, even after the user changed it. Rejecting returns
    // an empty optional rather than the initial text.
    void inputBoxReturnsTheTextOrNothing() {
        QtPrompts p;
        whenModalShown([](QWidget* dlg) {
            auto* edit = dlg->findChild<QLineEdit*>();
            QCOMPARE(edit->text(), QString("initial"));
            edit->setText("typed");
            static_cast<QDialog*>(dlg)->accept();
        });
        QCOMPARE(p.inputBox("Cap", "Prompt", "initial"), std::optional<QString>("typed"));
        whenModalShown([](QWidget* dlg) { static_cast<QDialog*>(dlg)->reject(); });
        QCOMPARE(p.inputBox("Cap", "Prompt", "x"), std::optional<QString>());
    }

    void fontDialogOffersFixedPitchFontsWithoutEffects() {
        QtPrompts p;
        QFont initial("Courier New"); // an alias: the dialog shows the family it resolves to
        initial.setPointSize(11);
        QStringList families;
        QString preset;
        bool effectsShown = true;
        QList<int> samples; // the room each sample has above its text's height
        whenModalShown([&](QWidget* dlg) {
            auto* fonts = static_cast<QFontDialog*>(dlg);
            // The family is read before the font is changed below, so it reflects what the dialog
            // chose to preselect for the alias.
            preset = fonts->currentFont().family();
            // The family list is the first list view of the dialog.
            auto* list = dlg->findChild<QListView*>();
            // The list guard keeps the loop from running if the dialog has no list view. In that
            // case families stays empty and the non-empty check below fails.
            for (int r = 0; list && r < list->model()->rowCount(); ++r)
                families << list->model()->index(r, 0).data().toString();
            // The flag starts false and any check box visible within the dialog sets it. The
            // effects options must therefore have no visible check box at all.
            effectsShown = false;
            for (QCheckBox* c : dlg->findChildren<QCheckBox*>())
                effectsShown = effectsShown || c->isVisibleTo(dlg);
            // The sample keeps room to show its text once the effects are gone.
            for (QGroupBox* g : dlg->findChildren<QGroupBox*>())
                if (g->isVisibleTo(dlg))
                    for (QLineEdit* e : g->findChildren<QLineEdit*>())
                        samples << e->height() - e->fontMetrics().height();
            // Underline is switched on in the dialog on purpose, so the check below shows that
            // chooseFixedFont drops effects from the font it returns.
            QFont chosen = fonts->currentFont();
            chosen.setUnderline(true);
            fonts->setCurrentFont(chosen);
            fonts->accept();
        });
        const std::optional<QFont> chosen = p.chooseFixedFont(initial);
        QVERIFY(chosen);
        QVERIFY(!chosen->underline());
        // The point size set on the initial font must survive the round trip through the dialog.
        QCOMPARE(chosen->pointSize(), 11);
        QVERIFY(!effectsShown);
        // Exactly one visible group box may hold a line edit, and its height must leave room of
        // zero or more pixels above its text.
        QCOMPARE(samples.size(), 1);
        QVERIFY2(samples[0] >= 0, qPrintable(QString::number(samples[0])));
        // The preset family is compared with the family the alias resolves to, not with the alias
        // name itself.
        QCOMPARE(preset, QFontInfo(initial).family());
        QVERIFY(!families.isEmpty());
        // Every listed family must be fixed-pitch; the failure message names the family that is
        // not.
        for (const QString& f : families)
            QVERIFY2(QFontDatabase::isFixedPitch(f), qPrintable(f));
        // Rejecting the dialog gives an empty optional and no font.
        whenModalShown([](QWidget* dlg) { static_cast<QDialog*>(dlg)->reject(); });
        QCOMPARE(p.chooseFixedFont(initial), std::optional<QFont>());
    }

    void folderBrowserReturnsTheFolderOrNothing() {
        QtPrompts p;
        // QTemporaryDir gives an existing folder to start the browser in, and removes it again
        // when the test ends.
        QTemporaryDir dir;
        whenModalShown([&](QWidget* dlg) {
            auto* files = static_cast<QFileDialog*>(dlg);
            QCOMPARE(files->windowTitle(), QString("Pick"));
            QCOMPARE(files->fileMode(), QFileDialog::Directory);
            // Both paths go through QDir::absolutePath so that differing path spellings of the
            // same folder still compare equal.
            QCOMPARE(files->directory().absolutePath(), QDir(dir.path()).absolutePath());
            files->reject();
        });
        QCOMPARE(p.chooseFolder("Pick", dir.path()), std::optional<QString>());
    }

    void shownTextHalvesDoubledAmpersands() {
        QCOMPARE(shownMessageText("A && B"), QString("A & B"));
        // Each pair of ampersands is halved, so four become two and are not collapsed to one.
        QCOMPARE(shownMessageText("&&&&"), QString("&&"));
        QCOMPARE(shownMessageText("no amp"), QString("no amp"));
    }

    void scriptedDoubleAnswersInOrderAndRecordsTheQuestions() {
        QStringList failures;
        {
            // The double takes a callback for its failures. While it lives, prompts() hands out
            // this double, and the last check of the test shows the Qt prompts come back once it
            // is destroyed.
            ScriptedPrompts s([&](const QString& m) { failures << m; });
            // Answers are queued in the order the questions will come; each setter returns the
            // double, so calls chain.
            s.answerMessage(MsgResult::Yes).answerInput(QString("abc"));
            QCOMPARE(prompts().messageBox("C", "Q?", MsgKind::Confirmation, MsgButtons::YesNo),
                     MsgResult::Yes);
            QCOMPARE(prompts().inputBox("C2", "P", "i"), std::optional<QString>("abc"));
            // asked() records each question in order, with its text, its buttons and, for inputs,
            // the initial value.
            QCOMPARE(int(s.asked().size()), 2);
            QCOMPARE(s.asked()[0].text, QString("Q?"));
            QCOMPARE(int(s.asked()[0].buttons), int(MsgButtons::YesNo));
            QCOMPARE(s.asked()[1].initial, QString("i"));
        }
        // Failures are checked only after the scope closes, because, as the next test shows,
        // answers left unused are reported when the double is destroyed.
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join("; ")));
        // Once the double is gone, the Qt prompts are back.
        QVERIFY(dynamic_cast<QtPrompts*>(&prompts()) != nullptr);
    }

    // The three failures are a question with no answer queued, an answer of the wrong sort for the
    // question, and an answer never used. They arrive in that order, the last at destruction.
    void scriptedDoubleFailsOnUnscriptedWrongSortAndUnusedAnswers() {
        QStringList failures;
        {
            ScriptedPrompts s([&](const QString& m) { failures << m; });
            // Asked before any answer is queued, so this call is reported as unscripted.
            prompts().messageBox("C", "nobody scripted me", MsgKind::Error, MsgButtons::Ok);
            s.answerInput(QString("x"));
            // The queued answer is an input answer, so a message box here does not match it.
            prompts().messageBox("C", "wrong sort", MsgKind::Error, MsgButtons::Ok);
            // This answer is never asked for and is reported when s goes out of scope.
            s.answerMessage(MsgResult::Ok);
        }
        QCOMPARE(failures.size(), 3);
        QVERIFY(failures[0].contains("unscripted"));
        QVERIFY(failures[1].contains("another sort"));
        QVERIFY(failures[2].contains("never asked"));
    }

    void busyCursorLastsForItsScopeAndNests() {
        // The test starts with no override cursor set.
        QVERIFY(!QGuiApplication::overrideCursor());
        {
            BusyCursor outer;
            QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
            { BusyCursor inner; }
            // Destroying the inner BusyCursor leaves the outer one's wait cursor in place; only
            // the outermost scope clears it.
            QVERIFY(QGuiApplication::overrideCursor());
        }
        QVERIFY(!QGuiApplication::overrideCursor());

        // CountingCursor counts instead of touching the real cursor. Two nested BusyCursors reach
        // depth 2, yet the cursor is shown only once, and depth returns to 0 when both end.
        CountingCursor counting;
        {
            BusyCursor a;
            BusyCursor b;
            QCOMPARE(counting.depth(), 2);
        }
        QCOMPARE(counting.depth(), 0);
        QCOMPARE(counting.timesShown(), 1);
    }
};

// QTEST_MAIN supplies main, creates the QApplication these dialogs need and runs every private
// slot.
QTEST_MAIN(PlatformPromptsTest)
#include "PlatformPromptsTest.moc"
