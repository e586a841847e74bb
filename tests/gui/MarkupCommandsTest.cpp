// The markup commands of the document window, run through their menu items, offscreen.

#include "GuiTestSupport.h"
#include "app/MainForm.h"
#include "app/ProgramOptions.h"
#include "app/SetupManager.h"
#include "dialogs/PBox.h"
#include "document/ChildWin.h"
#include "document/MarkupCore.h"
#include "editor/qt/QedEditorWidget.h"
#include "platform/doubles/FakeSystemInfo.h"
#include "platform/doubles/ScriptedDialogs.h"
#include "platform/doubles/ScriptedPrompts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

using platform::MsgResult;

namespace {

// Every pair and insertion row of the menus, as the command table gives them: "start|end" for
// a pair, the text alone for an insertion.
const std::vector<std::pair<const char*, const char*>> kRows = {
    {"EndParagraphP1", "</P>"},
    {"LeftJustify1", "<P ALIGN=\"left\">|</P>"},
    {"Center1", "<CENTER>|</CENTER>"},
    {"RightJustify1", "<P ALIGN=\"right\">|</P>"},
    {"LineBreak1", "<BR>"},
    {"NoBreak1", "<NOBR>|</NOBR>"},
    {"WordBreak1", "<WBR>"},
    {"Banner1", "<BANNER>|</BANNER>"},
    {"Comment1", "<!-- | -->"},
    {"MarkasHEAD1", "<HEAD>|</HEAD>"},
    {"MarkasBODY1", "<BODY>|</BODY>"},
    {"MarkasHTML1", "<HTML>|</HTML>"},
    {"ListItem1", "<LI>|</LI>"},
    {"Disc1", "<LI TYPE=\"disc\">"},
    {"Circle1", "<LI TYPE=\"circle\">"},
    {"Square1", "<LI TYPE=\"square\">"},
    {"Disc2", "<UL TYPE=\"disc\">"},
    {"Circle2", "<UL TYPE=\"circle\">"},
    {"Square2", "<UL TYPE=\"square\">"},
    {"ABC1", "<OL TYPE=\"A\">"},
    {"abc2", "<OL TYPE=\"a\">"},
    {"IIIII1", "<OL TYPE=\"I\">"},
    {"iiiiii1", "<OL TYPE=\"i\">"},
    {"N1231", "<OL TYPE=\"1\">"},
    {"DefinitionTermDT1", "<DT>"},
    {"DefinitionItemDD1", "<DD>"},
    {"EndAnchorA1", "</A>"},
    {"LessThanSymbol1", "&lt;"},
    {"GreaterThanSymbol1", "&gt;"},
    {"AmpersandSymbol1", "&amp;"},
    {"DoublequoteSymbol1", "&quot;"},
    {"NonbreakingSpace1", "&nbsp;"},
    {"SoftHyphen1", "&shy;"},
    {"Copyright1", "&copy;"},
    {"Registered1", "&reg;"},
    {"BlockQuote1", "<BLOCKQUOTE>|</BLOCKQUOTE>"},
    {"Preformatted1", "<PRE>|</PRE>"},
    {"Plaintext1", "<PLAINTEXT>|</PLAINTEXT>"},
    {"Address1", "<ADDRESS>|</ADDRESS>"},
    {"EM1", "<EM>|</EM>"},
    {"STRONG1", "<STRONG>|</STRONG>"},
    {"Bold1", "<B>|</B>"},
    {"Italic1", "<I>|</I>"},
    {"Underline1", "<U>|</U>"},
    {"FixedWidth1", "<TT>|</TT>"},
    {"Strikethrough1", "<STRIKE>|</STRIKE>"},
    {"Big1", "<BIG>|</BIG>"},
    {"Small1", "<SMALL>|</SMALL>"},
    {"Subscript1", "<SUB>|</SUB>"},
    {"Superscript1", "<SUP>|</SUP>"},
    {"CODE1", "<CODE>|</CODE>"},
    {"CITE1", "<CITE>|</CITE>"},
    {"SAMP1", "<SAMP>|</SAMP>"},
    {"KBD1", "<KBD>|</KBD>"},
    {"VAR1", "<VAR>|</VAR>"},
    {"DFN1", "<DFN>|</DFN>"},
    {"BLINK1", "<BLINK>|</BLINK>"},
    {"Q1", "<Q>|</Q>"},
    {"AU1", "<AU>|</AU>"},
    {"PERSON1", "<PERSON>|</PERSON>"},
    {"ACRONYM1", "<ACRONYM>|</ACRONYM>"},
    {"ABBREV1", "<ABBREV>|</ABBREV>"},
    {"INS1", "<INS>|</INS>"},
    {"DEL1", "<DEL>|</DEL>"},
    {"Style11", "<H1>|</H1>"},
    {"Style61", "<H6>|</H6>"},
};

// Rows that "Repeat Last Markup" does not repeat.
const QStringList kNotRepeated = {"Plaintext1"};

} // namespace

// Runs the markup commands of document windows through their actions, menus and tool bar, and
// checks the text and caret that result. Before each test function, init builds a fresh set of
// scripted prompts, scripted dialogs and fake system info, then a shown main form. cleanup clears
// every modified flag and destroys the form first and the doubles after it. Each test opens
// documents with newDocument, triggers actions by object name, and reads the result back with
// textOf and caret. The tag-case and logical-style settings and the global NewlineAfterTitle are
// shared by all tests, so a test that changes one of them affects the tests that follow.
class MarkupCommandsTest : public QObject {
    Q_OBJECT

    QTemporaryDir config_;
    // Tests queue answers with answerInput or answerMessage before triggering a command, and read
    // asked() afterwards to check each prompt's caption and text.
    std::unique_ptr<platform::ScriptedPrompts> prompts_;
    // Tests queue a callback with then() that fills in and closes the next dialog, and shown()
    // lists the titles of the dialogs that were opened.
    std::unique_ptr<platform::ScriptedDialogs> dialogs_;
    // The shift flag decides whether a command runs its Shift variant, which opens the options
    // dialog.
    std::unique_ptr<platform::FakeSystemInfo> system_;
    // cleanup resets this member before the doubles, so the form never outlives the prompts and
    // dialogs it uses.
    std::unique_ptr<TMainForm> form_;

    // Opens a document through File New and takes the active window as the new one. The modified
    // flag is cleared afterwards so that the starting text does not count as an edit and closing
    // the window does not ask to save.
    TMDIChild* newDocument(const QString& text = {}) {
        triggerFileNew(form_->Action("FileNewItem"));
        TMDIChild* doc = form_->ActiveDocument();
        // A "\r\n" in the text starts a new paragraph, and a trailing one leaves an empty last
        // paragraph. For example, 700 terminated lines give 701 paragraphs.
        doc->Editor().InsertString(text.toStdString());
        doc->Editor().SetModified(false);
        return doc;
    }
    // Paragraphs are numbered from 1 and are joined with '\n'. An empty last paragraph therefore
    // shows as a trailing '\n', as in "<H1></H1>\n".
    static std::string textOf(TMDIChild* doc) {
        std::string out;
        for (std::int32_t p = 1; p <= doc->Editor().ParaCount(); ++p) {
            if (p > 1) out += '\n';
            out += doc->Editor().GetPara(p);
        }
        return out;
    }
    // GetCaretPosition returns the line and writes the column through its argument. Both are
    // 1-based, so the caret after a lone "x" is {1, 2}.
    static std::pair<int, int> caret(TMDIChild* doc) {
        std::int32_t col = 0;
        const std::int32_t line = doc->Editor().GetCaretPosition(col);
        return {line, col};
    }

private slots:
    void init() {
        useTemporarySettings(config_);
        // The callback turns any problem the double reports, such as an unexpected prompt, into a
        // failure of the current test.
        prompts_ = std::make_unique<platform::ScriptedPrompts>(
            [](const QString& m) { QFAIL(qPrintable(m)); });
        dialogs_ = std::make_unique<platform::ScriptedDialogs>(
            [](const QString& m) { QFAIL(qPrintable(m)); });
        system_ = std::make_unique<platform::FakeSystemInfo>();
        // The form is built only after the doubles exist. The window must be exposed before the
        // later focus changes and key clicks can reach it.
        form_ = std::make_unique<TMainForm>();
        form_->show();
        QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
        // A test that turns on line feeds after headings cannot leave them on for the next test.
        NewlineAfterTitle = false;
    }
    // Unsaved documents would make the form ask to save while it is destroyed, and the scripted
    // prompts hold no answer for that.
    void cleanup() {
        for (TMDIChild* doc : form_->Documents())
            doc->Editor().SetModified(false);
        form_.reset();
        system_.reset();
        dialogs_.reset();
        prompts_.reset();
    }

    // Pins the exact output of ApplyTagCase. Tag names, attribute names and unquoted values go to
    // lower case, while quoted values, text outside tags and non-ASCII bytes stay as they are.
    // Declarations and comments come out only partly changed, exactly as the table lists.
    void tagCaseAsATable() {
        const std::pair<const char*, const char*> cases[] = {
            {"<A HREF=\"Page.HTM\">Link TEXT</A>", "<a href=\"Page.HTM\">Link TEXT</a>"},
            {"<!-- WORD -->", "<!-- WORD -->"},
            {"<!DOCTYPE HTML \"X\">", "<!DOCTYPE HTML \"x\">"},
            {"x <!-- Y -->", "x <!-- y -->"},
            {"<EM><B>Word</B></EM>", "<em><b>Word</b></em>"},
            {"TEXT \"Q\" <P ALIGN=LEFT>", "TEXT \"Q\" <p align=left>"},
            {"<IMG ALT=\"A \xc9\" SRC=X.GIF>", "<img alt=\"A \xc9\" src=x.gif>"},
            {"\xc9<\xc9T\xc9>", "\xc9<\xc9t\xc9>"},
        };
        for (auto [in, out] : cases)
            QCOMPARE(ApplyTagCase(in, true), std::string(out));
        // With lower case off, the text comes back unchanged.
        QCOMPARE(ApplyTagCase("<B>", false), std::string("<B>"));
    }

    // Checks each row of kRows twice, once with upper-case tags and once with lower-case tags,
    // both at a bare caret and around a selection.
    void everyPairAndInsertRow() {
        for (bool lower : {false, true}) {
            SetupManager->SetLowerCaseTags(lower);
            for (auto [name, row] : kRows) {
                const QString s = QString::fromLatin1(row);
                // A row with '|' is a pair; the part before it is the start tag and the rest is
                // the end tag. For example, "<B>|</B>" gives "<B>" and "</B>", while an insertion
                // such as "<BR>" has an empty end.
                const bool pair = s.contains(u'|');
                const std::string start = s.section(u'|', 0, 0).toStdString();
                const std::string end = pair ? s.section(u'|', 1).toStdString() : std::string();
                const QString what = QString::fromLatin1(name) + (lower ? " lower" : "");

                // At the caret: the caret goes between the parts of a pair.
                TMDIChild* doc = newDocument("x");
                // Column 2 is just after the "x" in paragraph 1, so the markup is appended to it.
                doc->Editor().SetCaretPosition(1, 2);
                form_->LastMarkupControl();
                doc->Action(name)->trigger();
                // The expected text is "x" followed by both parts after case conversion. For
                // example, Bold in lower case gives "x<b></b>".
                QVERIFY2(textOf(doc) == std::string("x").append(ApplyTagCase(start + end, lower)),
                         qPrintable(what));
                // The caret stops after the start tag. For "<B>", 2 + 3 puts it at column 5,
                // between the tags of a pair.
                QCOMPARE(caret(doc), (std::pair<int, int>{1, 2 + int(start.size())}));
                const bool repeated = !kNotRepeated.contains(name);
                // Each row except those in kNotRepeated becomes the stored last markup.
                QCOMPARE(form_->LastMarkupControl() == doc->Action(name), repeated);

                // Around a selection: the caret ends after the whole.
                doc->Editor().Clear();
                doc->Editor().InsertString("Word");
                doc->Editor().SelectAll(true);
                doc->Action(name)->trigger();
                // A pair wraps the selected word, while an insertion replaces the selection
                // entirely.
                const std::string inner = pair ? "Word" : "";
                QVERIFY2(textOf(doc) == ApplyTagCase(start + inner + end, lower), qPrintable(what));
                // The column is the full length plus one. For example, "<B>Word</B>" has 11
                // characters, so the caret ends at column 12.
                QCOMPARE(caret(doc).second, int((start + inner + end).size()) + 1);
                doc->Editor().SetModified(false);
                doc->CloseWithoutAsking();
            }
        }
    }

    // With logical styles on, Bold gives STRONG and Italic gives EM. Each one wraps the whole
    // selection, including tags that are already there.
    void logicalStylesHeadingsAndTheShiftVariants() {
        SetupManager->SetUseLogicalStyles(true);
        TMDIChild* doc = newDocument("Word");
        doc->Editor().SelectAll(true);
        doc->Action("Bold1")->trigger();
        QCOMPARE(textOf(doc), std::string("<STRONG>Word</STRONG>"));
        doc->Editor().SelectAll(true);
        doc->Action("Italic1")->trigger();
        QCOMPARE(textOf(doc), std::string("<EM><STRONG>Word</STRONG></EM>"));

        // A heading with a line feed after it leaves the caret after the line feed.
        doc->Editor().Clear();
        // With this flag on, a heading gets a line feed after its end tag, and the caret lands at
        // the start of the new line, {2, 1}.
        NewlineAfterTitle = true;
        doc->Action("Style11")->trigger();
        QCOMPARE(textOf(doc), std::string("<H1></H1>\n"));
        QCOMPARE(caret(doc), (std::pair<int, int>{2, 1}));
        NewlineAfterTitle = false;

        // With Shift held: the container dialog, its start tag and, when checked, the end tag.
        doc->Editor().Clear();
        doc->Editor().InsertString("Title");
        doc->Editor().SelectAll(true);
        // With Shift held, the heading command opens the container dialog. The queued callback
        // fills the align and class fields, checks NOWRAP and accepts.
        system_->shift = true;
        dialogs_->then([](QDialog& d) {
            auto& box = static_cast<TPBox&>(d);
            box.AlignCombo->setEditText("center");
            box.ClassCombo->setEditText("Chapter");
            box.NoWrapCheck->setChecked(true);
            return int(QDialog::Accepted);
        });
        doc->Action("Style21")->trigger();
        QCOMPARE(dialogs_->shown(), QStringList{"Heading Style 2"});
        // The attributes appear in the order ALIGN, CLASS, NOWRAP, each value quoted, and NOWRAP
        // is written bare.
        QCOMPARE(textOf(doc),
                 std::string("<H2 ALIGN=\"center\" CLASS=\"Chapter\" NOWRAP>Title</H2>"));
        QCOMPARE(form_->LastMarkupControl(), doc->Action("Style21"));
        // Paragraph with Shift runs "<P> with Options"; the end tag unchecked gives the start
        // tag alone; Cancel inserts nothing.
        doc->Editor().Clear();
        // The callback leaves the align field untouched, so the ALIGN="left" in the result comes
        // from the dialog itself. Unchecking the end tag drops "</P>".
        dialogs_->then([](QDialog& d) {
            static_cast<TPBox&>(d).EndCheck->setChecked(false);
            return int(QDialog::Accepted);
        });
        doc->Action("Paragraph1")->trigger();
        QCOMPARE(textOf(doc), std::string("<P ALIGN=\"left\">"));
        // Paragraph with Shift stores the container item, not its own item, as the last markup.
        QCOMPARE(form_->LastMarkupControl(), doc->Action("ParagraphContainer1"));
        // With a selection and no end tag, the start tag goes before the user's text.
        doc->Editor().Clear();
        doc->Editor().InsertString("Keep me");
        doc->Editor().SelectAll(true);
        dialogs_->then([](QDialog& d) {
            static_cast<TPBox&>(d).EndCheck->setChecked(false);
            return int(QDialog::Accepted);
        });
        doc->Action("ParagraphContainer1")->trigger();
        QCOMPARE(textOf(doc), std::string("<P ALIGN=\"left\">Keep me"));
        doc->Editor().Clear();
        doc->Editor().InsertString("<P ALIGN=\"left\">");
        // A rejected dialog leaves the text as it was.
        dialogs_->then([](QDialog&) { return int(QDialog::Rejected); });
        doc->Action("Division1")->trigger();
        QCOMPARE(textOf(doc), std::string("<P ALIGN=\"left\">"));
        system_->shift = false;
        // Without Shift, the rule is inserted at the caret, which sits at the end of the existing
        // text.
        doc->Action("HardRule1")->trigger();
        QCOMPARE(textOf(doc), std::string("<P ALIGN=\"left\"><HR>"));
        doc->Editor().SetModified(false);
    }

    void promptRows() {
        TMDIChild* doc = newDocument("http://example.com/");
        doc->Editor().SelectAll(true);
        // The selected URL becomes the HREF value, and the answer to the prompt becomes the link
        // text.
        prompts_->answerInput(QString("Home"));
        doc->Action("MakeLinkFromURL1")->trigger();
        QCOMPARE(textOf(doc), std::string("<A HREF=\"http://example.com/\">Home</A>"));
        QCOMPARE(prompts_->asked().back().caption, QString("Make Link from URL"));
        QCOMPARE(prompts_->asked().back().text, QString("Enter text:"));

        doc->Editor().Clear();
        prompts_->answerInput(QString("Home"));
        doc->Action("MakeLinkFromURL1")->trigger();
        // With nothing selected, HREF is left empty and the caret goes between its quotes. The
        // text up to the opening quote, <A HREF=", has 9 characters, so the caret is at column 10.
        QCOMPARE(textOf(doc), std::string("<A HREF=\"\">Home</A>"));
        QCOMPARE(caret(doc), (std::pair<int, int>{1, 10})); // between the quotes

        // Each row gives the action, the answer to its prompt and the exact text expected. An
        // empty answer to IsIndex gives the bare tag, and quotes in an answer are inserted as
        // typed.
        const std::tuple<const char*, const char*, const char*> prompts[] = {
            {"Anchor1", "top", "<A NAME=\"top\"></A>"},
            {"Base1", "http://x/", "<BASE HREF=\"http://x/\">"},
            {"IsIndex1", "", "<ISINDEX>"},
            {"IsIndex1", "Search \"me\"", "<ISINDEX PROMPT=\"Search \"me\"\">"},
            {"MailTo1", "ann@example.com", "<A HREF=\"mailto:ann@example.com\"></A>"},
        };
        for (auto [name, value, expected] : prompts) {
            doc->Editor().Clear();
            prompts_->answerInput(QString::fromLatin1(value));
            doc->Action(name)->trigger();
            QCOMPARE(textOf(doc), std::string(expected));
        }
        // Cancel inserts nothing but still counts as the last markup.
        doc->Editor().Clear();
        // Clearing the stored item first proves that the cancelled command is what stores it.
        form_->SetLastMarkupControl(nullptr);
        // An empty optional answers the prompt as if it were cancelled.
        prompts_->answerInput(std::nullopt);
        doc->Action("IsIndex1")->trigger();
        QCOMPARE(textOf(doc), std::string());
        QCOMPARE(form_->LastMarkupControl(), doc->Action("IsIndex1"));
        doc->Editor().SetModified(false);
    }

    // The unordered list prefixes each non-empty line with a list-item tag. Blank lines and lines
    // that already start with "<li>" are left alone, and the list tags go on their own lines
    // around the result.
    void listFormatters() {
        TMDIChild* doc = newDocument("word\r\n\r\n<li>item");
        doc->Editor().SelectAll(true);
        doc->Action("UnorderedList1")->trigger();
        QCOMPARE(textOf(doc), std::string("<UL>\n<LI>word\n\n<li>item\n</UL>\n"));

        doc->Editor().Clear();
        doc->Editor().InsertString("Term\r\n  meaning\r\n");
        doc->Editor().SelectAll(true);
        SetupManager->SetLowerCaseTags(true);
        // Unindented lines become terms and indented lines become definitions that keep their
        // indentation, and the tag-case setting applies to all of it.
        doc->Action("DefinitionList1")->trigger();
        QCOMPARE(textOf(doc), std::string("<dl>\n<dt>Term\n<dd>  meaning\n</dl>\n"));
        SetupManager->SetLowerCaseTags(false);

        doc->Editor().Clear();
        // With nothing selected, the list command inserts an empty pair. The caret goes after the
        // 4-character "<OL>", at column 5, and this command is not stored for repeating.
        doc->Action("OrdererdList1")->trigger();
        QCOMPARE(textOf(doc), std::string("<OL></OL>"));
        QCOMPARE(caret(doc), (std::pair<int, int>{1, 5}));
        QVERIFY(form_->LastMarkupControl() != doc->Action("OrdererdList1"));
        doc->Editor().SetModified(false);
    }

    void repeatLastMarkup() {
        TMDIChild* first = newDocument();
        first->Action("RepeatLastMarkup1")->trigger(); // nothing stored yet: nothing happens
        QCOMPARE(textOf(first), std::string());
        first->Action("Center1")->trigger();
        first->Action("RepeatLastMarkup1")->trigger();
        // After Center the caret was between the tags, so repeating it nests a second pair inside
        // the first.
        QCOMPARE(textOf(first), std::string("<CENTER><CENTER></CENTER></CENTER>"));
        // The command runs again in the window that owns the item, and asks again.
        prompts_->answerInput(QString("a"));
        first->Action("Anchor1")->trigger();
        TMDIChild* second = newDocument();
        prompts_->answerInput(QString("b"));
        // Repeating runs the stored item in the window that owns it, so the anchor goes into the
        // first document with the new answer, and the second document stays empty.
        second->Action("RepeatLastMarkup1")->trigger();
        QCOMPARE(textOf(second), std::string());
        QVERIFY(QString::fromStdString(textOf(first)).contains("NAME=\"b\""));
        // Once that window has closed, repeating does nothing.
        first->Editor().SetModified(false);
        first->CloseWithoutAsking();
        // Events are processed before the check so that the window's closing is complete, and the
        // stored item is cleared by then.
        QCoreApplication::processEvents();
        QVERIFY(!form_->LastMarkupControl());
        second->Action("RepeatLastMarkup1")->trigger();
        QCOMPARE(textOf(second), std::string());
        // A tool bar button clicks the active window's item, which is then the one stored.
        form_->Button("BoldButton")->click();
        QCOMPARE(textOf(second), std::string("<B></B>"));
        QCOMPARE(form_->LastMarkupControl(), second->Action("Bold1"));
        // The heading button's menu runs the heading commands.
        auto* headings = form_->findChild<QMenu*>("HeadingsPopup");
        // The popup holds six heading entries; index 2 is the third heading.
        QCOMPARE(headings->actions().size(), 6);
        QCOMPARE(headings->actions()[2]->text(), QString("Heading 3"));
        // With the caret at column 1, the heading goes before the existing bold pair.
        second->Editor().SetCaretPosition(1, 1);
        headings->actions()[2]->trigger();
        QCOMPARE(textOf(second), std::string("<H3></H3><B></B>"));
        second->Editor().SetModified(false);
    }

    void aTooLargeSelectionChangesNothing() {
        std::string big;
        // 700 lines of 98 characters plus "\r\n" come to 70,000 characters, above the 64K limit,
        // so the one queued Ok answers the refusal message.
        for (int i = 0; i < 700; ++i)
            big += std::string(98, 'x') + "\r\n";
        TMDIChild* doc = newDocument(QString::fromStdString(big));
        doc->Editor().SelectAll(true);
        prompts_->answerMessage(MsgResult::Ok);
        doc->Action("Bold1")->trigger();
        QCOMPARE(prompts_->asked().back().text, QString("Region is too large (> 64K)"));
        // The count is 700 lines plus the empty last paragraph. The first line and the unmodified
        // flag show that nothing was inserted.
        QCOMPARE(doc->Editor().ParaCount(), 701);
        QCOMPARE(doc->Editor().GetPara(1), std::string(98, 'x'));
        QVERIFY(!doc->Editor().Modified());
    }

    void menusAsTheTableHasThem() {
        TMDIChild* doc = newDocument();
        // End Anchor owns Ctrl+A, which the test at the end of this function relies on.
        QCOMPARE(doc->Action("EndAnchorA1")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_A));
        QCOMPARE(doc->Action("LineBreak1")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Return));
        QCOMPARE(doc->Action("Copyright1")->text(), QString::fromUtf8("&Copyright\xc2\xa9 "));
        // The status tip doubles the ampersand.
        QCOMPARE(doc->Action("AmpersandSymbol1")->statusTip(),
                 QString("Insert the HTML entity for a \"&&\" symbol"));
        QVERIFY(!doc->Action("Q1")->isVisible());
        QVERIFY(doc->Action("BLINK1")->isVisible());
        QVERIFY(!doc->Action("CheckSpelling1")->isVisible());
        QVERIFY(!doc->Action("Tidy1")->isVisible());
        // Ctrl+A inserts "</A>"; it does not select all.
        doc->EditorWidget()->setFocus();
        QTest::keyClick(doc->EditorWidget(), Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(textOf(doc), std::string("</A>"));
        doc->Editor().SetModified(false);
    }
};

// The moc include is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(MarkupCommandsTest)
#include "MarkupCommandsTest.moc"
