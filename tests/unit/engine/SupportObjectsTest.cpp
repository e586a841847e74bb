// The caret pair, the colour pair and the fixed-pitch font rules on a fake font list.

#include "editor/Caret.h"
#include "editor/Colors.h"
#include "editor/FixedFont.h"
#include "editor/QedExceptions.h"

#include <gtest/gtest.h>

using namespace qed;

namespace {

// The insert caret's defaults are a vertical line, left aligned, blink time 0, height 10 and width
// 2. Current() returns the insert caret until SetInsertMode(false) switches it to the overwrite
// caret.
TEST(Caret, DefaultsAndThePairFollowingTheInsertMode) {
    TQedCaretPair pair;
    EXPECT_EQ(pair.CaretIns.Shape(), csVertLine);
    EXPECT_EQ(pair.CaretIns.Align(), caLeft);
    EXPECT_EQ(pair.CaretIns.BlinkTime(), 0);
    EXPECT_EQ(pair.CaretIns.CaretHeight(), 10);
    EXPECT_EQ(pair.CaretIns.CaretWidth(), 2);
    EXPECT_FALSE(pair.CaretIns.IsGray());
    pair.CaretOvr.SetShape(csBlock);
    EXPECT_EQ(pair.Current().Shape(), csVertLine);
    pair.SetInsertMode(false);
    EXPECT_EQ(pair.Current().Shape(), csBlock);
    pair.SetInsertMode(true);
    EXPECT_EQ(pair.Current().Shape(), csVertLine);
}

// The first SetShape passes the default shape and the second SetBlinkTime repeats 530, so only two
// of the four calls count as changes. The colour object then adds a third through the same
// counter.
TEST(Caret, ChangesAreReportedOnlyWhenAValueChanges) {
    TQedCaret caret;
    int changes = 0;
    caret.OnChange = [&] { ++changes; };
    caret.SetShape(csVertLine);
    caret.SetShape(csHalfBlock);
    caret.SetBlinkTime(530);
    caret.SetBlinkTime(530);
    EXPECT_EQ(changes, 2);
    TQedColors colors;
    colors.OnChange = [&] { ++changes; };
    EXPECT_EQ(colors.TextColor(), clWindowText);
    EXPECT_EQ(colors.BackColor(), clWindow);
    colors.SetBackColor(clNavy);
    EXPECT_EQ(changes, 3);
}

// Lists two fixed-pitch families. Any other name is checked through ResolvesToFixedPitch, which
// counts each call in a mutable field because the method is const.
class FakeFonts : public TQedFontSource {
public:
    mutable int aliasQuestions = 0;
    std::vector<std::string> FixedPitchFamilies() const override {
        return {"DejaVu Sans Mono", "Liberation Mono"};
    }
    bool ResolvesToFixedPitch(const std::string& name) const override {
        ++aliasQuestions;
        return name == "Courier New" || name == "Fixedsys";
    }
};

class FixedFontRules : public testing::Test {
protected:
    // Each test loads the fake list; TearDown loads nullptr so the list is not left in place for
    // other tests.
    void SetUp() override {
        fonts = std::make_shared<FakeFonts>();
        TQedFixedFontList::Load(fonts);
    }
    void TearDown() override { TQedFixedFontList::Load(nullptr); }
    std::shared_ptr<FakeFonts> fonts;
};

// "liberation mono" is accepted although its case differs from the listed family, and the name is
// kept as written. "Liberation Sans" is refused without a change, and "Fixedsys" passes as an
// alias, so there are two changes.
TEST_F(FixedFontRules, NamesOutsideTheListAreIgnored) {
    TQedFixedFont font;
    int changes = 0;
    font.OnChange = [&] { ++changes; };
    font.SetName("liberation mono");
    EXPECT_EQ(font.Name(), "liberation mono");
    font.SetName("Liberation Sans");
    EXPECT_EQ(font.Name(), "liberation mono");
    font.SetName("Fixedsys");
    EXPECT_EQ(font.Name(), "Fixedsys");
    EXPECT_EQ(changes, 2);
    // An alias is asked about once, whichever the answer.
    TQedFixedFontList::Contains("Fixedsys");
    TQedFixedFontList::Contains("Liberation Sans");
    // SetName has already asked about both alias names, so a total of two shows that neither
    // Contains call asks again.
    EXPECT_EQ(fonts->aliasQuestions, 2);
}

// Assign takes name, size and style from a plain font whose name is fixed-pitch. A non-fixed name
// throws EInvalidFixedFont and leaves the current name. A source that is not a font throws
// EInvalidFontParam.
TEST_F(FixedFontRules, AssignmentCopiesFixedFontsAndRefusesTheRest) {
    TQedFixedFont font;
    TQedFont plain;
    plain.Name = "DejaVu Sans Mono";
    plain.Size = 12;
    plain.Style = fsBold;
    font.Assign(plain);
    EXPECT_EQ(font.Name(), "DejaVu Sans Mono");
    EXPECT_EQ(font.Size(), 12);
    EXPECT_EQ(font.Style(), unsigned(fsBold));

    plain.Name = "Liberation Serif";
    EXPECT_THROW(font.Assign(plain), EInvalidFixedFont);
    EXPECT_EQ(font.Name(), "DejaVu Sans Mono");
    EXPECT_THROW(font.Assign(TQedColors()), EInvalidFontParam);

    TQedFixedFont other;
    other.SetName("Courier New");
    other.SetSize(8);
    font.Assign(other);
    EXPECT_EQ(font.Name(), "Courier New");
    EXPECT_EQ(font.Size(), 8);
}

} // namespace
