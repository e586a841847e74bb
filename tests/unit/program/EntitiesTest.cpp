// The entity table and the entity conversions, in Windows-1252 and in UTF-8 text.

#include "document/Entities.h"
#include "document/EntityCommands.h"
#include "document/EntityConversion.h"
#include "editor/HtmlEditor.h"
#include "platform/doubles/ScriptedPrompts.h"

#include <gtest/gtest.h>

using platform::MsgResult;
using qed::TQedEncoding;

namespace {

// Checks the entity table, the lookups between characters and entity text, the search for entities
// and candidate characters in byte text, and the two conversions that rewrite a document in the
// editor. The table and lookup tests call free functions directly. ConversionTest loads text into
// an editor that has no window and queues answers in ScriptedPrompts before each run. It then
// reads the paragraphs back joined by newlines and compares the messages the run asked. Answers
// are used in the order the conversion asks, so each case queues one answer for each prompt it
// expects.
constexpr TQedEncoding W = TQedEncoding::Windows1252;
constexpr TQedEncoding U = TQedEncoding::Utf8;

// Fixed positions are spot-checked: index 0 holds code 60, 37 holds the uppercase form of 6, and
// from 68 on the entries are numeric. The loop requires every entry to map both ways, which fails
// if two entries share a code or a text.
TEST(EntityTable, HoldsTheHundredEntriesInTheirOrder) {
    const TEntityEntry* t = EntityTable();
    EXPECT_EQ(t[0].Code, 60u);
    EXPECT_STREQ(t[4].Text, "&nbsp;");
    EXPECT_STREQ(t[6].Text, "&agrave;");
    EXPECT_STREQ(t[37].Text, "&Agrave;");
    EXPECT_STREQ(t[67].Text, "&szlig;");
    EXPECT_STREQ(t[68].Text, "&#247;");
    EXPECT_STREQ(t[99].Text, "&#191;");
    for (int i = 0; i < kEntityCount; ++i) {
        SCOPED_TRACE(t[i].Text);
        // Eight bytes is the longest text allowed; "&agrave;" is exactly eight.
        EXPECT_LE(std::string(t[i].Text).size(), 8u);
        // Each entity reads back as the first entry's character.
        EXPECT_EQ(CharacterForEntity(t[i].Text), t[i].Code);
        EXPECT_EQ(EntityForCharacter(t[i].Code), t[i].Text);
    }
}

TEST(EntityTable, LooksUpBothWays) {
    // A character with no entry gives an empty string, as 215, 160, 65 and 0x20AC do here. &nbsp;
    // and &shy; belong to codes 32 and 45, and 160 has no entity of its own.
    const std::pair<char32_t, const char*> forward[] = {
        {233, "&eacute;"}, {201, "&Eacute;"}, {32, "&nbsp;"},  {45, "&shy;"},
        {169, "&copy;"},   {174, "&reg;"},    {247, "&#247;"}, {161, "&#161;"},
        {215, ""},         {160, ""},         {65, ""},        {0x20AC, ""},
    };
    for (auto [code, text] : forward)
        EXPECT_EQ(EntityForCharacter(code), text) << int(code);

    // Names are case-sensitive (&LT; gives 0) and need the closing semicolon. Numeric forms accept
    // leading zeros, TAB (9) and values such as 256 and 8364. They give 0 for 0, 7, 150,
    // negatives, non-digits, empty digits, 55296 (the first surrogate) and 1114112 (one past
    // 0x10FFFF).
    const std::pair<const char*, char32_t> back[] = {
        {"&lt;", 60},    {"&LT;", 0},    {"&#65;", 65},     {"&#065;", 65},  {"&#8364;", 0x20AC},
        {"&#256;", 256}, {"&#-1;", 0},   {"&#abc;", 0},     {"&#;", 0},      {"&#7;", 0},
        {"&#9;", 9},     {"&#0;", 0},    {"&#150;", 0},     {"&#55296;", 0}, {"&#1114112;", 0},
        {"& b;", 0},     {"&eacute", 0}, {"&Eacute;", 201},
    };
    for (auto [text, code] : back)
        EXPECT_EQ(CharacterForEntity(text), code) << text;
}

// FindEntity returns the half-open byte span from the last '&' before the first ';' at or after
// start. In "&x &lt;" the first ampersand is superseded by the one at 3, giving {3,7}. A ';' with
// no ampersand before it is passed over ("x; &a; ;" gives {3,6}). A space inside is allowed ("&
// b;"). Starting past the only '&' finds nothing.
TEST(EntityConversion, FindsTheEntityThatTheLastAmpersandBegins) {
    struct Case {
        const char* text;
        std::size_t start;
        std::optional<TByteSpan> span;
    } cases[] = {
        {"a&b;c", 0, TByteSpan{1, 4}},    {"&x &lt;", 0, TByteSpan{3, 7}},
        {"x; &a; ;", 0, TByteSpan{3, 6}}, {"&a;&b;", 3, TByteSpan{3, 6}},
        {";&", 0, std::nullopt},          {"& b;", 0, TByteSpan{0, 4}},
        {"&amp;", 1, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FindEntity(c.text, c.start), c.span) << c.text;
}

// The result is the bytes of one character in the given encoding, or nullopt when the entity is
// unknown or the character cannot be written there. The euro sign 8364 is byte 0x80 in
// Windows-1252, while 256 and 321 have no Windows-1252 byte. 150 and -1 fail in both encodings, as
// CharacterForEntity gives them 0.
TEST(EntityConversion, MapsEntitiesToTheBytesOfTheDocumentsEncoding) {
    struct Case {
        const char* entity;
        std::optional<std::string> windows1252, utf8;
    } cases[] = {
        {"&eacute;", "\xE9", "\xC3\xA9"},       {"&#8364;", "\x80", "\xE2\x82\xAC"},
        {"&#256;", std::nullopt, "\xC4\x80"},   {"&#65;", "A", "A"},
        {"&#150;", std::nullopt, std::nullopt}, {"&#321;", std::nullopt, "\xC5\x81"},
        {"&#-1;", std::nullopt, std::nullopt},  {"&LT;", std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CharacterBytesForEntity(c.entity, W), c.windows1252) << c.entity;
        EXPECT_EQ(CharacterBytesForEntity(c.entity, U), c.utf8) << c.entity;
    }
}

// NextCandidate decodes whole characters from the offset and returns the span and code of the next
// candidate. A character counts as a candidate by its code, not by having an entity: 215 is found
// although it has none. The euro sign, 0x80 and 0xA0 are passed over. A lone 0xE9 in UTF-8 is not
// a whole character, so nothing is found.
TEST(EntityConversion, TakesCandidateCharactersWhole) {
    struct Case {
        const char* text;
        TQedEncoding enc;
        std::optional<std::pair<TByteSpan, char32_t>> found;
    } cases[] = {
        {"caf\xE9", W, {{{3, 4}, 233}}},
        {"caf\xC3\xA9", U, {{{3, 5}, 233}}},
        {"\xE2\x82\xAC \xC3\x97", U, {{{4, 6}, 215}}},
        {"\xE9", U, std::nullopt},
        {"\x80\xA0 plain", W, std::nullopt},
        {"\xC2\xA0", U, std::nullopt},
    };
    for (const Case& c : cases) {
        const std::optional<TCandidate> got = NextCandidate(c.text, 0, c.enc);
        // ASSERT stops the case before got is dereferenced when the expectation differs.
        ASSERT_EQ(got.has_value(), c.found.has_value()) << c.text;
        if (got) {
            EXPECT_EQ(got->Span, c.found->first) << c.text;
            EXPECT_EQ(got->Code, c.found->second) << c.text;
        }
    }
}

// A document in an editor without a window, and the user's answers.
class ConversionTest : public testing::Test {
protected:
    qed::TQedHtmlEditor editor;
    // Each message text that ScriptedPrompts hands to this callback is recorded as a test failure.
    platform::ScriptedPrompts prompts{[](const QString& m) { ADD_FAILURE() << m.toStdString(); }};

    // Puts the caret at paragraph 1, column 1, the start of the document; positions count from 1.
    void load(const std::string& text) {
        editor.InsertString(text);
        editor.SetCaretPosition(1, 1);
    }
    // Joins paragraphs 1 to ParaCount with '\n', the same separator load inserts between
    // paragraphs.
    std::string text() {
        std::string out;
        for (std::int32_t p = 1; p <= editor.ParaCount(); ++p) {
            if (p > 1) out += '\n';
            out += editor.GetPara(p);
        }
        return out;
    }
    // Each queued answer is taken by the next prompt the conversion asks.
    void answers(std::initializer_list<MsgResult> rs) {
        for (MsgResult r : rs)
            prompts.answerMessage(r);
    }
    // A text in an encoding, what a conversion without asking makes of it, and what it says.
    struct Case {
        TQedEncoding enc;
        std::string text, result;
        QStringList said;
    };
    // Answers No to the opening "Confirm each replacement?" question and queues one Ok for each
    // further expected message; for example, a said list of three queues No, Ok, Ok. The quiet
    // callback is left empty. Only the last said.size() messages are compared, so prompts from
    // earlier cases in the same fixture do not count.
    void withoutAsking(int (*convert)(qed::TQedCustomEditor&, TQedEncoding, const TQuietStart&),
                       const Case& c) {
        editor.Clear();
        load(c.text);
        answers({MsgResult::No});
        for (int i = 1; i < c.said.size(); ++i)
            answers({MsgResult::Ok});
        convert(editor, c.enc, {});
        EXPECT_EQ(text(), c.result);
        EXPECT_EQ(messages().mid(messages().size() - c.said.size()), c.said);
    }
    // Collects the text of every prompt asked so far, across all runs in this fixture.
    QStringList messages() const {
        QStringList out;
        for (const auto& a : prompts.asked())
            out << a.text;
        return out;
    }
};

TEST_F(ConversionTest, CharactersToEntitiesWithoutAskingInBothEncodings) {
    // With No, each character that has no entity gets one message and is left in place, and the
    // count comes last. × stays in both encodings while é and © are converted. In UTF-8 the euro
    // sign draws no message because it is not a candidate.
    const Case cases[] = {
        {W,
         "caf\xE9 \xD7 \xA9",
         "caf&eacute; \xD7 &copy;",
         {"Confirm each replacement?", QString::fromUtf8("No Entity for this Character: ×"),
          "Characters Converted: 2"}},
        {U,
         "caf\xC3\xA9 \xC3\x97 \xC2\xA9 \xE2\x82\xAC",
         "caf&eacute; \xC3\x97 &copy; \xE2\x82\xAC",
         {"Confirm each replacement?", QString::fromUtf8("No Entity for this Character: ×"),
          "Characters Converted: 2"}},
        {W,
         "plain <b>text</b>",
         "plain <b>text</b>",
         {"Confirm each replacement?", "No Characters Converted."}},
    };
    for (const Case& c : cases)
        withoutAsking(ConvertCharactersToEntities, c);
}

// Prompts run Confirm (Yes), then Yes, Yes, No and All for the first four é, then Ok for the
// count. No keeps the third é, and All converts the fourth and fifth without asking, which makes
// 4. The quiet callback fires true and then false, both after prompt five, so painting stops after
// All and returns before the count.
TEST_F(ConversionTest, CharactersToEntitiesAsksEachUntilAll) {
    for (TQedEncoding enc : {W, U}) {
        editor.Clear();
        const std::string e = enc == W ? "\xE9" : "\xC3\xA9";
        load(e + " " + e + " " + e + "\n" + e + " " + e);
        answers({MsgResult::Yes, MsgResult::Yes, MsgResult::Yes, MsgResult::No, MsgResult::All,
                 MsgResult::Ok});
        // Painting may stop once the questions end, and comes back before the count shows.
        std::vector<std::pair<bool, std::size_t>> quiet;
        const std::size_t before = prompts.asked().size();
        EXPECT_EQ(ConvertCharactersToEntities(
                      editor, enc,
                      [&](bool q) { quiet.emplace_back(q, prompts.asked().size() - before); }),
                  4);
        EXPECT_EQ(quiet, (std::vector<std::pair<bool, std::size_t>>{{true, 5}, {false, 5}}));
        EXPECT_EQ(text(), "&eacute; &eacute; " + e + "\n&eacute; &eacute;");
        // Index before+1 is the first question about an item. The ampersand appears doubled in its
        // text, and it offers Yes, No and All.
        EXPECT_EQ(prompts.asked()[before + 1].text,
                  QString::fromUtf8("Replace é with &&eacute; ?"));
        EXPECT_EQ(prompts.asked()[before + 1].buttons, platform::MsgButtons::YesNoAll);
        EXPECT_EQ(prompts.asked().back().text, "Characters Converted: 4");
    }
}

TEST_F(ConversionTest, ConvertsTheRightCharactersAfterTabsAndInWrappedParagraphs) {
    // Byte offsets are not display columns after a TAB, and wrapped lines are not paragraphs.
    editor.SetWordWrap(true);
    // With a wrap column of 12 the second paragraph spans several display lines, and the TAB puts
    // the first é at a column past its byte offset. All five é must still be found: one in the
    // first paragraph and four in the second.
    editor.SetWrapColumn(12);
    load("\tx\t\xE9\n\xE9t\xE9 word word word word word \xE9 end \xE9");
    answers({MsgResult::No, MsgResult::Ok});
    EXPECT_EQ(ConvertCharactersToEntities(editor, W), 5);
    editor.SetWordWrap(false);
    EXPECT_EQ(text(), "\tx\t&eacute;\n&eacute;t&eacute; word word word word word &eacute; end "
                      "&eacute;");
}

TEST_F(ConversionTest, EntitiesToCharactersInBothEncodings) {
    // &amp;lt; is converted twice, because the '&' left by &amp; starts a new &lt;. In
    // Windows-1252 the count is &lt;, &gt;, &amp;, the new &lt; and &#8364;, which makes 5. &#256;
    // has no byte there, so it is reported and kept. UTF-8 also converts &#256;, which makes 6. "&
    // b;" is reported because FindEntity returns its span.
    const Case cases[] = {
        {W,
         "&lt;b&gt; &amp;lt; &LT; &#8364; &#256; &#150;",
         "<b> < &LT; \x80 &#256; &#150;",
         {"Confirm each replacement?", "Unknown Entity: &&LT;", "Unknown Entity: &&#256;",
          "Unknown Entity: &&#150;", "Entities Converted: 5"}},
        {U,
         "&lt;b&gt; &amp;lt; &LT; &#8364; &#256; &#150;",
         "<b> < &LT; \xE2\x82\xAC \xC4\x80 &#150;",
         {"Confirm each replacement?", "Unknown Entity: &&LT;", "Unknown Entity: &&#150;",
          "Entities Converted: 6"}},
        {W,
         "& b; no entities",
         "& b; no entities",
         {"Confirm each replacement?", "Unknown Entity: && b;", "No Entities Converted."}},
    };
    for (const Case& c : cases)
        withoutAsking(ConvertEntitiesToCharacters, c);
}

TEST_F(ConversionTest, EntitiesToCharactersAsksEachUntilAll) {
    // The pattern matches the character run: No keeps the third &lt;, and All converts &eacute;
    // and the &lt; in the next paragraph without asking.
    load("\t&lt;&lt;&lt;\n&eacute;&lt;");
    answers({MsgResult::Yes, MsgResult::Yes, MsgResult::Yes, MsgResult::No, MsgResult::All,
             MsgResult::Ok});
    EXPECT_EQ(ConvertEntitiesToCharacters(editor, W), 4);
    EXPECT_EQ(text(), "\t<<&lt;\n\xE9<");
    EXPECT_EQ(prompts.asked()[1].text, "Replace &&lt; with < ?");
    EXPECT_EQ(prompts.asked().back().text, "Entities Converted: 4");
}

TEST_F(ConversionTest, ProblemItemsAreShownWithTheTextPainted) {
    // Without asking, painting stops; a box about one item brings it back while it shows, so
    // the user sees the selected item, and the run then goes on quietly.
    struct Run {
        int (*convert)(qed::TQedCustomEditor&, TQedEncoding, const TQuietStart&);
        std::string text;
    };
    // In each run the prompts are Confirm (No), one box for the problem item (&LT; or ×), and the
    // count. The quiet callback goes true after Confirm, false before the item box, true after it,
    // and false before the count.
    for (const Run& r : {Run{ConvertEntitiesToCharacters, "&lt; &LT; &gt;"},
                         Run{ConvertCharactersToEntities, "\xE9 \xD7 \xE9"}}) {
        editor.Clear();
        load(r.text);
        answers({MsgResult::No, MsgResult::Ok, MsgResult::Ok});
        std::vector<std::pair<bool, std::size_t>> quiet;
        const std::size_t before = prompts.asked().size();
        EXPECT_EQ(
            r.convert(editor, W,
                      [&](bool q) { quiet.emplace_back(q, prompts.asked().size() - before); }),
            2);
        EXPECT_EQ(quiet, (std::vector<std::pair<bool, std::size_t>>{
                             {true, 1}, {false, 1}, {true, 2}, {false, 2}}));
    }
}

TEST_F(ConversionTest, AnsweringNoToEachQuestionChangesNothing) {
    // Yes to Confirm and No to the single item question leaves each run with 0 conversions. The
    // last message comes from the character run.
    load("&lt; \xE9");
    answers({MsgResult::Yes, MsgResult::No, MsgResult::Ok});
    EXPECT_EQ(ConvertEntitiesToCharacters(editor, W), 0);
    answers({MsgResult::Yes, MsgResult::No, MsgResult::Ok});
    EXPECT_EQ(ConvertCharactersToEntities(editor, W), 0);
    EXPECT_EQ(text(), "&lt; \xE9");
    EXPECT_EQ(messages().back(), "No Characters Converted.");
}

TEST_F(ConversionTest, AFullParagraphKeepsItsCharacterWhole) {
    // The entity does not fit: the character stays, and the run stops with the message.
    load("a\xE9z");
    editor.SetParaLengthLimit(5);
    qed::ErrorCode reported = 0;
    editor.OnError = [&](qed::ErrorCode& c) { reported = c; };
    answers({MsgResult::No, MsgResult::Ok});
    EXPECT_EQ(ConvertCharactersToEntities(editor, W), 0);
    EXPECT_EQ(text(), "a\xE9z");
    EXPECT_NE(reported, 0);
}

TEST_F(ConversionTest, EntityByValueKeepsTheTextAsEntered) {
    // The typed digits go inside &#...; unchanged, leading zeros and -5 included. Non-digits, -1
    // and empty text each give nullopt and one "Invalid Value." message, which is why three Oks
    // are queued first.
    EXPECT_EQ(EntityForValueText("169"), "&#169;");
    EXPECT_EQ(EntityForValueText("007"), "&#007;");
    EXPECT_EQ(EntityForValueText("-5"), "&#-5;");
    answers({MsgResult::Ok, MsgResult::Ok, MsgResult::Ok});
    EXPECT_EQ(EntityForValueText("abc"), std::nullopt);
    EXPECT_EQ(EntityForValueText("-1"), std::nullopt);
    EXPECT_EQ(EntityForValueText(""), std::nullopt);
    EXPECT_EQ(messages(), QStringList({"Invalid Value.", "Invalid Value.", "Invalid Value."}));
}

} // namespace
