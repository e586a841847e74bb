// Options > Preferences and Options > Editor Font from the main window, with the dialogs filled
// and pressed through the doubles.

#include "app/Preferences.h"
#include "WindowTestBase.h"
#include "app/EditorFont.h"
#include "app/ProgramOptions.h"
#include "app/Settings.h"
#include "app/SetupManager.h"
#include "app/SyntaxPreview.h"
#include "app/WorkDir.h"
#include "document/QuickKeys.h"
#include "editor/qt/QedEditorWidget.h"
#include "editor/qt/QtFontSource.h"
#include "platform/doubles/RecordingHelp.h"
#include "platform/qt/QtHelp.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextBrowser>

using platform::MsgKind;
using platform::MsgResult;

namespace {

// A new store is built on each call, so every read goes to the settings path afresh and sees what
// OK has just written.
TSettingsStore store() {
    return TSettingsStore(SettingsKeyPath());
}

// Both edges of the area are included, and the scan stops at the first pixel exactly equal to the
// colour. The area must lie inside the image.
bool hasColor(const QImage& image, const QRect& area, const QColor& color) {
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixelColor(x, y) == color) return true;
    return false;
}

} // namespace

// Each test starts and stops its own main window through init and cleanup. folders_ belongs to the
// test object, so its temporary folder is shared by all the tests in it.
class PreferencesTest : public WindowTestBase {
    Q_OBJECT
    QTemporaryDir folders_;

    // Opens the Preferences; step fills and presses the dialog and returns how it closed.
    void preferences(std::function<int(TTabbedNotebookDlg&)> step) {
        // The handler is queued before the action fires, because triggering Preferences opens the
        // dialog through dialogs_. The int the step returns is how the dialog closes.
        dialogs_->then([step](QDialog& d) { return step(static_cast<TTabbedNotebookDlg&>(d)); });
        form_->Action("Preferences1")->trigger();
    }
    // result() is read after the click, so a dialog whose OK refused to close reports something
    // other than Accepted (see the missing-folder test).
    static int pressOK(TTabbedNotebookDlg& dlg) {
        dlg.OKBtn->click();
        return dlg.result();
    }

private slots:
    // The fixed-font list is loaded once for all tests, before any window or font dialog needs it.
    void initTestCase() { qedqt::LoadFixedFontList(); }
    void init() { startWindow(); }
    void cleanup() { stopWindow(); }

    void everyControlIsStoredInOrderAndReadBack() {
        const QString work = folders_.path();
        // Four colours are queued, one per colour button, in the order the buttons are clicked
        // below: normal text, tags, entities, quoted.
        prompts_->answerColor(QColor(1, 2, 3))
            .answerColor(QColor(4, 5, 6))
            .answerColor(QColor(7, 8, 9))
            .answerColor(QColor(10, 11, 12));
        preferences([&](TTabbedNotebookDlg& dlg) {
            // Each box is toggled from its default, which stores every one as 1 except
            // SyntaxHighlighting, which becomes 0.
            for (QCheckBox* c :
                 {dlg.WordWrap, dlg.NewlineAfterTitle, dlg.UseAcualCharacters, dlg.LowerCaseTags,
                  dlg.ForceHTMLExtCheck, dlg.MaximizeCheck, dlg.UseLogicalStyles,
                  dlg.UseColorNamesCheck, dlg.SyntaxHighlighting})
                c->toggle();
            // The leading period is typed so the stored value shows it removed.
            dlg.DefFileExtEdit->setText(".shtml");
            dlg.DefaultEncodingCombo->setCurrentText("Windows-1252");
            dlg.UseOtherRadio->click();
            dlg.TestProgEdit->setText("/opt/My Browser/Run");
            dlg.ImageEditorEdit->setText("/usr/bin/Viewer");
            dlg.WorkDirEdit->setText(work);
            for (QPushButton* b :
                 {dlg.NormalButton, dlg.TagsButton, dlg.EntitiesButton, dlg.QuotedButton})
                b->click();
            // Row 1 of the grid is key B and row 25 is key Z; column 1 holds the text each key
            // inserts.
            dlg.StringGrid1->item(1, 1)->setText("<B></B>");
            dlg.StringGrid1->item(25, 1)->setText("zed");
            return pressOK(dlg);
        });
        // Section, key and value of every control, in the order OK writes them.
        // (The first line is the test set-up's, which keeps the start-up tip away.)
        const QStringList settings = {"ShowTipsAtStartup=0",
                                      "ForceHTMLExt=1",
                                      "SyntaxHighlighting=0",
                                      "WordWrap=1",
                                      "NewlineAfterTitle=1",
                                      "LowerCaseTags=1",
                                      "UseLogicalStyles=1",
                                      "ChildMaximize=1",
                                      "UseActualCharacters=1",
                                      "UseColorNames=1",
                                      "DefFileExt=shtml",
                                      "DefaultEncoding=Windows-1252",
                                      "ProgPath=/opt/My Browser/Run",
                                      "ImageViewer=/usr/bin/Viewer",
                                      "WorkDir=" + work};
        QCOMPARE(store().ReadSection("Settings"), settings);
        // Colours are stored as red plus green times 256 plus blue times 65536. For example,
        // (1,2,3) is 1 + 512 + 196608 = 197121, and (4,5,6) is 4 + 1280 + 393216 = 394500.
        QCOMPARE(store().ReadSection("Syntax Highlighting"),
                 (QStringList{"TextColor=197121", "ElementColor=394500", "EntityColor=591879",
                              "QuoteColor=789258"}));
        QStringList quick;
        for (char c = 'A'; c <= 'Z'; ++c)
            quick << QString(QChar(c)) + '=' + (c == 'B' ? "<B></B>" : c == 'Z' ? "zed" : "");
        QCOMPARE(store().ReadSection("QuickKeys"), quick);
        // OK updates the program-wide options and SetupManager as well as the store.
        QVERIFY(UseActualCharacters && NewlineAfterTitle);
        QVERIFY(SetupManager->LowerCaseTags() && !SetupManager->SyntaxHighlighting());

        // Opened again, every control shows what is stored.
        preferences([&](TTabbedNotebookDlg& dlg) {
            // The checks sit in an inner lambda because a failing QVERIFY returns only from that
            // lambda. The outer step still returns Rejected, so the dialog is closed either way.
            [&] {
                QCOMPARE(dlg.TabbedNotebook1->currentIndex(), 0);
                for (QCheckBox* c : {dlg.WordWrap, dlg.NewlineAfterTitle, dlg.UseAcualCharacters,
                                     dlg.LowerCaseTags, dlg.ForceHTMLExtCheck, dlg.MaximizeCheck,
                                     dlg.UseLogicalStyles, dlg.UseColorNamesCheck})
                    QVERIFY2(c->isChecked(), qPrintable(c->objectName()));
                QVERIFY(!dlg.SyntaxHighlighting->isChecked());
                QCOMPARE(dlg.DefFileExtEdit->text(), QString("shtml"));
                QCOMPARE(dlg.DefaultEncodingCombo->currentText(), QString("Windows-1252"));
                QVERIFY(dlg.UseOtherRadio->isChecked());
                QCOMPARE(dlg.TestProgEdit->text(), QString("/opt/My Browser/Run"));
                QCOMPARE(dlg.ImageEditorEdit->text(), QString("/usr/bin/Viewer"));
                QCOMPARE(dlg.WorkDirEdit->text(), work);
                // Index 1 is the tags colour, the second colour answered above.
                QCOMPARE(dlg.Colors()[1], qed::RGBColor(4, 5, 6));
                // Column 0 shows the shortcut for each row's letter.
                QCOMPARE(dlg.StringGrid1->item(1, 0)->text(), QString("Ctrl+Q B"));
                QCOMPARE(dlg.StringGrid1->item(1, 1)->text(), QString("<B></B>"));
                QCOMPARE(dlg.StringGrid1->item(25, 0)->text(), QString("Ctrl+Q Z"));
            }();
            return int(QDialog::Rejected);
        });
    }

    void testProgramRadios_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown"); // the radio selected on opening
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("pick"); // the radio the user selects, or none
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("result");
        // Columns: the stored ProgPath, the radio checked on opening, the field's text, the radio
        // clicked (if any), the text typed (if any), and the ProgPath stored after OK.
        QTest::newRow("Netscape") << "Netscape"
                                  << "UseNetscapeRadio"
                                  << ""
                                  << ""
                                  << ""
                                  << "Netscape";
        QTest::newRow("IExplore") << "IExplore"
                                  << "UseIExploreRadio"
                                  << ""
                                  << ""
                                  << ""
                                  << "IExplore";
        // Only the exact spellings "Netscape" and "IExplore" pick their radios. A different letter
        // case is treated as a program path and shown in the field.
        QTest::newRow("other letter case is a program") << "netscape"
                                                        << "UseOtherRadio"
                                                        << "netscape"
                                                        << ""
                                                        << ""
                                                        << "netscape";
        // With nothing stored, the Other radio is checked and the field is empty.
        QTest::newRow("not configured") << ""
                                        << "UseOtherRadio"
                                        << ""
                                        << ""
                                        << ""
                                        << "";
        QTest::newRow("program, then Netscape") << "/usr/bin/firefox"
                                                << "UseOtherRadio"
                                                << "/usr/bin/firefox"
                                                << "UseNetscapeRadio"
                                                << ""
                                                << "Netscape";
        QTest::newRow("program, then IExplore") << "/usr/bin/firefox"
                                                << "UseOtherRadio"
                                                << "/usr/bin/firefox"
                                                << "UseIExploreRadio"
                                                << ""
                                                << "IExplore";
        QTest::newRow("Netscape, then a program") << "Netscape"
                                                  << "UseNetscapeRadio"
                                                  << ""
                                                  << "UseOtherRadio"
                                                  << "/usr/bin/Chromium"
                                                  << "/usr/bin/Chromium";
    }

    void testProgramRadios() {
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        QFETCH(QString, field);
        QFETCH(QString, pick);
        QFETCH(QString, typed);
        QFETCH(QString, result);
        // The path is set before opening, so the dialog's initial radio and field come from it.
        SetupManager->SetProgPath(stored);
        preferences([&](TTabbedNotebookDlg& dlg) {
            [&] {
                auto* radio = dlg.findChild<QRadioButton*>(shown);
                QVERIFY(radio && radio->isChecked());
                QCOMPARE(dlg.TestProgEdit->text(), field);
                if (!pick.isEmpty()) dlg.findChild<QRadioButton*>(pick)->click();
                // Only a program of the user's own takes the field and its Browse button.
                const bool other = dlg.UseOtherRadio->isChecked();
                // The field, its label and its Browse button are enabled exactly when the Other
                // radio is checked, whether that was set on opening or clicked here.
                QCOMPARE(dlg.TestProgEdit->isEnabled(), other);
                QCOMPARE(dlg.TestProgLabel->isEnabled(), other);
                QCOMPARE(dlg.TestProgBrowseBtn->isEnabled(), other);
                if (!typed.isEmpty()) dlg.TestProgEdit->setText(typed);
            }();
            return pressOK(dlg);
        });
        QCOMPARE(SetupManager->ProgPath(), result);
        // The fallback "(none)" lets an absent key be told apart from a stored empty value.
        QCOMPARE(store().ReadString("Settings", "ProgPath", "(none)"), result);
    }

    void defaultExtensionLosesOnlyALeadingPeriod_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::newRow(".shtml") << ".shtml"
                                << "shtml";
        QTest::newRow("x.y") << "x.y"
                             << "x.y";
        QTest::newRow("htm") << "htm"
                             << "htm";
        // Only one leading period is dropped, so ".." stores ".", and a period inside "x.y" stays.
        QTest::newRow("..") << ".."
                            << ".";
        QTest::newRow("empty") << ""
                               << "";
    }

    void defaultExtensionLosesOnlyALeadingPeriod() {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        preferences([&](TTabbedNotebookDlg& dlg) {
            dlg.DefFileExtEdit->setText(typed);
            return pressOK(dlg);
        });
        QCOMPARE(SetupManager->DefFileExt(), stored);
        QCOMPARE(store().ReadString("Settings", "DefFileExt", "(none)"), stored);
    }

    void missingWorkingFolderStoresNothingAndCancelCloses() {
        const QString missing = folders_.filePath("gone");
        const QString before = GetWorkDir();
        // One OK answer is queued for the error message that OK raises on the missing folder.
        prompts_->answerMessage(MsgResult::Ok);
        preferences([&](TTabbedNotebookDlg& dlg) {
            dlg.WordWrap->setChecked(true);
            dlg.StringGrid1->item(0, 1)->setText("a");
            dlg.WorkDirEdit->setText(missing);
            // The dialog is shown so the focus and selection checks below have a visible window to
            // act on.
            dlg.show();
            dlg.TabbedNotebook1->setCurrentIndex(2); // OK pressed on another page
            dlg.OKBtn->click();
            [&] {
                QVERIFY(dlg.result() != QDialog::Accepted); // stays open
                // on the field to correct, its text selected
                QCOMPARE(dlg.TabbedNotebook1->currentIndex(), 1);
                QCOMPARE(dlg.focusWidget(), dlg.WorkDirEdit);
                QCOMPARE(dlg.WorkDirEdit->selectedText(), missing);
            }();
            dlg.CancelBtn->click();
            return dlg.result();
        });
        // The error message is the only question asked.
        QCOMPARE(prompts_->asked().size(), std::size_t(1));
        QCOMPARE(prompts_->asked()[0].text, "Working Directory does not exist: " + missing);
        QCOMPARE(prompts_->asked()[0].kind, MsgKind::Error);
        // The refusal stores nothing: Settings keeps only the set-up's line, no quick keys are
        // written and WordWrap is not applied.
        QCOMPARE(store().ReadSection("Settings"), QStringList{"ShowTipsAtStartup=0"}); // set-up's
        QCOMPARE(store().ReadSection("QuickKeys"), QStringList());
        QVERIFY(!SetupManager->WordWrap());
        QCOMPARE(GetWorkDir(), before);

        // A folder that has gone since it was stored is not made the working folder on
        // opening; OK refuses it until the field is emptied.
        store().WriteString("Settings", "WorkDir", missing);
        prompts_->answerMessage(MsgResult::Ok);
        preferences([&](TTabbedNotebookDlg& dlg) {
            dlg.OKBtn->click();
            [&] { QVERIFY(dlg.result() != QDialog::Accepted); }();
            // An emptied field is accepted, stores an empty WorkDir and leaves the working folder
            // unchanged.
            dlg.WorkDirEdit->clear();
            return pressOK(dlg);
        });
        QCOMPARE(GetWorkDir(), before);
        QCOMPARE(store().ReadString("Settings", "WorkDir", "(none)"), QString());
    }

    void existingWorkingFolderBecomesTheWorkingDirectory() {
        const QString work = QDir(folders_.path()).filePath("work");
        QVERIFY(QDir().mkpath(work));
        const QString start = GetWorkDir();
        // The first Browse is cancelled with no folder and the second picks work.
        prompts_->answerFolder(std::nullopt).answerFolder(work);
        preferences([&](TTabbedNotebookDlg& dlg) {
            dlg.WorkDirButton->click(); // cancelled: the field stays
            [&] { QCOMPARE(dlg.WorkDirEdit->text(), QString()); }();
            dlg.WorkDirButton->click();
            return pressOK(dlg);
        });
        QCOMPARE(prompts_->asked()[0].sort, platform::ScriptedPrompts::Asked::Sort::Folder);
        QCOMPARE(prompts_->asked()[0].folder, start); // an empty field browses from here
        QCOMPARE(store().ReadString("Settings", "WorkDir", QString()), work);
        // The working folder is kept with "/./" appended, and the process's current directory
        // moves to it.
        QCOMPARE(GetWorkDir(), work + "/./");
        QCOMPARE(QDir::currentPath(), work);
    }

    void browseKeepsTheCaseOfTheChosenProgram() {
        // The two file answers are taken in click order: the test program first, then the image
        // viewer.
        prompts_->answerFile("/opt/Web Browser/RunMe").answerFile("/usr/local/bin/ShowPix");
        preferences([&](TTabbedNotebookDlg& dlg) {
            // The Other radio is clicked first, because the test program's Browse button is
            // enabled only with it checked.
            dlg.UseOtherRadio->click();
            dlg.TestProgBrowseBtn->click();
            dlg.ImageEditorBrowseButton->click();
            return pressOK(dlg);
        });
        QCOMPARE(prompts_->asked()[0].caption, QString("Specify Test Program"));
        QCOMPARE(prompts_->asked()[1].caption, QString("Specify Image Viewer"));
        QCOMPARE(SetupManager->ProgPath(), QString("/opt/Web Browser/RunMe"));
        QCOMPARE(SetupManager->ImageViewer(), QString("/usr/local/bin/ShowPix"));
    }

    void colourIsPreviewedAndCancelRestores() {
        TMDIChild* doc = newDocument("<A HREF=\"x\">y</A>");
        const qed::TQedColor tagsBefore = doc->Editor().TagColor();
        const QColor chosen(200, 10, 30);
        // The preview is expected to draw tag-coloured pixels in this band; the band at y 10 to 23
        // is expected to have none.
        const QRect tagLine(10, 30, 200, 14);
        auto previewShows = [](TTabbedNotebookDlg& dlg, const QRect& area, const QColor& c) {
            dlg.TabbedNotebook1->setCurrentIndex(2);
            // The colours page is made current before grabbing, then the preview is rendered to an
            // image and scanned.
            return hasColor(dlg.PaintBox1->grab().toImage(), area, c);
        };
        prompts_->answerColor(chosen);
        preferences([&](TTabbedNotebookDlg& dlg) {
            // Before any colour is chosen, the preview has no pixel of the chosen colour.
            [&] { QVERIFY(!previewShows(dlg, tagLine, chosen)); }();
            dlg.TagsButton->click();
            [&] {
                QVERIFY(previewShows(dlg, tagLine, chosen));
                QVERIFY(!previewShows(dlg, QRect(10, 10, 200, 14), chosen));
            }();
            dlg.CancelBtn->click();
            return dlg.result();
        });
        // Cancel stores no colour and leaves both the setup's tag colour and the open editor's as
        // they were.
        QCOMPARE(store().ReadSection("Syntax Highlighting"), QStringList());
        QCOMPARE(SetupManager->ElementColor(), tagsBefore);
        QCOMPARE(doc->Editor().TagColor(), tagsBefore);

        // With OK the open window takes the colour; colours not chosen stay unstored.
        prompts_->answerColor(chosen);
        preferences([&](TTabbedNotebookDlg& dlg) {
            dlg.TagsButton->click();
            return pressOK(dlg);
        });
        const qed::TQedColor tags = qed::RGBColor(200, 10, 30);
        // Only the changed tag colour is written; the three colours not chosen have no key.
        QCOMPARE(store().ReadSection("Syntax Highlighting"),
                 QStringList{"ElementColor=" + QString::number(tags)});
        QCOMPARE(doc->Editor().TagColor(), tags);
        QCOMPARE(doc->Editor().NormalColor(), SetupManager->TextColor());

        // Highlighting switched off: the open window shows one colour.
        preferences([&](TTabbedNotebookDlg& dlg) {
            dlg.SyntaxHighlighting->setChecked(false);
            return pressOK(dlg);
        });
        // With highlighting off, both tag and normal text take the window text colour.
        QCOMPARE(doc->Editor().TagColor(), qed::clWindowText);
        QCOMPARE(doc->Editor().NormalColor(), qed::clWindowText);
    }

    void quickKeyIsStoredAndInsertedWithCtrlQ() {
        TMDIChild* doc = newDocument();
        preferences([&](TTabbedNotebookDlg& dlg) {
            dlg.StringGrid1->item(1, 1)->setText("<B>bold</B>");
            return pressOK(dlg);
        });
        QCOMPARE(store().ReadString("QuickKeys", "B", QString()), QString("<B>bold</B>"));
        QWidget* editor = doc->EditorWidget();
        // Ctrl+Q followed by a letter inserts that letter's quick-key text into the editor.
        QTest::keyClick(editor, Qt::Key_Q, Qt::ControlModifier);
        QTest::keyClick(editor, Qt::Key_B);
        QCOMPARE(textOf(doc), std::string("<B>bold</B>"));
    }

    void helpShowsThePageOfTheTabShown() {
        platform::RecordingHelp help;
        preferences([&](TTabbedNotebookDlg& dlg) {
            // Help is pressed once on each of the four pages, and each press asks for that page's
            // topic.
            for (int page = 0; page < 4; ++page) {
                dlg.TabbedNotebook1->setCurrentIndex(page);
                dlg.HelpBtn->click();
            }
            return int(QDialog::Rejected);
        });
        QCOMPARE(
            help.requests,
            (QStringList{"topic quillant32 setup_options", "topic quillant32 setup_paths",
                         "topic quillant32 setup_colors", "topic quillant32 setup_quickkeys"}));
        // Each topic has its page, and the contents lead to them.
        platform::QtHelp pages;
        // The real help viewer is used, so each topic must open a page whose name is the topic
        // plus ".html".
        for (const char* topic :
             {"setup_options", "setup_paths", "setup_colors", "setup_quickkeys", "editor_font"}) {
            pages.showTopic("quillant32", topic);
            QVERIFY2(pages.currentPage().endsWith(QString(topic) + ".html"), topic);
        }
        pages.showContents("quillant32");
        // The contents page must link to every topic page, including the editor font page that no
        // tab asks for.
        const QString contents = pages.window()->findChild<QTextBrowser*>()->toHtml();
        for (const char* page : {"setup_options.html", "setup_paths.html", "setup_colors.html",
                                 "setup_quickkeys.html", "editor_font.html"})
            QVERIFY2(contents.contains(page), page);
        pages.quit();
    }

    void fontHeightsAtTheScreensResolution_data() {
        QTest::addColumn<double>("points");
        QTest::addColumn<double>("dpi");
        QTest::addColumn<int>("height");
        // Height is minus points times dpi over 72, for example 9 × 96 / 72 = 12, which gives −12;
        // 9 × 120 / 72 gives −15.
        QTest::newRow("9 pt at 96") << 9.0 << 96.0 << -12;
        QTest::newRow("12 pt at 96") << 12.0 << 96.0 << -16;
        QTest::newRow("9 pt at 120") << 9.0 << 120.0 << -15;
        QTest::newRow("10 pt at 72") << 10.0 << 72.0 << -10;
    }

    void fontHeightsAtTheScreensResolution() {
        QFETCH(double, points);
        QFETCH(double, dpi);
        QFETCH(int, height);
        QCOMPARE(FontHeightFromPoints(points, dpi), height);
        QCOMPARE(FontPointsFromHeight(height, dpi), points);
        // A positive value is taken as points already and returned unchanged.
        QCOMPARE(FontPointsFromHeight(10, dpi), 10.0); // a positive size is points already
    }

    void editorFontIsStoredAndAppliedToNewWindows() {
        // The real screen's dpi is used, because the dialog's point size and the stored height are
        // converted at it.
        const double dpi = QGuiApplication::primaryScreen()->logicalDotsPerInchY();
        TMDIChild* other = newDocument("a");
        TMDIChild* active = newDocument("b");
        const std::string before = other->Editor().FixedFont().Name();
        QCOMPARE(before, std::string("Courier New"));

        // The first call is cancelled: nothing is stored under Font, and the font offered as the
        // preset is read from what was asked.
        prompts_->answerFont(std::nullopt);
        form_->Action("EditorFont1")->trigger();
        QCOMPARE(store().ReadSection("Font"), QStringList());
        const QFont preset = prompts_->asked().back().font;
        QCOMPARE(preset.family(), QString("Courier New"));
        // The preset's point size converts to the default height of −12 at this screen's dpi.
        QCOMPARE(FontHeightFromPoints(preset.pointSizeF(), dpi), -12);
        QVERIFY(!preset.bold() && !preset.italic());

        QFont chosen("Liberation Mono");
        chosen.setPointSizeF(15);
        chosen.setBold(true);
        prompts_->answerFont(chosen);
        form_->Action("EditorFont1")->trigger();
        // The stored Size is the negative pixel height for 15 points at the screen's dpi, not the
        // point size.
        const int height = FontHeightFromPoints(15, dpi);
        QCOMPARE(store().ReadSection("Font"),
                 (QStringList{"Name=Liberation Mono", "Size=" + QString::number(height), "Bold=1",
                              "Italic=0"}));
        // Name, size and style are joined into one string so each window's font is compared in one
        // check.
        auto fontOf = [](TMDIChild* doc) {
            const qed::TQedFixedFont& f = doc->Editor().FixedFont();
            return QString::fromStdString(f.Name()) + ' ' + QString::number(f.Size()) + ' ' +
                   QString::number(f.Style());
        };
        const QString applied = "Liberation Mono " + QString::number(height) + " 1";
        // The active window and any later window take the chosen font, while the other open window
        // keeps Courier New at −12 with style 0.
        QCOMPARE(fontOf(active), applied);
        QCOMPARE(fontOf(other), QString("Courier New -12 0"));
        QCOMPARE(fontOf(newDocument()), applied);
    }
};

// QTEST_MAIN supplies main and the QApplication, then runs every private slot with init and
// cleanup around each.
QTEST_MAIN(PreferencesTest)
#include "PreferencesTest.moc"
