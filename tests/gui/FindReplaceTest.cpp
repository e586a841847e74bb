// Find and Replace, Find Next, Select Tag, the QuickKeys and the entity commands, through the
// document window's menus and keys, offscreen.

#include "document/FindReplace.h"
#include "WindowTestBase.h"
#include "app/MainForm.h"
#include "app/Settings.h"
#include "app/SetupManager.h"
#include "document/ChildWin.h"
#include "document/MultiFind.h"
#include "document/QuickKeys.h"
#include "editor/qt/QedEditorWidget.h"
#include "platform/doubles/ScriptedDialogs.h"
#include "platform/doubles/ScriptedPrompts.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using platform::MsgResult;

namespace {

// The options are bit flags combined with "|", and each one sets one of the dialog's five check
// boxes.
enum Option { Word = 1, Case = 2, Back = 4, Selection = 8, All = 16 };

// One showing of the dialog: optionally new texts and options, then a button.
struct Press {
    int button; // TMultiFind::TAction
    // A null text or an options value of -1 leaves that part of the dialog as the previous showing
    // left it. This is how later presses keep the texts typed earlier.
    QString find = QString();
    QString replace = QString();
    int options = -1;
};

// Any action other than the three named ones presses Cancel.
QPushButton* buttonFor(TMultiFind& f, int action) {
    switch (action) {
    case TMultiFind::FindNext:
        return f.FindNextButton;
    case TMultiFind::Replace:
        return f.ReplaceButton;
    case TMultiFind::ReplaceAll:
        return f.ReplaceAllButton;
    default:
        return f.CancelButton;
    }
}

} // namespace

class FindReplaceTest : public WindowTestBase {
    Q_OBJECT

    // The document in front at each showing of the dialog.
    QList<TMDIChild*> shownIn_;

    // A new document holding text, the caret at its start.
    TMDIChild* newDocument(const std::string& text) {
        TMDIChild* doc = WindowTestBase::newDocument(text);
        doc->Editor().SetCaretPosition(1, 1);
        return doc;
    }
    static std::string selected(TMDIChild* doc) { return doc->Editor().SelectionText(); }
    // Queues one handler per press, used in order, one for each showing of the dialog. Each
    // handler records the front document, fills in the given fields, clicks the button and returns
    // the dialog's result.
    void script(std::initializer_list<Press> presses) {
        for (const Press& p : presses)
            dialogs_->then([this, p](QDialog& d) {
                auto& f = static_cast<TMultiFind&>(d);
                shownIn_ << form_->ActiveDocument();
                if (!p.find.isNull()) f.FindWhatEdit->setText(p.find);
                if (!p.replace.isNull()) f.ReplaceWithEdit->setText(p.replace);
                if (p.options >= 0) {
                    f.MatchWholeWord->setChecked(p.options & Word);
                    f.MatchCase->setChecked(p.options & Case);
                    f.SearchBackward->setChecked(p.options & Back);
                    f.SelectionOnly->setChecked(p.options & Selection);
                    f.AllFiles->setChecked(p.options & All);
                }
                buttonFor(f, p.button)->click();
                return f.result();
            });
    }
    QStringList messages() const {
        QStringList out;
        for (const auto& a : prompts_->asked())
            out << a.text;
        return out;
    }

private slots:
    // Clearing the shared last search text keeps one test's F3 from carrying over into the next.
    void init() {
        LastFindText().clear();
        shownIn_.clear();
        startWindow();
    }
    void cleanup() { stopWindow(); }

    // Given "Cat cat CAT catalog": no options replace all four, including inside "catalog". Whole
    // word skips "catalog". Match case changes only the lowercase "cat" and "catalog". Searching
    // backward gives the same result as forward.
    void replaceAllFollowsWholeWordAndCase_data() {
        QTest::addColumn<int>("options");
        QTest::addColumn<QString>("result");
        QTest::newRow("any") << 0 << "dog dog dog dogalog";
        QTest::newRow("whole word") << int(Word) << "dog dog dog catalog";
        QTest::newRow("match case") << int(Case) << "Cat dog CAT dogalog";
        QTest::newRow("both") << int(Word | Case) << "Cat dog CAT catalog";
        QTest::newRow("backward") << int(Back) << "dog dog dog dogalog";
    }
    void replaceAllFollowsWholeWordAndCase() {
        QFETCH(int, options);
        QFETCH(QString, result);
        TMDIChild* doc = newDocument("Cat cat CAT catalog");
        script({{TMultiFind::ReplaceAll, "cat", "dog", options}});
        doc->Action("Replace1")->trigger();
        QCOMPARE(QString::fromStdString(textOf(doc)), result);
        // Afterwards nothing is selected: the caret stands after the last replacement.
        QVERIFY(!doc->Editor().HasSelection());
    }

    // The first Replace, pressed while nothing is selected yet, only finds "Cat". The second
    // replaces it and selects the next match, and Cancel ends the search, giving three showings.
    void eachMatchShowsTheDialogAgain() {
        // Replace only starts the search; Replace at the first match, Cancel at the second.
        TMDIChild* doc = newDocument("Cat cat CAT catalog");
        script(
            {{TMultiFind::Replace, "cat", "dog", 0}, {TMultiFind::Replace}, {TMultiFind::Cancel}});
        doc->Action("Find1")->trigger();
        QCOMPARE(textOf(doc), std::string("dog cat CAT catalog"));
        QCOMPARE(selected(doc), std::string("cat"));
        QCOMPARE(dialogs_->shown(), QStringList(3, "Find and Replace"));

        // Find Next passes a match by; the texts are read again at each showing.
        doc = newDocument("cat cat cat cat");
        // Texts left null keep what the previous showing held, so the third press still searches
        // for "cat". Only the second and fourth matches end up replaced, by "cow" and "pig".
        script({{TMultiFind::FindNext, "cat", "dog", 0},
                {TMultiFind::FindNext},
                {TMultiFind::Replace, QString(), "cow"},
                {TMultiFind::Replace, "cat", "", int(Word)},
                {TMultiFind::ReplaceAll, QString(), "pig"}});
        doc->Action("Replace1")->trigger();
        QCOMPARE(textOf(doc), std::string("cat cow cat pig"));
    }

    // The dialog shows at a match of one text; the user types another and replaces: the
    // match of the old text stays, and the replacement goes to the new text's matches.
    void aChangedSearchNeverReplacesTheOldMatch() {
        TMDIChild* doc = newDocument("\xC3\x9C"
                                     "ber hello hello");
        // The dialog first finds "Über" for "ü" (no options, so case is ignored even for
        // non-ASCII). Replace All with the new text "hello" then changes only the hellos and never
        // the selected "Über".
        script(
            {{TMultiFind::FindNext, "\u00FCber", "", 0}, {TMultiFind::ReplaceAll, "hello", "HI"}});
        doc->Action("Replace1")->trigger();
        QCOMPARE(textOf(doc), std::string("\xC3\x9C"
                                          "ber HI HI"));

        doc = newDocument("\xC3\x9C"
                          "ber hello hello");
        const auto shownBefore = dialogs_->shown().size();
        // Replace with the new texts changes only the first hello and selects the second. Cancel
        // then gives the three showings counted below.
        script({{TMultiFind::FindNext, "\u00FCber", "", 0},
                {TMultiFind::Replace, "hello", "HI"},
                {TMultiFind::Cancel}});
        doc->Action("Replace1")->trigger();
        QCOMPARE(textOf(doc), std::string("\xC3\x9C"
                                          "ber HI hello"));
        QCOMPARE(selected(doc), std::string("hello"));
        QCOMPARE(dialogs_->shown().size(), shownBefore + 3);

        // Match case turned on at a match that differs in case: it is passed by.
        doc = newDocument("Cat cat");
        script({{TMultiFind::FindNext, "cat", "", 0},
                {TMultiFind::ReplaceAll, "cat", "dog", int(Case)}});
        doc->Action("Replace1")->trigger();
        QCOMPARE(textOf(doc), std::string("Cat dog"));
    }

    // One undo takes back a whole Replace All, in the text or in the selection.
    void oneUndoTakesBackAReplaceAll() {
        // This runs once over the whole text and once with everything selected.
        for (const int options : {0, int(Selection)}) {
            TMDIChild* doc = newDocument("cat cat cat");
            if (options & Selection) doc->Editor().SelectAll(true);
            script({{TMultiFind::ReplaceAll, "cat", "dog", options}});
            doc->Action("Replace1")->trigger();
            QCOMPARE(textOf(doc), std::string("dog dog dog"));
            doc->Editor().Undo();
            QCOMPARE(textOf(doc), std::string("cat cat cat"));
        }
    }

    void replaceAllWithNothingSelectsEachMatchAndChangesNothing() {
        TMDIChild* doc = newDocument("one cat\ntwo cat three");
        script({{TMultiFind::ReplaceAll, "cat", "", 0}});
        doc->Action("Find1")->trigger();
        QCOMPARE(textOf(doc), std::string("one cat\ntwo cat three"));
        QCOMPARE(doc->Editor().Caret(), (qed::TQedDisplayPos{2, 8}));
        QCOMPARE(selected(doc), std::string("cat"));
    }

    void theReplaceButtonRefusesAnEmptyReplacement() {
        TMDIChild* doc = newDocument("cat");
        // If Replace with an empty replacement closed the dialog, the result would already be
        // nonzero and the test would fail below. Otherwise Cancel closes it.
        dialogs_->then([](QDialog& d) {
            auto& f = static_cast<TMultiFind&>(d);
            f.FindWhatEdit->setText("cat");
            f.ReplaceButton->click();
            if (f.result() != 0) return f.result(); // closed: the test fails below
            f.CancelButton->click();
            return f.result();
        });
        doc->Action("Replace1")->trigger();
        QCOMPARE(textOf(doc), std::string("cat"));
        QVERIFY(!doc->Editor().HasSelection());
    }

    void backwardAndSelectionOnly() {
        // Backward, a replacement that holds the text is not met again.
        TMDIChild* doc = newDocument("cat cat\ncat");
        script({{TMultiFind::FindNext, "cat", "cats", int(Back)},
                {TMultiFind::Replace},
                {TMultiFind::ReplaceAll}});
        doc->Action("Replace1")->trigger();
        QCOMPARE(textOf(doc), std::string("cats cats\ncats"));

        // Only the selection, however the replacements change its length.
        doc = newDocument("cat cat cat cat cat");
        // In "cat cat cat cat cat", columns 5 to 16 cover the second, third and fourth "cat".
        // Replace, Replace, Find Next, Replace changes the second, passes the third and changes
        // the fourth. The fourth has by then moved two columns right because of the longer
        // "mouse".
        doc->Editor().SetSelection(1, 5, 1, 16, true);
        script({{TMultiFind::Replace, "cat", "mouse", int(Selection)},
                {TMultiFind::Replace},
                {TMultiFind::FindNext},
                {TMultiFind::Replace}});
        doc->Action("Replace1")->trigger();
        QCOMPARE(textOf(doc), std::string("cat mouse cat mouse cat"));

        doc = newDocument("cat cat cat cat cat");
        doc->Editor().SetSelection(1, 5, 1, 16, true);
        script({{TMultiFind::ReplaceAll, "cat", "mouse", int(Selection | Back)}});
        doc->Action("Replace1")->trigger();
        // Searching backward in the selection replaces all three matches, and the selection grows
        // to cover the replaced text.
        QCOMPARE(textOf(doc), std::string("cat mouse mouse mouse cat"));
        QCOMPARE(selected(doc), std::string("mouse mouse mouse"));
    }

    void allOpenFilesInTheOrderTheyWereOpened() {
        TMDIChild* a = newDocument("cat");
        TMDIChild* b = newDocument("a cat");
        TMDIChild* c = newDocument("cat cat");
        // b is put in front, yet with All Files the search runs through the documents in the order
        // they were opened. The showings after the first fall in a, b, c and c, one per match,
        // since c holds two.
        form_->mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(b->parentWidget()));
        script({{TMultiFind::FindNext, "cat", "", int(All)},
                {TMultiFind::FindNext},
                {TMultiFind::FindNext},
                {TMultiFind::FindNext},
                {TMultiFind::FindNext}});
        b->Action("Find1")->trigger();
        QCOMPARE(shownIn_, (QList<TMDIChild*>{b, a, b, c, c}));

        script({{TMultiFind::ReplaceAll, "cat", "dog", int(All)}});
        c->Action("Replace1")->trigger();
        QCOMPARE(textOf(a) + "|" + textOf(b) + "|" + textOf(c), std::string("dog|a dog|dog dog"));

        // Found nowhere: one box.
        script({{TMultiFind::FindNext, "zebra & co", "", int(All)}});
        prompts_->answerMessage(MsgResult::Ok);
        a->Action("Find1")->trigger();
        // One box covers all the documents, and its text shows the ampersand doubled.
        QCOMPARE(messages(), QStringList{"\"zebra && co\" Not Found"});
    }

    // The paragraph limit is 6 and "a a a" has 5 characters. Turning one "a" into "aaaa" would
    // make 8, so the replacement is refused with one message, and the second Replace press is
    // never shown.
    void aRefusedReplacementStopsWithItsMessage() {
        // One at a time: the match stays whole and nothing more is asked.
        TMDIChild* doc = newDocument("a a a");
        doc->Editor().SetParaLengthLimit(6);
        script({{TMultiFind::Replace, "a", "aaaa", 0}, {TMultiFind::Replace}});
        prompts_->answerMessage(MsgResult::Ok);
        doc->Action("Replace1")->trigger();
        QCOMPARE(textOf(doc), std::string("a a a"));
        QCOMPARE(prompts_->asked().size(), std::size_t(1));
    }

    // Starting from 7 characters, each replacement adds 3. The first makes 10 and the second would
    // make 13, over the limit of 12, so Replace All stops after one. other, opened after doc, is
    // never searched.
    void aRefusedReplaceAllKeepsWhatItReplaced() {
        // What was replaced stays, the rest is as it was, and no further document is searched.
        TMDIChild* doc = newDocument("a a a a");
        doc->Editor().SetParaLengthLimit(12);
        TMDIChild* other = newDocument("a");
        script({{TMultiFind::ReplaceAll, "a", "aaaa", int(All)}});
        prompts_->answerMessage(MsgResult::Ok);
        other->Action("Replace1")->trigger();
        QCOMPARE(textOf(doc), std::string("aaaa a a a"));
        QCOMPARE(textOf(other), std::string("a"));
        QCOMPARE(prompts_->asked().size(), std::size_t(1));
    }

    // Before any search, F3 opens the dialog. With no match there, the dialog reports "Not Found".
    void findNextGoesOnFromEachMatch() {
        // Before any search, F3 opens the dialog.
        TMDIChild* doc = newDocument("zebra");
        script({{TMultiFind::FindNext, "cat", "", 0}});
        prompts_->answerMessage(MsgResult::Ok);
        doc->Action("FindNext1")->trigger();
        QCOMPARE(messages().last(), QString("\"cat\" Not Found"));

        // In that document the dialog found nothing; each F3 still moves on.
        doc->Editor().SelectAll(true);
        doc->Editor().InsertString("zebra cat cat cat");
        doc->Editor().SetCaretPosition(1, 1);
        // In "zebra cat cat cat" the matches start at columns 7, 11 and 15. Each F3 leaves the
        // caret just after one of them, at 10, 14 and 18, and a fourth F3 shows its own not-found
        // message.
        QTest::keyClick(doc->EditorWidget(), Qt::Key_F3);
        QCOMPARE(doc->Editor().Caret(), (qed::TQedDisplayPos{1, 10}));
        QTest::keyClick(doc->EditorWidget(), Qt::Key_F3);
        QCOMPARE(doc->Editor().Caret(), (qed::TQedDisplayPos{1, 14}));
        QTest::keyClick(doc->EditorWidget(), Qt::Key_F3);
        QCOMPARE(doc->Editor().Caret(), (qed::TQedDisplayPos{1, 18}));
        prompts_->answerMessage(MsgResult::Ok);
        QTest::keyClick(doc->EditorWidget(), Qt::Key_F3);
        QCOMPARE(messages().last(), QString("Search string 'cat' not found"));

        // The last text searched in any window, with this window's own options.
        TMDIChild* other = newDocument("Cat cat");
        // The caret at column 2 is already past "Cat", so F3 in the new window finds the "cat" at
        // columns 5 to 7 and stops at 8.
        other->Editor().SetCaretPosition(1, 2);
        QTest::keyClick(other->EditorWidget(), Qt::Key_F3);
        QCOMPARE(other->Editor().Caret(), (qed::TQedDisplayPos{1, 8}));
    }

    // In the text below, the start tag spans columns 1 to 16, "link" 17 to 20, "</A>" 21 to 24,
    // "<B>" 26 to 28 and "</B>" 30 to 33. Column 18 lies in "link", so the whole element is
    // selected. Columns 22 to 27 reach into two tags, so both tags are selected with what lies
    // between them.
    void selectTagSelectsTheTagAroundTheCaret_data() {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<QString>("tag");
        // <A HREF="x.htm">link</A> <B>b</B>
        QTest::newRow("inside a start tag") << 5 << 5 << "<A HREF=\"x.htm\">";
        QTest::newRow("on its <") << 1 << 1 << "<A HREF=\"x.htm\">";
        QTest::newRow("between tags") << 18 << 18 << "<A HREF=\"x.htm\">link</A>";
        QTest::newRow("a selection over two tags") << 22 << 27 << "</A> <B>";
        QTest::newRow("after the last >") << 34 << 34 << "</B>";
    }
    void selectTagSelectsTheTagAroundTheCaret() {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QString, tag);
        TMDIChild* doc = newDocument("<A HREF=\"x.htm\">link</A> <B>b</B>");
        if (from == to)
            doc->Editor().SetCaretPosition(1, from);
        else
            doc->Editor().SetSelection(1, from, 1, to, true);
        // Ctrl+J is the Select Tag key.
        QTest::keyClick(doc->EditorWidget(), Qt::Key_J, Qt::ControlModifier);
        QCOMPARE(QString::fromStdString(selected(doc)), tag);
    }

    // The texts are written to the settings and the form is rebuilt, because the table is only
    // read at start-up. Lower-case tags are switched on to show that QuickKey texts are inserted
    // exactly as stored, "<B>" included.
    void quickKeysInsertTheirTextsVerbatim() {
        {
            TSettingsStore store(SettingsKeyPath());
            store.WriteString("QuickKeys", "B", "<B>Bold</B>");
            store.WriteString("QuickKeys", "Z", "zed");
        }
        // The table is read at start-up.
        form_.reset();
        form_ = std::make_unique<TMainForm>();
        form_->show();
        SetupManager->SetLowerCaseTags(true);
        TMDIChild* doc = newDocument("x");
        doc->Editor().SelectAll(true);
        // A QuickKey is Ctrl+Q followed by a letter. Since everything is selected, the first text
        // replaces "x".
        auto chord = [&](Qt::Key letter) {
            QTest::keyClick(doc->EditorWidget(), Qt::Key_Q, Qt::ControlModifier);
            QTest::keyClick(doc->EditorWidget(), letter);
        };
        chord(Qt::Key_B);
        chord(Qt::Key_Z);
        QCOMPARE(textOf(doc), std::string("<B>Bold</B>zed"));
        prompts_->answerMessage(MsgResult::Ok);
        chord(Qt::Key_C);
        QCOMPARE(messages(), QStringList{"This QuickKey not defined."});
        QCOMPARE(textOf(doc), std::string("<B>Bold</B>zed"));

        // Saved back one value per letter.
        QuickKeys()[2].Text = "see";
        SaveQuickKeys();
        QuickKeys()[2].Text.clear();
        LoadQuickKeys();
        QCOMPARE(QuickKeys()[2].Text, QString("see"));
        QCOMPARE(QuickKeys()[1].Text, QString("<B>Bold</B>"));
    }

    void entityCommandsFromTheMenus() {
        // Each conversion asks two questions, answered No and then Ok. Only the é becomes an
        // entity. The tab and the existing "&lt;" stay as they are, and screen updates are
        // switched back on afterwards.
        TMDIChild* doc = newDocument("\tcaf\xC3\xA9 &lt;"); // a new document is UTF-8
        prompts_->answerMessage(MsgResult::No).answerMessage(MsgResult::Ok);
        doc->Action("ConvertCharacterstoEntities1")->trigger();
        QCOMPARE(textOf(doc), std::string("\tcaf&eacute; &lt;"));
        QVERIFY(doc->EditorWidget()->updatesEnabled());
        prompts_->answerMessage(MsgResult::No).answerMessage(MsgResult::Ok);
        doc->Action("ConvertEntitiestoCharacters1")->trigger();
        QCOMPARE(textOf(doc), std::string("\tcaf\xC3\xA9 <"));
        // Two entities are converted back: "&eacute;" and "&lt;".
        QCOMPARE(messages().last(), QString("Entities Converted: 2"));

        // Entity by value: as entered, refused, cancelled, and repeated with Ctrl+Y.
        doc = newDocument("");
        // The queued answers are used up across four menu triggers and Ctrl+Y. Only the accepted
        // values reach the text, and "007" keeps its leading zeros as typed. "abc" brings up a
        // message box and a cancelled input adds nothing.
        prompts_->answerInput("169").answerInput("007").answerInput("abc");
        prompts_->answerMessage(MsgResult::Ok).answerInput(std::nullopt).answerInput("65");
        for (int i = 0; i < 4; ++i)
            doc->Action("EntitybyCharacterValue1")->trigger();
        QTest::keyClick(doc->EditorWidget(), Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(textOf(doc), std::string("&#169;&#007;&#65;"));
        QCOMPARE(prompts_->asked().back().caption, QString("Entity by Character value"));
        QCOMPARE(prompts_->asked().back().text, QString("Enter ASCII value:"));
    }
};

QTEST_MAIN(FindReplaceTest)
#include "FindReplaceTest.moc"
