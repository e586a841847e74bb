// The markup the element and object dialogs compose from their fields.

#include "dialogs/ElementMarkup.h"
#include "dialogs/ObjectMarkup.h"

#include <gtest/gtest.h>

namespace {

// toStdString encodes as UTF-8, so results compare with the UTF-8 literals below.
std::string s(const QString& q) {
    return q.toStdString();
}

} // namespace

TEST(ElementMarkup, HorizontalRules) {
    // Empty fields are left out and "0" is written; ALIGN and CLEAR are quoted while SIZE and
    // WIDTH are bare, and the last flag adds NOSHADE.
    const std::pair<THRFields, const char*> cases[] = {
        {{"left", "", "", "", false}, "<HR ALIGN=\"left\">"}, // the dialog untouched
        {{"center", "", "3", "50%", true}, "<HR ALIGN=\"center\" SIZE=3 WIDTH=50% NOSHADE>"},
        {{"", "all", "0", "", false}, "<HR CLEAR=\"all\" SIZE=0>"},
        {{"", "", "", "", false}, "<HR>"},
    };
    for (const auto& [fields, tag] : cases)
        EXPECT_EQ(s(HRTag(fields)), tag);
}

// A relative size is signed, 2 becoming +2, while 0 and negatives stay as typed; absolute sizes
// carry no sign. Out-of-range sizes are clamped: relative 9 to +7, absolute -2 to 1.
TEST(ElementMarkup, FontSizesColoursAndFaces) {
    struct Case {
        const char *tag, *size;
        bool absolute;
        const char *color, *faces, *start;
    } cases[] = {
        {"FONT", "", false, "", "", "<FONT>"}, // nothing entered
        {"FONT", "2", false, "red", "Arial,Verdana",
         "<FONT SIZE=\"+2\" COLOR=\"red\" FACE=\"Arial,Verdana\">"},
        {"FONT", "0", false, "", "", "<FONT SIZE=\"0\">"},
        {"FONT", "-2", false, "", "", "<FONT SIZE=\"-2\">"},
        {"BASEFONT", "3", true, "", "", "<BASEFONT SIZE=\"3\">"},
        {"FONT", "+3", false, "#00FF80", "", "<FONT SIZE=\"+3\" COLOR=\"#00FF80\">"},
        // Beyond what the size field takes: held within its limits, as a spin edit holds it.
        {"FONT", "9", false, "", "", "<FONT SIZE=\"+7\">"},
        {"FONT", "-2", true, "", "", "<FONT SIZE=\"1\">"},
        {"FONT", "-", false, "", "", "<FONT>"}, // a sign alone is no number
        {"BASEFONT", "", false, "", "Courier", "<BASEFONT FACE=\"Courier\">"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(s(FontStartTag({c.tag, c.size, c.absolute, c.color, c.faces})), c.start)
            << c.size;
}

TEST(ElementMarkup, OnlyTheFirstThreeFacesInListOrder) {
    // Only the first three names are used, in the order given, joined by commas without blanks.
    EXPECT_EQ(s(FaceText({"Arial", "Courier", "Times", "Verdana"})), "Arial,Courier,Times");
    EXPECT_EQ(s(FaceText({"Arial", "Verdana"})), "Arial,Verdana");
    EXPECT_EQ(s(FaceText({})), "");
}

TEST(ElementMarkup, MarqueesSpacersAndColumns) {
    TMarqueeFields slide;
    slide.Behaviour = "slide";
    slide.Loop = "2";
    // The eleven values follow the attribute order the full MARQUEE tag shows, from ALIGN to
    // BGCOLOR.
    TMarqueeFields all{"top", "alternate", "Left", "5", "90", "-1", "40", "100%", "2", "3", "navy"};
    TSpacerFields spacer{"horizontal", "20", "", "", ""};
    TSpacerFields block{"block", "", "absmiddle", "0", "30"};
    // Values are quoted and written as typed, "Left" and "-1" included; an empty field is omitted,
    // so all-empty fields give the bare tag.
    const std::pair<QString, const char*> cases[] = {
        {MarqueeStartTag(slide), "<MARQUEE BEHAVIOUR=\"slide\" LOOP=\"2\">"},
        {MarqueeStartTag(all),
         "<MARQUEE ALIGN=\"top\" BEHAVIOUR=\"alternate\" DIRECTION=\"Left\" SCROLLAMOUNT=\"5\" "
         "SCROLLDELAY=\"90\" LOOP=\"-1\" HEIGHT=\"40\" WIDTH=\"100%\" VSPACE=\"2\" HSPACE=\"3\" "
         "BGCOLOR=\"navy\">"},
        {MarqueeStartTag({}), "<MARQUEE>"},
        {SpacerTag(spacer), "<SPACER TYPE=\"horizontal\" SIZE=\"20\">"},
        {SpacerTag(block), "<SPACER TYPE=\"block\" ALIGN=\"absmiddle\" WIDTH=\"0\" HEIGHT=\"30\">"},
        {SpacerTag({}), "<SPACER>"},
        {MultiColStartTag({"3", "10", "600"}), "<MULTICOL COLS=\"3\" GUTTER=\"10\" WIDTH=\"600\">"},
        {MultiColStartTag({"2", "", ""}), "<MULTICOL COLS=\"2\">"},
        {MultiColStartTag({"", "0", ""}), "<MULTICOL GUTTER=\"0\">"},
    };
    for (const auto& [tag, expected] : cases)
        EXPECT_EQ(s(tag), expected);
}

TEST(ElementMarkup, NumberFieldsAsWritten) {
    // Empty text, a lone sign and non-numbers write nothing; numbers outside min to max are held
    // at the nearer limit, 12 in -7..7 giving 7 and 0 in 1..7 giving 1.
    const std::tuple<const char*, int, int, const char*> cases[] = {
        {"", INT_MIN, INT_MAX, ""},
        {"0", INT_MIN, INT_MAX, "0"},
        {"-", INT_MIN, INT_MAX, ""},
        {"12", -7, 7, "7"},
        {"-9", -7, 7, "-7"},
        {"x1", INT_MIN, INT_MAX, ""},
        {"0", 1, 7, "1"},
        {"-3", INT_MIN, INT_MAX, "-3"},
    };
    for (const auto& [text, min, max, written] : cases)
        EXPECT_EQ(s(SpinText(text, min, max)), written) << text;
}

TEST(ObjectMarkup, VideoTags) {
    // With infinite looping set, LOOP says infinite and neither the count 4 nor the delay 9 is
    // written; otherwise the count and delay appear as typed.
    const std::pair<TVideoFields, const char*> cases[] = {
        {{"clip.avi", "fileopen", true, true, "4", "9"},
         "<IMG DYNSRC=\"clip.avi\" START=\"fileopen\" CONTROLS LOOP=\"infinite\">"},
        {{"clip.avi", "", false, false, "3", "250"},
         "<IMG DYNSRC=\"clip.avi\" LOOP=\"3\" LOOPDELAY=\"250\">"},
        {{"My Clip.AVI", "mouseover", false, false, "", ""},
         "<IMG DYNSRC=\"My Clip.AVI\" START=\"mouseover\">"},
        {{}, "<IMG>"},
    };
    for (const auto& [fields, tag] : cases)
        EXPECT_EQ(s(VideoTag(fields)), tag);
}

TEST(ObjectMarkup, AppletBlocks) {
    TAppletFields codeOnly;
    codeOnly.Code = "Clock.class";
    // Twenty-four parameter rows, all empty to start.
    codeOnly.Params.resize(24);
    TAppletFields clock = codeOnly;
    clock.Width = "100";
    clock.Height = "50";
    clock.Params[0] = {"color", "red"};
    // Rows left empty between filled ones are skipped; a half-filled row still writes.
    TAppletFields rows = codeOnly;
    rows.Params[2] = {"a", "1"};
    rows.Params[7] = {"", "only value"};
    rows.Params[23] = {"only name", ""};
    // Its fields line up with the attributes in order, CODE through HSPACE, then an empty
    // parameter list.
    TAppletFields everything{"A.class", "classes/", "app", "1", "2", "left", "3", "4", {}};
    // The start tag and each PARAM line end in CR LF, PARAM lines indented by two blanks, with
    // </APPLET> and CR LF closing the block.
    const std::pair<TAppletFields, const char*> cases[] = {
        {codeOnly, "<APPLET CODE=\"Clock.class\">\r\n</APPLET>\r\n"},
        {clock, "<APPLET CODE=\"Clock.class\" WIDTH=\"100\" HEIGHT=\"50\">\r\n"
                "  <PARAM NAME=\"color\" VALUE=\"red\">\r\n</APPLET>\r\n"},
        {rows, "<APPLET CODE=\"Clock.class\">\r\n  <PARAM NAME=\"a\" VALUE=\"1\">\r\n"
               "  <PARAM NAME=\"\" VALUE=\"only value\">\r\n"
               "  <PARAM NAME=\"only name\" VALUE=\"\">\r\n</APPLET>\r\n"},
        {everything, "<APPLET CODE=\"A.class\" CODEBASE=\"classes/\" NAME=\"app\" WIDTH=\"1\" "
                     "HEIGHT=\"2\" ALIGN=\"left\" VSPACE=\"3\" HSPACE=\"4\">\r\n</APPLET>\r\n"},
    };
    for (const auto& [fields, block] : cases)
        EXPECT_EQ(s(AppletBlock(fields)), block);
}

TEST(ObjectMarkup, ScriptsAndEmbeddedFiles) {
    const auto [start, end] = ScriptTags("JavaScript");
    // The start tag ends in two CR LF pairs, leaving a blank line before the script text, and the
    // end tag is followed by one CR LF.
    EXPECT_EQ(s(start + "alert(1)" + end),
              "<SCRIPT LANGUAGE=\"JavaScript\">\r\n\r\nalert(1)</SCRIPT>\r\n");
    EXPECT_EQ(s(ScriptTags("Tcl").first), "<SCRIPT LANGUAGE=\"Tcl\">\r\n\r\n");
    // An empty language gives empty start and end texts.
    EXPECT_EQ(ScriptTags("").first, QString());
    EXPECT_EQ(ScriptTags("").second, QString());

    // Only the file name after the last slash is used, its case and non-ASCII letters kept and a
    // double quote written as &quot;.
    const std::pair<const char*, const char*> files[] = {
        {"/home/ann/site/Media/Intro.MOV", "<EMBED SRC=\"Intro.MOV\">"},
        {"/s/Ünïcode Fïle.wav", "<EMBED SRC=\"Ünïcode Fïle.wav\">"},
        {"/s/say \"hi\".wav", "<EMBED SRC=\"say &quot;hi&quot;.wav\">"},
    };
    for (const auto& [file, tag] : files)
        EXPECT_EQ(s(EmbedTag(QString::fromUtf8(file))), tag);
}
