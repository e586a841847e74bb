// The custom buttons file: its record layout, damaged files and the line-break conversion.
// Plain bytes, so these tests also run under the sanitizers.

#include "app/CustomButtonFile.h"

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

namespace {

// Four bytes, lowest first, of the value's two's-complement form: 7 gives 07 00 00 00 and -5 gives
// FB FF FF FF.
std::string int32le(std::int32_t v) {
    std::string out;
    for (int i = 0; i < 4; ++i)
        out += char((std::uint32_t(v) >> (8 * i)) & 0xFF);
    return out;
}

// The 256-byte caption block: one length byte, the caption, then spaces up to 255 bytes; the
// caption must be at most 255 bytes long.
std::string captionBlock(const std::string& caption) {
    return char(caption.size()) + caption + std::string(255 - caption.size(), ' ');
}

// One whole record: the caption block, then the opening text and the closing text, each after its
// own four-byte length, so a record takes 264 bytes plus its two texts.
std::string record(const std::string& caption, const std::string& before,
                   const std::string& after) {
    return captionBlock(caption) + int32le(std::int32_t(before.size())) + before +
           int32le(std::int32_t(after.size())) + after;
}

// Reads the whole CUSTOM_FIXTURE file in binary mode, so its CR LF pairs and high bytes come
// through unchanged.
std::string fixture() {
    std::ifstream in(CUSTOM_FIXTURE, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace

// 271 is 256 for the caption block, 4 + 7 for the opening text and 4 for the empty closing one;
// the offsets below walk those parts in order, then the bytes are parsed back.
TEST(CustomButtonFile, ATableButtonIs271Bytes) {
    const std::string bytes = SerializeCustomButtons({{"Tbl", "<TABLE>", ""}});
    ASSERT_EQ(bytes.size(), 271u);
    EXPECT_EQ(bytes[0], 3);
    EXPECT_EQ(bytes.substr(1, 3), "Tbl");
    EXPECT_EQ(bytes.substr(4, 252), std::string(252, ' '));
    EXPECT_EQ(bytes.substr(256, 4), std::string("\x07\0\0\0", 4));
    EXPECT_EQ(bytes.substr(260, 7), "<TABLE>");
    EXPECT_EQ(bytes.substr(267), std::string(4, '\0'));
    const TCustomButtonFile back = ParseCustomButtons(bytes);
    EXPECT_EQ(back.Error, "");
    EXPECT_EQ(back.Records, (std::vector<TCustomButtonRecord>{{"Tbl", "<TABLE>", ""}}));
}

TEST(CustomButtonFile, VariedRecordsAreWrittenBackByteForByte) {
    const std::string bytes = fixture();
    ASSERT_EQ(bytes.size(), 2499u);
    const TCustomButtonFile file = ParseCustomButtons(bytes);
    EXPECT_EQ(file.Error, "");
    ASSERT_EQ(file.Records.size(), 8u);
    EXPECT_EQ(file.Records[1], (TCustomButtonRecord{"Bold", "<B>", "</B>"}));
    EXPECT_EQ(file.Records[2].Caption, "");
    EXPECT_EQ(file.Records[3], (TCustomButtonRecord{"Only end", "", "</DIV>"}));
    EXPECT_EQ(file.Records[5].Caption, "Caf\xe9 &Menu");
    EXPECT_EQ(file.Records[5].BeforeText, "<P CLASS=\"caf\xe9\">\r\n");
    EXPECT_EQ(file.Records[6].AfterText, "\r\n</UL>\r\n");
    EXPECT_EQ(file.Records[7].Caption, std::string(255, 'W'));
    // The literal is split so \x01 stays one byte instead of taking in the hex digit b, and the
    // length 9 keeps the leading NUL inside the string.
    EXPECT_EQ(file.Records[7].BeforeText, std::string("\0\x01"
                                                      "binary\xff",
                                                      9));
    EXPECT_EQ(file.Records[7].AfterText, std::string(300, 'x'));
    // Writing the parsed records gives the same 2499 bytes again, so nothing is normalised on the
    // way through.
    EXPECT_EQ(SerializeCustomButtons(file.Records), bytes);
}

TEST(CustomButtonFile, CaptionPaddingIsIgnoredAndLongCaptionsAreCut) {
    std::string bytes = record("Ab", "x", "");
    // Byte 10 lies in the padding, since a two-byte caption fills only bytes 1 and 2; the parser
    // takes as many caption bytes as the length byte says.
    bytes[10] = 'Z'; // not a space: ignored
    EXPECT_EQ(ParseCustomButtons(bytes).Records[0].Caption, "Ab");
    const std::string written = SerializeCustomButtons({{std::string(300, 'c'), "", ""}});
    // 300 characters are cut to 255, leaving 256 + 4 + 4 = 264 bytes; byte 0 is compared as
    // unsigned because 255 in a signed char would be -1.
    EXPECT_EQ(written.size(), 264u);
    EXPECT_EQ(static_cast<unsigned char>(written[0]), 255);
    EXPECT_EQ(ParseCustomButtons(written).Records[0].Caption, std::string(255, 'c'));
}

TEST(CustomButtonFile, AnEmptyFileHoldsNoButtons) {
    const TCustomButtonFile file = ParseCustomButtons("");
    EXPECT_TRUE(file.Records.empty());
    EXPECT_EQ(file.Error, "");
}

// Sixty valid records; the first fifty are kept and the overflow is reported.
TEST(CustomButtonFile, SixtyRecordsGiveTheFirstFiftyAndSaySo) {
    std::string bytes;
    for (int i = 1; i <= 60; ++i) {
        const std::string n = std::to_string(i);
        bytes += record(std::string("B").append(n), std::string("<").append(n).append(">"), "");
    }
    const TCustomButtonFile file = ParseCustomButtons(bytes);
    ASSERT_EQ(file.Records.size(), 50u);
    EXPECT_EQ(file.Records[49].Caption, "B50");
    EXPECT_EQ(file.Error, "The file holds more than 50 buttons.");
}

// Each case: two good records, then a damaged third; the two are kept and the damage named.
TEST(CustomButtonFile, ADamagedRecordEndsTheReadingWithTheButtonsBefore) {
    const std::string good = record("One", "<1>", "</1>") + record("Two", "", "<2>");
    // The third record's caption block; each tail below follows it with a damaged length field, or
    // cuts the file short, to reach one error message.
    const std::string head = captionBlock("Bad");
    const struct {
        const char* name;
        std::string tail;
        std::string error;
    } cases[] = {
        {"opening length 0x7FFFFFFF", head + int32le(0x7FFFFFFF) + "abc",
         "Button 3 has a text length (2147483647) that runs past the end of the file."},
        {"closing length 0x7FFFFFFF", head + int32le(2) + "ab" + int32le(0x7FFFFFFF),
         "Button 3 has a text length (2147483647) that runs past the end of the file."},
        {"opening length -5", head + int32le(-5) + int32le(0),
         "Button 3 has a negative text length (-5)."},
        {"closing length -5", head + int32le(0) + int32le(-5),
         "Button 3 has a negative text length (-5)."},
        {"length one past the end", head + int32le(4) + "abc",
         "Button 3 has a text length (4) that runs past the end of the file."},
        {"cut in the caption block", head.substr(0, 100), "The file ends inside button 3."},
        {"cut in the opening length", head + "\x01\x00", "The file ends inside button 3."},
        {"cut in the closing length", head + int32le(1) + "a" + "\x00",
         "The file ends inside button 3."},
        {"one stray byte", std::string(1, '\x03'), "The file ends inside button 3."},
    };
    // 0x7FFFFFFF is the largest int32, 2147483647; the one-stray-byte case leaves a single byte
    // where record 3's caption block should start.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TCustomButtonFile file = ParseCustomButtons(good + c.tail);
        ASSERT_EQ(file.Records.size(), 2u);
        EXPECT_EQ(file.Records[1], (TCustomButtonRecord{"Two", "", "<2>"}));
        EXPECT_EQ(file.Error, c.error);
    }
}

// Each pair converts both ways: CR LF in the stored form becomes LF for the editor and back, and
// empty or break-free text passes unchanged.
TEST(CustomButtonFile, LineBreaksAreCrLfInTheFileAndLfInTheEditor) {
    const struct {
        std::string stored, edited;
    } pairs[] = {
        {"", ""},
        {"<UL>\r\n<LI>", "<UL>\n<LI>"},
        {"\r\n\r\nx\r\n", "\n\nx\n"},
        {"no breaks", "no breaks"},
    };
    for (const auto& p : pairs) {
        EXPECT_EQ(TextForEditor(p.stored), p.edited);
        EXPECT_EQ(TextFromEditor(p.edited), p.stored);
    }
    // A lone CR or LF in a stored text is left to the editor as it is; one CR LF stays one.
    EXPECT_EQ(TextForEditor("a\rb\nc"), "a\rb\nc");
    EXPECT_EQ(TextFromEditor("a\r\nb"), "a\r\nb");
}
