// The element and object commands: their dialogs filled and pressed through the dialog double,
// the document's text and the last markup checked after each.

#include "dialogs/ElementDialogs.h"
#include "WindowTestBase.h"
#include "app/CustomButtonDialogs.h"
#include "app/SetupManager.h"
#include "app/TipOfTheDay.h"
#include "app/ToolDlg.h"
#include "dialogs/ElementDialogParts.h"
#include "dialogs/DocInfoDlg.h"
#include "dialogs/ObjectDialogs.h"
#include "document/MultiFind.h"
#include "editor/qt/QedEditorWidget.h"
#include "platform/doubles/FakeFontFamilies.h"
#include "platform/doubles/FakeSystemInfo.h"
#include "platform/doubles/RecordingHelp.h"

#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFontDatabase>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <QtTest>

namespace {

// Casts the shown dialog to the type the script expects; a different dialog aborts the whole run
// with its title, so a script out of step never clicks buttons on the wrong box.
template <class Box>
Box& as(QDialog& d) {
    auto* box = qobject_cast<Box*>(&d);
    if (!box) qFatal("unexpected dialog %s", qPrintable(d.windowTitle()));
    return *box;
}

// A step that fills the dialog of type Box and presses OK.
template <class Box>
platform::ScriptedDialogs::Step ok(std::function<void(Box&)> fill = {}) {
    // The step runs the optional fill on the typed dialog, clicks OK and hands back the dialog's
    // result code.
    return [fill](QDialog& d) {
        Box& box = as<Box>(d);
        if (fill) fill(box);
        box.OKButton->click();
        return d.result();
    };
}

template <class Box>
platform::ScriptedDialogs::Step cancel() {
    // Clicks Cancel without filling anything and hands back the dialog's result code.
    return [](QDialog& d) {
        as<Box>(d).CancelButton->click();
        return d.result();
    };
}

void selectFaces(QListWidget* list, const QStringList& faces) {
    // Matches each face by its exact name, so a name absent from the list gives no item.
    for (const QString& face : faces)
        list->findItems(face, Qt::MatchExactly).value(0)->setSelected(true);
}

} // namespace

// Uses form_, dialogs_, prompts_, newDocument and textOf from WindowTestBase; dialogs_ is fed one
// step per dialog expected, in the order the dialogs open.
class ElementDialogsTest : public WindowTestBase {
    Q_OBJECT

    std::unique_ptr<platform::FakeFontFamilies> fonts_;

    // Runs the document's named action, as its menu item would.
    void trigger(TMDIChild* doc, const char* item) { doc->Action(item)->trigger(); }
    // A document holding the given text with all of it selected, so the wrapping commands surround
    // it.
    TMDIChild* selected(const std::string& text) {
        TMDIChild* doc = newDocument(text);
        doc->Editor().SelectAll(false);
        return doc;
    }

private slots:
    void init() {
        startWindow();
        // For the life of this object the dialogs list these five families instead of the
        // desktop's; one name is non-ASCII for the encoding test.
        fonts_ = std::make_unique<platform::FakeFontFamilies>(
            QStringList{"Verdana", "Arial", "Times", "Courier", "Caf\u00e9 Sans"});
    }
    // The window goes first, then the fake font list, so nothing still open reads the families
    // after they are dropped.
    void cleanup() {
        stopWindow();
        fonts_.reset();
    }

    void ruleUntouchedIsLeftAlignedAndRepeatsWithCtrlY() {
        TMDIChild* doc = newDocument();
        dialogs_->then(ok<THRBox>());
        trigger(doc, "HRwithOptions1");
        // An untouched dialog still writes ALIGN="left".
        QCOMPARE(textOf(doc), std::string("<HR ALIGN=\"left\">"));
        QCOMPARE(form_->LastMarkupControl(), doc->Action("HRwithOptions1"));
        // Repeat runs the dialog again; a cancel inserts nothing and is still remembered.
        form_->SetLastMarkupControl(nullptr);
        dialogs_->then(ok<THRBox>([](THRBox& b) {
            b.AlignCombo->setEditText("center");
            b.SizeEdit->setText("3");
            b.WidthEdit->setText("50%");
            b.NoShadeCheck->setChecked(true);
        }));
        dialogs_->then(cancel<THRBox>());
        // Consumes the filled step and inserts the centred rule; the Ctrl+Y below repeats the
        // command and meets the cancel step.
        trigger(doc, "HRwithOptions1");
        // Ctrl+Y is sent to the editor widget, so it must have the focus.
        doc->EditorWidget()->setFocus();
        QTest::keyClick(doc->EditorWidget(), Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(textOf(doc),
                 std::string("<HR ALIGN=\"left\"><HR ALIGN=\"center\" SIZE=3 WIDTH=50% NOSHADE>"));
        QCOMPARE(form_->LastMarkupControl(), doc->Action("HRwithOptions1"));
        // Three dialogs: the untouched one, the filled one and the cancelled repeat.
        QCOMPARE(dialogs_->shown().size(), 3);
    }

    void ruleButtonWithShiftHeldOpensTheDialog() {
        platform::FakeSystemInfo system;
        system.shift = true;
        TMDIChild* doc = newDocument();
        // Index 2 of the alignment list is expected to write ALIGN="right".
        dialogs_->then(ok<THRBox>([](THRBox& b) { b.AlignCombo->setCurrentIndex(2); }));
        // With Shift reported held, the toolbar button opens the dialog, and the result is
        // remembered as the options action.
        form_->findChild<QToolButton*>("HRButton")->click();
        QCOMPARE(textOf(doc), std::string("<HR ALIGN=\"right\">"));
        QCOMPARE(form_->LastMarkupControl(), doc->Action("HRwithOptions1"));
    }

    void fontDialogsWrapTheSelection_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<std::function<void(TFontDlg&)>>("fill");
        QTest::addColumn<QString>("expected");
        using Fill = std::function<void(TFontDlg&)>;
        QTest::newRow("empty") << "FontSize1" << Fill() << "<FONT>Home</FONT>";
        // Four faces are selected but the expected markup lists three, in alphabetical order.
        QTest::newRow("four faces, three written") << "FontSize1" << Fill([](TFontDlg& d) {
            selectFaces(d.FontList, {"Verdana", "Times", "Arial", "Courier"});
        }) << "<FONT FACE=\"Arial,Courier,Times\">Home</FONT>";
        // A typed 0 is written as given.
        QTest::newRow("size 0 typed")
            << "FontSize1" << Fill([](TFontDlg& d) { QTest::keyClicks(d.SizeEdit, "0"); })
            << "<FONT SIZE=\"0\">Home</FONT>";
        QTest::newRow("size -2 typed")
            << "FontSize1" << Fill([](TFontDlg& d) { QTest::keyClicks(d.SizeEdit, "-2"); })
            << "<FONT SIZE=\"-2\">Home</FONT>";
        // The base font command writes BASEFONT instead of FONT.
        QTest::newRow("base font, absolute 3") << "BaseFontSize1" << Fill([](TFontDlg& d) {
            d.AbsoluteCheck->setChecked(true);
            QTest::keyClicks(d.SizeEdit, "3");
        }) << "<BASEFONT SIZE=\"3\">Home</BASEFONT>";
    }
    void fontDialogsWrapTheSelection() {
        QFETCH(QString, item);
        QFETCH(std::function<void(TFontDlg&)>, fill);
        QFETCH(QString, expected);
        TMDIChild* doc = selected("Home");
        dialogs_->then(ok<TFontDlg>(fill));
        trigger(doc, qPrintable(item));
        QCOMPARE(QString::fromStdString(textOf(doc)), expected);
        QCOMPARE(form_->LastMarkupControl(), doc->Action(item));
        // The first dialog title recorded tells which command ran: "Font" or "Base Font".
        QCOMPARE(dialogs_->shown().value(0), item == "FontSize1" ? "Font" : "Base Font");
    }

    void fontSizeFieldKeepsItsLimits() {
        TFontDlg dialog("BASEFONT");
        // The field starts empty, so an untouched dialog writes no SIZE.
        QCOMPARE(dialog.SizeEdit->text(), QString()); // empty, not 0
        QTest::keyClicks(dialog.SizeEdit, "-2");
        QCOMPARE(dialog.SizeEdit->text(), QString("-2"));
        dialog.AbsoluteCheck->setChecked(true); // the least size becomes 1
        // Turning Absolute on raises the -2 already typed to 1.
        QCOMPARE(dialog.SizeEdit->text(), QString("1"));
        dialog.SizeEdit->clear();
        QTest::keyClicks(dialog.SizeEdit, "-2");
        // The '-' is refused with Absolute on, so typing "-2" leaves "2".
        QCOMPARE(dialog.SizeEdit->text(), QString("2")); // no minus sign with Absolute
        QTest::keyClicks(dialog.SizeEdit, "1");
        // Appending "1" would give 21, so the keystroke is refused and "2" stays.
        QCOMPARE(dialog.SizeEdit->text(), QString("2")); // two digits are beyond 7
        dialog.AbsoluteCheck->setChecked(false);
        dialog.SizeEdit->clear();
        QTest::keyClicks(dialog.SizeEdit, "-7");
        // Without Absolute a negative size down to -7 is accepted.
        QCOMPARE(dialog.SizeEdit->text(), QString("-7"));
    }

    void fontColourWithNamesOn() {
        TMDIChild* doc = selected("Home");
        SetupManager->SetUseColorNames(true);
        prompts_->answerColor(QColor(255, 0, 0));
        dialogs_->then(ok<TFontDlg>([](TFontDlg& d) {
            // Clicking Choose takes the next queued colour answer.
            d.ChooseButton->click();
            QCOMPARE(d.ColorEdit->text(), QString("red"));
            // The swatch shows the chosen colour through its window palette.
            QCOMPARE(d.Shape1->palette().window().color(), QColor(255, 0, 0));
        }));
        trigger(doc, "FontSize1");
        QCOMPARE(textOf(doc), std::string("<FONT COLOR=\"red\">Home</FONT>"));
    }

    void fontColourWithoutNamesIsHexadecimal() {
        TMDIChild* doc = selected("Home");
        SetupManager->SetUseColorNames(false);
        prompts_->answerColor(QColor(255, 0, 0));
        prompts_->answerColor(std::nullopt);
        // Answers are used in queue order: red and the cancel in the first run, 0x123456 in the
        // second.
        prompts_->answerColor(QColor(0x12, 0x34, 0x56));
        dialogs_->then(ok<TFontDlg>([](TFontDlg& d) {
            d.ChooseButton->click();
            QCOMPARE(d.ColorEdit->text(), QString("#FF0000"));
            d.ChooseButton->click(); // cancelled: the colour goes
            QCOMPARE(d.ColorEdit->text(), QString());
        }));
        trigger(doc, "FontSize1");
        // The cancelled prompt cleared the colour, so no COLOR attribute is written.
        QCOMPARE(textOf(doc), std::string("<FONT>Home</FONT>"));
        dialogs_->then(ok<TFontDlg>([](TFontDlg& d) { d.ChooseButton->click(); }));
        // Selecting everything again makes the second FONT wrap the whole first result, nesting
        // the elements.
        doc->Editor().SelectAll(false);
        trigger(doc, "FontSize1");
        QCOMPARE(textOf(doc), std::string("<FONT COLOR=\"#123456\"><FONT>Home</FONT></FONT>"));
    }

    void cancelledFontDialogInsertsNothingAndIsRemembered() {
        TMDIChild* doc = selected("Home");
        dialogs_->then(cancel<TFontDlg>());
        trigger(doc, "BaseFontSize1");
        // The text is left as it was, yet the command is still remembered as the last markup.
        QCOMPARE(textOf(doc), std::string("Home"));
        QCOMPARE(form_->LastMarkupControl(), doc->Action("BaseFontSize1"));
    }

    void fontFacesAreWrittenInTheDocumentsEncoding() {
        for (auto enc : {qed::TQedEncoding::Utf8, qed::TQedEncoding::Windows1252}) {
            TMDIChild* doc = newDocument();
            // The face name must come out as UTF-8 bytes in one case and as a single code-page
            // byte in the other.
            doc->ConvertTo(enc);
            dialogs_->then(
                ok<TFontDlg>([](TFontDlg& d) { selectFaces(d.FontList, {"Caf\u00e9 Sans"}); }));
            // With nothing selected the element is written empty.
            trigger(doc, "FontSize1");
            QCOMPARE(textOf(doc), std::string(enc == qed::TQedEncoding::Utf8
                                                  ? "<FONT FACE=\"Caf\xc3\xa9 Sans\"></FONT>"
                                                  : "<FONT FACE=\"Caf\xe9 Sans\"></FONT>"));
        }
    }

    void fontListIsSortedAndOpensFastWithAThousandFamilies() {
        {
            TFontDlg dialog("FONT");
            QStringList names;
            for (int i = 0; i < dialog.FontList->count(); ++i)
                names << dialog.FontList->item(i)->text();
            // The five fake families arrive in the dialog sorted.
            QCOMPARE(names,
                     QStringList({"Arial", "Caf\u00e9 Sans", "Courier", "Times", "Verdana"}));
        }
        QStringList many;
        for (int i = 1000; i > 0; --i)
            many << QStringLiteral("Family %1").arg(i, 4, 10, QChar('0'));
        // The test expects this newer fake, not fonts_, to supply the families while it lives.
        platform::FakeFontFamilies thousand(many);
        // The time covers building, showing, exposing and one paint of the dialog, which must stay
        // under 300 ms.
        QElapsedTimer clock;
        clock.start();
        TFontDlg dialog("FONT");
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        dialog.grab(); // painted once, as the user sees it
        const qint64 took = clock.elapsed();
        QCOMPARE(dialog.FontList->count(), 1000);
        QCOMPARE(dialog.FontList->item(0)->text(), QString("Family 0001"));
        QVERIFY2(took < 300, qPrintable(QString("opening took %1 ms").arg(took)));
    }

    // A font of symbols draws its letters as pictures, so its name is written in plain text;
    // so is the name of a font without Latin letters.
    void onlyLatinTextFontsShowTheirNameInTheirOwnFace() {
        using W = QFontDatabase::WritingSystem;
        // Each case pairs a font's declared writing systems with whether its name is expected
        // drawn in its own face; an empty list counts as no Latin.
        const std::pair<QList<W>, bool> cases[] = {
            {{W::Latin}, true},
            {{W::Latin, W::Greek, W::Cyrillic}, true},
            {{W::Latin, W::Symbol}, false}, // as dingbat fonts declare themselves
            {{W::Symbol}, false},
            {{W::Japanese}, false},
            {{}, false},
        };
        // Structured binding gives each row's systems and expected flag.
        for (const auto& [systems, own] : cases)
            QCOMPARE(NameShownInOwnFace(systems), own);
    }

    void installedFamiliesAreNamedWithoutTheirFoundry() {
        // Dropping the fake makes platform::fontFamilies read the desktop's installed fonts.
        fonts_.reset(); // the desktop's own fonts
        const QStringList names = platform::fontFamilies().families();
        QVERIFY(!names.isEmpty());
        for (const QString& name : names)
            QVERIFY2(!name.contains(" ["), qPrintable(name));
        // A list as long as its set of names holds no duplicate family.
        QCOMPARE(names.size(), QSet<QString>(names.begin(), names.end()).size());
    }

    void marqueeWrapsTheSelectionAndACancelledColourWritesNone() {
        TMDIChild* doc = selected("News");
        // The colour prompt is cancelled, so no BGCOLOR is written.
        prompts_->answerColor(std::nullopt);
        dialogs_->then(ok<TMarqueeDlg>([](TMarqueeDlg& d) {
            // Index 1 of the behaviour list is expected to write BEHAVIOUR="slide".
            d.BehaviourCombo->setCurrentIndex(1);
            QTest::keyClicks(d.LoopEdit, "2");
            d.ColorButton->click();
        }));
        trigger(doc, "Marquee1");
        QCOMPARE(textOf(doc),
                 std::string("<MARQUEE BEHAVIOUR=\"slide\" LOOP=\"2\">News</MARQUEE>"));
        QCOMPARE(form_->LastMarkupControl(), doc->Action("Marquee1"));
        // A chosen colour: BGCOLOR.
        SetupManager->SetUseColorNames(true);
        // With colour names on, this colour is expected as "navy".
        prompts_->answerColor(QColor(0, 0, 128));
        dialogs_->then(ok<TMarqueeDlg>([](TMarqueeDlg& d) { d.ColorButton->click(); }));
        doc = newDocument();
        trigger(doc, "Marquee1");
        QCOMPARE(textOf(doc), std::string("<MARQUEE BGCOLOR=\"navy\"></MARQUEE>"));
    }

    void spacerAndColumnsAreNotRemembered() {
        TMDIChild* doc = selected("Text");
        // Cleared first, so the final nullptr shows neither command set it.
        form_->SetLastMarkupControl(nullptr);
        dialogs_->then(ok<TMultiColDlg>([](TMultiColDlg& d) {
            QTest::keyClicks(d.ColsEdit, "2");
            QTest::keyClicks(d.GutterEdit, "0");
        }));
        // The main window's button clicks the document's item.
        form_->findChild<QToolButton*>("MultiColButton")->click();
        QCOMPARE(textOf(doc), std::string("<MULTICOL COLS=\"2\" GUTTER=\"0\">Text</MULTICOL>"));
        dialogs_->then(ok<TSpacerDlg>([](TSpacerDlg& d) {
            // Index 0 of the type list is expected to write TYPE="horizontal".
            d.TypeCombo->setCurrentIndex(0);
            QTest::keyClicks(d.SizeEdit, "20");
        }));
        trigger(doc, "Spacer1");
        QCOMPARE(textOf(doc), std::string("<MULTICOL COLS=\"2\" GUTTER=\"0\">Text</MULTICOL>"
                                          "<SPACER TYPE=\"horizontal\" SIZE=\"20\">"));
        QCOMPARE(form_->LastMarkupControl(), nullptr);
    }

    void videoBrowsesAndKeepsTheNamesCase() {
        TMDIChild* doc = newDocument();
        // The path answered to the browse prompt; only its file name, case kept, goes in the
        // field.
        prompts_->answerFile(QString("/tmp/Media/My Clip.AVI"));
        dialogs_->then(ok<TVideoDlg>([](TVideoDlg& d) {
            d.VideoBrowseButton->click();
            QCOMPARE(d.VideoEdit->text(), QString("My Clip.AVI"));
            d.StartCombo->setEditText("fileopen");
            d.ControlsCheckBox->setChecked(true);
            QTest::keyClicks(d.LoopEdit, "3");
            // Infinite disables both loop fields, and LOOP="infinite" replaces the 3 typed before.
            d.InfiniteCheckBox->setChecked(true);
            QVERIFY(!d.LoopEdit->isEnabled() && !d.LoopDelayEdit->isEnabled());
        }));
        trigger(doc, "Video1");
        QCOMPARE(textOf(doc), std::string("<IMG DYNSRC=\"My Clip.AVI\" START=\"fileopen\" "
                                          "CONTROLS LOOP=\"infinite\">"));
        // The file filter is passed to the prompt as pipe-separated description and pattern pairs.
        QCOMPARE(prompts_->asked().back().text,
                 QString("AVI Videos (*.avi)|*.avi|QuickTime Movies (*.mov)|*.mov|All files "
                         "(*.*)|*.*"));
        QCOMPARE(form_->LastMarkupControl(), nullptr);
    }

    void appletWithOnlyACodeIsThreeLinesAndRowsAreSkipped() {
        TMDIChild* doc = newDocument();
        dialogs_->then(ok<TAppletDlg>([](TAppletDlg& d) {
            // The parameter grid offers 24 rows under Name and Value headers.
            QCOMPARE(d.ParamsGrid->rowCount(), 24);
            QCOMPARE(d.ParamsGrid->horizontalHeaderItem(0)->text(), QString("Name"));
            QCOMPARE(d.ParamsGrid->horizontalHeaderItem(1)->text(), QString("Value"));
            d.CodeEdit->setText("Clock.class");
        }));
        trigger(doc, "JavaApplet1");
        // A code alone gives the opening tag, a newline and the closing tag, each line ending in a
        // newline.
        QCOMPARE(textOf(doc), std::string("<APPLET CODE=\"Clock.class\">\n</APPLET>\n"));

        doc = newDocument();
        // From here tags and attribute names are written in lower case.
        SetupManager->SetLowerCaseTags(true);
        dialogs_->then(ok<TAppletDlg>([](TAppletDlg& d) {
            d.CodeEdit->setText("Clock.class");
            d.ParamsGrid->setItem(1, 0, new QTableWidgetItem("Color"));
            d.ParamsGrid->setItem(1, 1, new QTableWidgetItem("Red"));
            // Rows are counted from 0: empty row 0 is skipped, row 1 is written, and row 23 with
            // only a value is written with an empty name.
            d.ParamsGrid->setItem(23, 1, new QTableWidgetItem("last"));
        }));
        trigger(doc, "JavaApplet1");
        QCOMPARE(textOf(doc), std::string("<applet code=\"Clock.class\">\n"
                                          "  <param name=\"Color\" value=\"Red\">\n"
                                          "  <param name=\"\" value=\"last\">\n"
                                          "</applet>\n"));
        QCOMPARE(form_->LastMarkupControl(), nullptr);
    }

    void scriptWrapsTheSelectionOnlyWithALanguage() {
        TMDIChild* doc = selected("alert(1)");
        dialogs_->then(cancel<TScriptBox>());
        trigger(doc, "Script1");
        QCOMPARE(textOf(doc), std::string("alert(1)"));
        // OK with an empty language inserts nothing either.
        dialogs_->then(ok<TScriptBox>()); // OK without a language
        trigger(doc, "Script1");
        QCOMPARE(textOf(doc), std::string("alert(1)"));
        dialogs_->then(
            ok<TScriptBox>([](TScriptBox& b) { b.ComboBox1->setEditText("JavaScript"); }));
        trigger(doc, "Script1");
        // A blank line follows the opening tag, and the closing tag ends with a newline.
        QCOMPARE(textOf(doc),
                 std::string("<SCRIPT LANGUAGE=\"JavaScript\">\n\nalert(1)</SCRIPT>\n"));
        QCOMPARE(form_->LastMarkupControl(), nullptr);
    }

    // Enter presses the button that has the focus, as Space does: Enter on Cancel cancels and
    // Enter on Help shows help, and neither inserts the markup.
    void enterPressesTheFocusedButton() {
        // Records every help request made while it is alive, for the comparison at the end.
        platform::RecordingHelp help;
        std::vector<std::unique_ptr<QDialog>> dialogs;
        dialogs.emplace_back(new THRBox);
        dialogs.emplace_back(new TFontDlg("FONT"));
        dialogs.emplace_back(new TMarqueeDlg);
        dialogs.emplace_back(new TSpacerDlg);
        dialogs.emplace_back(new TMultiColDlg);
        dialogs.emplace_back(new TVideoDlg(QString()));
        dialogs.emplace_back(new TAppletDlg);
        dialogs.emplace_back(new TScriptBox);
        // For each dialog: Enter on Help, where there is one, leaves it open; Enter on Cancel
        // closes it and rejects.
        for (const auto& d : dialogs) {
            d->show();
            auto* helpButton = d->findChild<QPushButton*>("HelpButton");
            if (helpButton) {
                helpButton->setFocus();
                QTest::keyClick(helpButton, Qt::Key_Return);
                QVERIFY2(d->isVisible(), qPrintable(d->windowTitle()));
            }
            auto* cancel = d->findChild<QPushButton*>("CancelButton");
            cancel->setFocus();
            QTest::keyClick(cancel, Qt::Key_Return);
            QVERIFY2(!d->isVisible(), qPrintable(d->windowTitle()));
            QVERIFY2(d->result() == QDialog::Rejected, qPrintable(d->windowTitle()));
        }
        // Five topics are recorded, in the order the dialogs were shown, for the dialogs whose
        // Help produced a request.
        QCOMPARE(help.requests, QStringList({"topic quillant32 hr", "topic quillant32 marquee",
                                             "topic quillant32 spacer", "topic quillant32 multicol",
                                             "topic quillant32 video"}));
    }

    // The same in the program's other dialogs: Enter on Cancel or Close closes the dialog and
    // does not do what its default button does.
    void enterOnCancelNeverPressesTheDefault() {
        TMultiFind find;
        find.show();
        find.CancelButton->setFocus();
        QTest::keyClick(find.CancelButton, Qt::Key_Return);
        QVERIFY(!find.isVisible());
        // The find dialog reports Cancel as its action, not the default's.
        QCOMPARE(find.Action(), TMultiFind::Cancel);

        std::vector<std::unique_ptr<QDialog>> dialogs;
        dialogs.emplace_back(new TDocInfoDlg);
        dialogs.emplace_back(new TCustomButtonEditor);
        for (const auto& d : dialogs) {
            d->show();
            auto* cancel = d->findChild<QPushButton*>("CancelButton");
            cancel->setFocus();
            QTest::keyClick(cancel, Qt::Key_Return);
            QVERIFY2(!d->isVisible(), qPrintable(d->windowTitle()));
            QVERIFY2(d->result() == QDialog::Rejected, qPrintable(d->windowTitle()));
        }

        // Enter on "Next Tip" shows the next tip and leaves the dialog open.
        TTipOfTheDayDlg tip(nullptr);
        tip.show();
        auto* next = tip.findChild<QPushButton*>("NextTipButton");
        next->setFocus();
        // Enter on the focused Next Tip button moves to the next tip instead of closing.
        QTest::keyClick(next, Qt::Key_Return);
        QVERIFY(tip.isVisible());
    }

    void embedKeepsTheFileNamesCase() {
        TMDIChild* doc = newDocument();
        // A cancelled file prompt inserts nothing; this command opens no dialog of its own.
        prompts_->answerFile(std::nullopt);
        trigger(doc, "EmbedOLEobjectNetscape1");
        QCOMPARE(textOf(doc), std::string());
        prompts_->answerFile(QString("/home/ann/Site/Media/Intro.MOV"));
        trigger(doc, "EmbedOLEobjectNetscape1");
        // Only the file name is written, its case kept.
        QCOMPARE(textOf(doc), std::string("<EMBED SRC=\"Intro.MOV\">"));
        QCOMPARE(prompts_->asked().back().caption, QString("Embed OLE Object"));
        QCOMPARE(prompts_->asked().back().text, QString("All files (*.*)|*.*"));
        QCOMPARE(form_->LastMarkupControl(), nullptr);
    }
};

// Creates the application object and runs every private slot in order, with init and cleanup
// around each.
QTEST_MAIN(ElementDialogsTest)
#include "ElementDialogsTest.moc"
