// The document's head as the properties dialog reads and rewrites it, and the other
// transformations, as plain functions.

#include "document/DocumentHead.h"
#include "dialogs/PageProperties.h"
#include "document/TextTransforms.h"

#include <gtest/gtest.h>

namespace {

using qed::TQedEncoding;

// The head text of a document, as the dialog is given it.
QString headOf(const std::string& text) {
    // FindDocumentParts gives byte offsets; the head is the bytes from HeadStart up to HeadEnd,
    // decoded as UTF-8, or an empty string when no head was found.
    const TDocumentParts parts = FindDocumentParts(text);
    if (!parts.HasHead) return {};
    return QString::fromStdString(text.substr(parts.HeadStart, parts.HeadEnd - parts.HeadStart));
}

// What an untouched dialog hands back for the document: its head read and written again.
TDocumentHead untouched(const std::string& text) {
    // Rebuilds what the dialog returns unedited: the fields read from the head, the sound tag
    // composed again from them, the items the dialog keeps without editing, and the body tag
    // composed from the existing BODY start.
    const TDocumentParts parts = FindDocumentParts(text);
    const THeadFields f = ReadHeadText(headOf(text));
    const QString body =
        parts.HasBody
            ? QString::fromStdString(text.substr(parts.BodyStart, parts.BodyEnd - parts.BodyStart))
            : QString();
    // An empty title becomes "Document Title", as the no-HEAD cases expect; a frameset document
    // gets an empty body tag so no BODY is added.
    TDocumentHead head{f.Title.isEmpty() ? QStringLiteral("Document Title") : f.Title,
                       f.Keywords,
                       f.Description,
                       f.Author,
                       f.Owner,
                       ComposeSoundTag(f.Sound, f.LoopInfinite, f.Loop),
                       f.Kept,
                       parts.Frameset ? QString() : ComposeBodyTag(body, ReadBodyTag(body))};
    return head;
}

std::string rewrite(const std::string& text) {
    // UTF-8 output with the last argument false, which keeps tags in upper case; the tests passing
    // true get them in lower case.
    return RewriteDocumentHead(text, untouched(text), TQedEncoding::Utf8, false).Text;
}

// The Generator line each rewritten head carries right after its TITLE, whatever generator line
// the input had.
const std::string kGenerator = "<META NAME=\"Generator\" CONTENT=\"Quillant32 Version 2.0c\">\r\n";

} // namespace

// Each output puts TITLE first, then the Generator line, then the kept items in their input order,
// each on its own CR LF line; the text around the head changes only where a case names it.
TEST(DocumentHead, RewritesTheHeadKeepingWhatTheDialogDoesNotEdit) {
    // what names the case in failure output; in is the document given and out the exact text
    // expected.
    struct Case {
        const char* what;
        std::string in, out;
    } cases[] = {
        {"a LINK stays after the META lines",
         "<HTML><HEAD><TITLE>A</TITLE><LINK REL=stylesheet "
         "HREF=\"a.css\"></HEAD>\r\n<BODY>\r\nx\r\n"
         "</BODY></HTML>",
         "<HTML><HEAD>\r\n<TITLE>A</TITLE>\r\n" + kGenerator +
             "<LINK REL=stylesheet HREF=\"a.css\">\r\n</HEAD>\r\n<BODY>\r\nx\r\n</BODY></HTML>"},
        {"an old generator line is replaced, never doubled; keywords come back",
         "<HTML><HEAD>\r\n<TITLE>A</TITLE>\r\n<meta name=generator content=\"Old 1.0\">\r\n"
         "<META NAME='keywords' CONTENT='x, y'>\r\n</HEAD><BODY></BODY></HTML>",
         "<HTML><HEAD>\r\n<TITLE>A</TITLE>\r\n" + kGenerator +
             "<META NAME=\"Keywords\" CONTENT=\"x, y\">\r\n</HEAD><BODY></BODY></HTML>"},
        {"a STYLE block comes back whole, line breaks and semicolons included",
         "<HTML><HEAD><TITLE>A</TITLE>\r\n<STYLE>\r\n  p { color: red; margin: 0 }\r\n  h1 { x: 1; "
         "}\r\n"
         "</STYLE>\r\n</HEAD><BODY></BODY></HTML>",
         "<HTML><HEAD>\r\n<TITLE>A</TITLE>\r\n" + kGenerator +
             "<STYLE>\r\n  p { color: red; margin: 0 }\r\n  h1 { x: 1; }\r\n</STYLE>\r\n</HEAD>"
             "<BODY></BODY></HTML>"},
        {"a Content-Type META is one item, its quoted value whole",
         "<HTML><HEAD><META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=iso-8859-1\">"
         "<TITLE>A</TITLE></HEAD><BODY></BODY></HTML>",
         "<HTML><HEAD>\r\n<TITLE>A</TITLE>\r\n" + kGenerator +
             "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=iso-8859-1\">\r\n"
             "</HEAD><BODY></BODY></HTML>"},
        {"a SCRIPT with a comparison and a \">\" in a string stays as written",
         "<HTML><HEAD><TITLE>A</TITLE><SCRIPT>if (a < b) { s = \"x>y\"; }</SCRIPT></HEAD>"
         "<BODY></BODY></HTML>",
         "<HTML><HEAD>\r\n<TITLE>A</TITLE>\r\n" + kGenerator +
             "<SCRIPT>if (a < b) { s = \"x>y\"; }</SCRIPT>\r\n</HEAD><BODY></BODY></HTML>"},
        {"comments are copied as written, blanks and all",
         "<HTML><HEAD><!--  two  blanks; here "
         "--><TITLE>A</TITLE><!--x--></HEAD><BODY></BODY></HTML>",
         "<HTML><HEAD>\r\n<TITLE>A</TITLE>\r\n" + kGenerator +
             "<!--  two  blanks; here -->\r\n<!--x-->\r\n</HEAD><BODY></BODY></HTML>"},
        {"a title with a reference and a line break: raw text, white space made one blank",
         "<HTML><HEAD><TITLE>Tom\r\n  &amp; Jerry</TITLE></HEAD><BODY></BODY></HTML>",
         "<HTML><HEAD>\r\n<TITLE>Tom &amp; Jerry</TITLE>\r\n" + kGenerator +
             "</HEAD><BODY></BODY></HTML>"},
        {"a frameset document: head rewritten, no BODY added",
         "<HTML><HEAD><TITLE>F</TITLE></HEAD>\r\n<FRAMESET COLS=\"50%,50%\"></FRAMESET>\r\n</HTML>",
         "<HTML><HEAD>\r\n<TITLE>F</TITLE>\r\n" + kGenerator +
             "</HEAD>\r\n<FRAMESET COLS=\"50%,50%\"></FRAMESET>\r\n</HTML>"},
        {"no HEAD at all: the head goes at the very top, the skeleton around",
         "<BODY BGCOLOR=\"#C0C0C0\">\r\nText\r\n</BODY>",
         "<!DOCTYPE HTML PUBLIC \"-//IETF//DTD HTML 3.2//EN\">\r\n<HTML>\r\n<HEAD>\r\n"
         "<TITLE>Document Title</TITLE>\r\n" +
             kGenerator + "</HEAD>\r\n<BODY BGCOLOR=\"#C0C0C0\">\r\nText\r\n</BODY>\r\n</HTML>"},
        {"a HEAD without its end counts as none: new head at the top, the fragment stays",
         "<HEAD><TITLE>A</TITLE>\r\n<BODY>x</BODY>",
         "<!DOCTYPE HTML PUBLIC \"-//IETF//DTD HTML 3.2//EN\">\r\n<HTML>\r\n<HEAD>\r\n"
         "<TITLE>Document Title</TITLE>\r\n" +
             kGenerator + "</HEAD>\r\n<HEAD><TITLE>A</TITLE>\r\n<BODY>x</BODY>\r\n</HTML>"},
        {"an unbalanced quote in the title does not spoil the next LINK",
         "<HTML><HEAD><TITLE>Say \"hi</TITLE><LINK REL=stylesheet HREF=\"a.css\"></HEAD>"
         "<BODY></BODY></HTML>",
         "<HTML><HEAD>\r\n<TITLE>Say \"hi</TITLE>\r\n" + kGenerator +
             "<LINK REL=stylesheet HREF=\"a.css\">\r\n</HEAD><BODY></BODY></HTML>"},
        {"a value's quotes pair as HTML reads them: the tag is one item, copied whole",
         "<HTML><HEAD><TITLE>A</TITLE><LINK HREF=\"a.css><BASE HREF=\"b/\"></HEAD>"
         "<BODY></BODY></HTML>",
         "<HTML><HEAD>\r\n<TITLE>A</TITLE>\r\n" + kGenerator +
             "<LINK HREF=\"a.css><BASE HREF=\"b/\">\r\n</HEAD><BODY></BODY></HTML>"},
        {"\"</HEAD>\" in the title, a value, a comment or a script does not end the head",
         "<HTML><HEAD><TITLE>A</HEAD>B</TITLE><META NAME=\"Author\" CONTENT=\"x</HEAD>y\">"
         "<!-- </HEAD> --><SCRIPT>s = \"</HEAD>\";</SCRIPT></HEAD><BODY></BODY></HTML>",
         "<HTML><HEAD>\r\n<TITLE>A</HEAD>B</TITLE>\r\n" + kGenerator +
             "<META NAME=\"Author\" CONTENT=\"x</HEAD>y\">\r\n<!-- </HEAD> -->\r\n"
             "<SCRIPT>s = \"</HEAD>\";</SCRIPT>\r\n</HEAD><BODY></BODY></HTML>"},
        {"a BODY start tag without an end gets one before </HTML>",
         "<HTML><HEAD><TITLE>A</TITLE></HEAD><BODY>x\r\n</HTML>",
         "<HTML><HEAD>\r\n<TITLE>A</TITLE>\r\n" + kGenerator +
             "</HEAD><BODY>x\r\n</BODY>\r\n</HTML>"},
    };
    // The quote cases rely on quotes pairing as HTML reads them: a value runs to its closing
    // quote, so a > or </HEAD> inside one ends neither the tag nor the head.
    for (const Case& c : cases) {
        EXPECT_EQ(rewrite(c.in), c.out) << c.what;
        // A head once written is read and written again as it stands.
        EXPECT_EQ(rewrite(c.out), c.out) << c.what;
    }
    // Reading one head leaves nothing behind for the next.
    EXPECT_EQ(rewrite(cases[10].in), cases[10].out);
    // Case 10 leaves a quote open in the title; running case 0 right after it checks that its LINK
    // is still read as a separate item.
    EXPECT_EQ(rewrite(cases[0].in), cases[0].out);
}

// With no document text, the rewrite writes the whole skeleton around the head, with an empty line
// inside BODY for the caret.
TEST(DocumentHead, AnEmptyDocumentBecomesTheSkeletonWithTheCaretInTheBody) {
    TDocumentHead head;
    head.Title = "Home";
    head.BodyTag = ComposeBodyTag(QString(), TBodyFields());
    const TRewrittenDocument out = RewriteDocumentHead("", head, TQedEncoding::Utf8, false);
    EXPECT_EQ(out.Text,
              "<!DOCTYPE HTML PUBLIC \"-//IETF//DTD HTML 3.2//EN\">\r\n<HTML>\r\n<HEAD>\r\n"
              "<TITLE>Home</TITLE>\r\n" +
                  kGenerator + "</HEAD>\r\n<BODY>\r\n\r\n</BODY>\r\n\r\n</HTML>");
    EXPECT_EQ(out.CaretPara, 8);

    // Every META text, a sound, lower-case tags: only tags change case, never values.
    head.Keywords = "K";
    head.Description = "D";
    head.Author = "Ann";
    head.Owner = "O";
    head.Title = "Tom & Jerry";
    // With infinite set, the loop count "1" is not written; the tag says LOOP="infinite".
    head.SoundTag = ComposeSoundTag("Tune.WAV", true, "1");
    // The META lines follow a fixed order, Generator, Keywords, Description, Author, Owner, then
    // BGSOUND; the DOCTYPE text is lowered too, but META names, the file name and the title keep
    // their case and the & is not escaped.
    const TRewrittenDocument lower = RewriteDocumentHead("", head, TQedEncoding::Utf8, true);
    EXPECT_EQ(lower.Text,
              "<!DOCTYPE HTML PUBLIC \"-//ietf//dtd html 3.2//en\">\r\n<html>\r\n<head>\r\n"
              "<title>Tom & Jerry</title>\r\n"
              "<meta name=\"Generator\" content=\"Quillant32 Version 2.0c\">\r\n"
              "<meta name=\"Keywords\" content=\"K\">\r\n"
              "<meta name=\"Description\" content=\"D\">\r\n"
              "<meta name=\"Author\" content=\"Ann\">\r\n<meta name=\"Owner\" content=\"O\">\r\n"
              "<bgsound src=\"Tune.WAV\" loop=\"infinite\">\r\n</head>\r\n<body>\r\n\r\n"
              "</body>\r\n\r\n</html>");
    // The four extra META lines and BGSOUND push the empty body line from 8 to 13.
    EXPECT_EQ(lower.CaretPara, 13);
}

// The same é comes out as the two bytes C3 A9 in UTF-8 and as the single byte E9 in Windows-1252;
// the < after it anchors the match to the title's end.
TEST(DocumentHead, CharactersGoInInTheDocumentsEncoding) {
    TDocumentHead head;
    head.Title = QString::fromUtf8("Café");
    head.BodyTag = "<BODY>";
    const std::string doc = "<HTML><HEAD><TITLE>x</TITLE></HEAD><BODY>\r\n</BODY></HTML>";
    EXPECT_NE(RewriteDocumentHead(doc, head, TQedEncoding::Utf8, false).Text.find("Caf\xC3\xA9<"),
              std::string::npos);
    EXPECT_NE(
        RewriteDocumentHead(doc, head, TQedEncoding::Windows1252, false).Text.find("Caf\xE9<"),
        std::string::npos);
}

// Attribute names match in any case and order, values may be double-quoted, single-quoted or bare,
// and the title's run of blanks, CR LF and tab becomes one blank with the ends trimmed.
TEST(DocumentHead, ReadsTheFieldsTheDialogEdits) {
    const THeadFields f =
        ReadHeadText("<HEAD><TITLE>  A\r\n\tB </TITLE><META NAME=Author CONTENT=\"Ann Lee\">"
                     "<meta content='d' name=\"DESCRIPTION\"><META NAME=\"Owner\" CONTENT=o>"
                     "<BGSOUND SRC=\"s.wav\" LOOP=3></HEAD>");
    EXPECT_EQ(f.Title, "A B");
    EXPECT_EQ(f.Author, "Ann Lee");
    EXPECT_EQ(f.Description, "d");
    EXPECT_EQ(f.Owner, "o");
    EXPECT_EQ(f.Sound, "s.wav");
    EXPECT_EQ(f.Loop, "3");
    EXPECT_FALSE(f.LoopInfinite);
    // Every item here is one the dialog edits, so nothing is left over to keep.
    EXPECT_TRUE(f.Kept.isEmpty()) << f.Kept.join('|').toStdString();
    // "Infinite" is recognised whatever its case.
    EXPECT_TRUE(ReadHeadText("<HEAD><BGSOUND SRC=a LOOP=Infinite></HEAD>").LoopInfinite);
}

TEST(BodyTag, KeepsWhatTheDialogDoesNotEditAndEveryColourThatWasThere) {
    // Whole attribute names: VLINK is not LINK.
    const QString tag = "<BODY onLoad=\"init()\" VLINK=\"#800080\" LINK=\"#0000FF\" CLASS=page "
                        "BGCOLOR=\"#C0C0C0\" STYLE='margin: 0'>";
    // Colours are read into Colors by index, hex values into RGB.
    TBodyFields f = ReadBodyTag(tag);
    EXPECT_EQ(f.Colors[bcLink], qed::RGBColor(0, 0, 0xFF));
    EXPECT_EQ(f.Colors[bcVisited], qed::RGBColor(0x80, 0, 0x80));
    // Composing puts BGCOLOR, TEXT, LINK and VLINK first in that order, then every other attribute
    // as written, in its input order.
    EXPECT_EQ(ComposeBodyTag(tag, f),
              "<BODY BGCOLOR=\"#C0C0C0\" LINK=\"#0000FF\" VLINK=\"#800080\" onLoad=\"init()\" "
              "CLASS=page STYLE='margin: 0'>");
    // Picking a text colour adds TEXT between BGCOLOR and LINK, written as #112233.
    PickBodyColor(f, bcText, qed::RGBColor(0x11, 0x22, 0x33));
    EXPECT_EQ(ComposeBodyTag(tag, f),
              "<BODY BGCOLOR=\"#C0C0C0\" TEXT=\"#112233\" LINK=\"#0000FF\" VLINK=\"#800080\" "
              "onLoad=\"init()\" CLASS=page STYLE='margin: 0'>");
    // Defaults: only the colours the tag had are written.
    DefaultBodyColors(f);
    EXPECT_EQ(ComposeBodyTag(tag, f),
              "<BODY BGCOLOR=\"#C0C0C0\" LINK=\"#0000FF\" VLINK=\"#800080\" onLoad=\"init()\" "
              "CLASS=page STYLE='margin: 0'>");

    // An untouched tag without colours writes none; a colour is written as the user wrote it.
    EXPECT_EQ(ComposeBodyTag(QString(), TBodyFields()), "<BODY>");
    // A named colour is read as its RGB value, red as FF0000, yet written back as the name;
    // BGPROPERTIES comes out lower-case and quoted, and the BGSOUND attribute is read into Sound
    // but not written into the tag.
    const QString named = "<BODY TEXT=red BACKGROUND=\"Tile.GIF\" BGPROPERTIES=FIXED BGSOUND=a.au>";
    const TBodyFields n = ReadBodyTag(named);
    EXPECT_EQ(n.Colors[bcText], qed::RGBColor(0xFF, 0, 0));
    EXPECT_EQ(n.Sound, "a.au");
    EXPECT_EQ(ComposeBodyTag(named, n),
              "<BODY BACKGROUND=\"Tile.GIF\" BGPROPERTIES=\"fixed\" TEXT=\"red\">");
}

// An empty sound gives no tag at all; infinite wins over the loop count, and an empty count leaves
// LOOP out.
TEST(BodyTag, SoundTags) {
    struct {
        const char* sound;
        bool infinite;
        const char* loop;
        const char* tag;
    } cases[] = {
        {"", true, "3", ""},
        {"a.wav", true, "3", "<BGSOUND SRC=\"a.wav\" LOOP=\"infinite\">"},
        {"a.wav", false, "3", "<BGSOUND SRC=\"a.wav\" LOOP=\"3\">"},
        {"a.wav", false, "", "<BGSOUND SRC=\"a.wav\">"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ComposeSoundTag(c.sound, c.infinite, c.loop), c.tag) << c.sound << c.loop;
}

TEST(TextTransforms, StripTagsKeepsTextAndLineBreaks) {
    const std::pair<std::string, std::string> cases[] = {
        {"<B>bold</B> x > y <I", "bold x > y "},
        {"a<BR>\r\nb", "a\r\nb"},
        {"<A HREF=\"x\">caf\xC3\xA9</A>", "caf\xC3\xA9"},
        {"no tags", "no tags"},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(StripTags(in), out) << in;
}

TEST(TextTransforms, ParagraphEndsAreNonEmptyLinesBeforeEmptyOnes) {
    struct {
        std::vector<std::int32_t> lengths;
        std::int32_t first, last;
        std::vector<std::int32_t> ends;
    } cases[] = {
        {{1, 0, 1}, 1, 3, {1}}, // "a", "", "b"
        {{1, 0, 1}, 1, 1, {}},  // one line examines nothing
        {{3, 0, 2, 0, 0, 4}, 1, 6, {1, 3}},
        {{3, 0}, 1, 2, {1}},   // the last selected line is looked at as the next
        {{3, 4, 0}, 1, 2, {}}, // ... but never examined itself
        {{0, 0, 5, 0}, 2, 4, {3}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParagraphEnds(c.lengths, c.first, c.last), c.ends);
}

// Lower-casing renames the tag and attribute names, onLoad to onload, but leaves Init(), Main,
// 'Margin: 0' and #FF0000 alone; TEXT moves to the front with the colours.
TEST(DocumentHead, LowerCaseTagsLeaveTheValuesOfTheBodyTagAsWritten) {
    // Unquoted and single-quoted values are the user's code and names: only names change case.
    const std::string doc = "<HTML><HEAD><TITLE>A</TITLE></HEAD>\r\n<BODY onLoad=Init() "
                            "CLASS=Main STYLE='Margin: 0' TEXT=\"#FF0000\">\r\nx\r\n</BODY></HTML>";
    const std::string out = RewriteDocumentHead(doc, untouched(doc), TQedEncoding::Utf8, true).Text;
    EXPECT_NE(
        out.find("\r\n<body text=\"#FF0000\" onload=Init() class=Main style='Margin: 0'>\r\n"),
        std::string::npos)
        << out;
}

// In attribute values a typed " becomes &quot;, so it cannot close the quoted value; the title is
// element text, where the quotes stay as typed.
TEST(DocumentHead, ADoubleQuoteTypedIntoAFieldCannotEndItsValue) {
    TDocumentHead head;
    head.Title = "\"Quoted\" title";
    head.Keywords = "a, \"b\"";
    TBodyFields body;
    body.Image = "x\".gif";
    head.BodyTag = ComposeBodyTag(QString(), body);
    head.SoundTag = ComposeSoundTag("s\".wav", false, "2\"");
    const std::string out = RewriteDocumentHead("", head, TQedEncoding::Utf8, false).Text;
    for (const char* expected :
         {"<TITLE>\"Quoted\" title</TITLE>",
          "<META NAME=\"Keywords\" CONTENT=\"a, &quot;b&quot;\">",
          "<BGSOUND SRC=\"s&quot;.wav\" LOOP=\"2&quot;\">", "<BODY BACKGROUND=\"x&quot;.gif\">"})
        EXPECT_NE(out.find(expected), std::string::npos) << expected << "\n" << out;
}
