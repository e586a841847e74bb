// The form designer's model: names, the kinds' drag rules, the ordering and the markup.

#include "dialogs/FormModel.h"
#include "dialogs/FormTagMarkup.h"

#include "QtPrinting.h"

#include <gtest/gtest.h>

namespace {

// Tests the form designer's model. NewControl names each placed control from per-kind counters.
// FormSource writes the form's markup with controls ordered by their tops. DragAt and CursorAt
// decide what a press starts from the kind, size and point, DragGeometry applies a drag to a
// rectangle, and the FormTags helpers build tag strings. One TFDNameCounters object is shared by
// all controls placed into a form. Each test makes its own counters, so numbering starts again at
// 01. placed only forwards the kind and top-left point to NewControl.
TFDControl placed(TFDKind kind, int left, int top, TFDNameCounters& counters) {
    return NewControl(kind, {left, top}, counters);
}

TEST(FormSource, AnEmptyFormIsTwoLines) {
    EXPECT_EQ(FormSource(TFormModel{}), QStringList({"<FORM>", "</FORM>"}));
}

TEST(FormSource, TheExampleForm) {
    // Action and Method become FORM attributes. The Submit added first at top 60 is written after
    // the Text at top 10. The Text input ends with <P> while Submit has none, and the Text
    // property of a text input is not written.
    TFDNameCounters counters;
    TFormModel m;
    m.Action = "/cgi-bin/order";
    m.Method = "POST";
    // Placed bottom first: the order of tops decides.
    m.Controls.push_back(placed(TFDKind::Submit, 10, 60, counters));
    m.Controls.push_back(placed(TFDKind::Text, 10, 10, counters));
    m.Controls[1].Text = "typed on the surface";
    EXPECT_EQ(FormSource(m), QStringList({
                                 "<FORM ACTION=\"/cgi-bin/order\" METHOD=\"POST\">",
                                 "<INPUT TYPE=\"text\" NAME=\"input01\"><P>",
                                 "<INPUT TYPE=\"submit\" NAME=\"Submit\" VALUE=\"Submit\">",
                                 "</FORM>",
                             }));
}

TEST(FormSource, EveryKindOfControl) {
    struct Case {
        TFDKind kind;
        std::function<void(TFDControl&)> set;
        QStringList expected;
    };
    // Each case places one control at (0,0) with fresh counters, edits it, and expects only its
    // lines between <FORM> and </FORM>. An empty Name or Value drops that attribute and MaxLength
    // 0 is left out. Empty select items are skipped but empty TextArea lines are kept. TextArea
    // ROWS and COLS are written unquoted, even when 0.
    const Case cases[] = {
        {TFDKind::CheckBox,
         [](TFDControl& c) {
             c.Value = "yes";
             c.Size = 3;
             c.MaxLength = 0;
             c.Checked = true;
         },
         {"<INPUT TYPE=\"checkbox\" NAME=\"check01\" VALUE=\"yes\" SIZE=\"3\" CHECKED>Check "
          "Box<P>"}},
        {TFDKind::Radio,
         [](TFDControl& c) { c.Name.clear(); },
         {"<INPUT TYPE=\"radio\">Radio Button<P>"}},
        {TFDKind::Password,
         [](TFDControl& c) { c.MaxLength = 8; },
         {"<INPUT TYPE=\"password\" NAME=\"input01\" MAXLENGTH=\"8\"><P>"}},
        {TFDKind::Reset,
         [](TFDControl& c) { c.Value.clear(); },
         {"<INPUT TYPE=\"reset\" NAME=\"Reset\">"}},
        {TFDKind::TextArea,
         [](TFDControl& c) {
             c.Wrap = "virtual";
             c.Lines = {"one", "", "three"};
         },
         {"<TEXTAREA NAME=\"text01\" WRAP=\"virtual\" ROWS=6 COLS=20>", "one", "", "three",
          "</TEXTAREA>"}},
        {TFDKind::TextArea,
         [](TFDControl& c) {
             c.Name.clear();
             c.Rows = c.Cols = 0;
         },
         {"<TEXTAREA ROWS=0 COLS=0>", "</TEXTAREA>"}},
        {TFDKind::Paragraph,
         [](TFDControl& c) { c.Lines = {"Some <B>text</B>"}; },
         {"<P>", "Some <B>text</B>", "</P>"}},
        {TFDKind::Select,
         [](TFDControl& c) {
             c.Items = {"Red", "", "Blue"};
             c.Size = 2;
             c.Multiple = true;
         },
         {"<SELECT NAME=\"select01\" SIZE=\"2\" MULTIPLE>", "  <OPTION> Red", "  <OPTION> Blue",
          "</SELECT>"}},
    };
    for (const Case& c : cases) {
        TFDNameCounters counters;
        TFormModel m;
        m.Controls.push_back(placed(c.kind, 0, 0, counters));
        c.set(m.Controls.back());
        QStringList expected = {"<FORM>"};
        expected << c.expected << "</FORM>";
        EXPECT_EQ(FormSource(m), expected) << int(c.kind);
    }
}

TEST(FormSource, OrderOfTopsAsTheExactProcedureGivesIt) {
    TFDNameCounters counters;
    TFormModel m;
    // A, B, C at equal tops are written B, C, A.
    for (int i = 0; i < 3; ++i) {
        m.Controls.push_back(placed(TFDKind::Paragraph, 100 * i, 40, counters));
        m.Controls.back().Lines = {QString(QChar(u'A' + i))};
    }
    // Only the paragraph texts are one character long; tags such as <P> are longer, so they are
    // filtered out.
    auto written = [&] {
        QString order;
        for (const QString& line : FormSource(m))
            if (line.size() == 1) order += line;
        return order;
    };
    EXPECT_EQ(written(), "BCA");
    // The same every time it is written.
    EXPECT_EQ(written(), "BCA");
    // Moving left or right never changes the order; moving above does.
    m.Controls[0].Geometry.moveLeft(500);
    EXPECT_EQ(written(), "BCA");
    m.Controls[2].Geometry.moveTop(10);
    EXPECT_EQ(written(), "CBA");
    // With tops C=10, B=60 and A=90, ascending tops give CBA.
    m.Controls[0].Geometry.moveTop(90);
    m.Controls[1].Geometry.moveTop(60);
    EXPECT_EQ(written(), "CBA");
    // Two at the same height: the one placed first is written second.
    m.Controls.resize(2);
    m.Controls[0].Geometry.moveTop(5);
    m.Controls[1].Geometry.moveTop(5);
    EXPECT_EQ(written(), "BA");
}

// MinKey searches the inclusive range from..to and returns the index of the first greatest top.
// For tops 5,9,3,9,1 it gives 1 over the whole range, 3 from index 2, and 4 for the single-element
// range. Sort then orders the pointers by ascending top.
TEST(FormSource, MinKeyPicksTheFirstGreatestTop) {
    TFDNameCounters counters;
    std::vector<TFDControl> controls;
    for (int top : {5, 9, 3, 9, 1})
        controls.push_back(placed(TFDKind::Submit, 0, top, counters));
    std::vector<const TFDControl*> list;
    for (const TFDControl& c : controls)
        list.push_back(&c);
    EXPECT_EQ(MinKey(list, 0, 4), 1);
    EXPECT_EQ(MinKey(list, 2, 4), 3);
    EXPECT_EQ(MinKey(list, 4, 4), 4);
    Sort(list);
    std::vector<int> tops;
    for (const TFDControl* c : list)
        tops.push_back(c->Geometry.top());
    EXPECT_EQ(tops, (std::vector<int>{1, 3, 5, 9, 9}));
}

// The invisible checkbox is skipped in the source but has already used check01, so the visible one
// is check02.
TEST(FormSource, DeletedControlsAreNotWrittenButNumbersGoOn) {
    TFDNameCounters counters;
    TFormModel m;
    m.Controls.push_back(placed(TFDKind::CheckBox, 0, 0, counters));
    m.Controls.back().Visible = false;
    m.Controls.push_back(placed(TFDKind::CheckBox, 0, 30, counters));
    EXPECT_EQ(FormSource(m),
              QStringList(
                  {"<FORM>", "<INPUT TYPE=\"checkbox\" NAME=\"check02\">Check Box<P>", "</FORM>"}));
}

// Text and Password share the input pattern, so Password gets input02. Submit and Reset get fixed
// names and Paragraph gets none. The counter holds the last number used, padded to two digits but
// not capped: 98 leads to check99 and then check100.
TEST(FormNames, EachPatternCountsOnItsOwnWithTwoDigitsAtLeast) {
    TFDNameCounters counters;
    const std::pair<TFDKind, const char*> names[] = {
        {TFDKind::CheckBox, "check01"}, {TFDKind::Radio, "radio01"},
        {TFDKind::Text, "input01"},     {TFDKind::Password, "input02"},
        {TFDKind::TextArea, "text01"},  {TFDKind::Select, "select01"},
        {TFDKind::CheckBox, "check02"}, {TFDKind::Submit, "Submit"},
        {TFDKind::Reset, "Reset"},      {TFDKind::Paragraph, ""},
    };
    for (auto [kind, name] : names)
        EXPECT_EQ(placed(kind, 0, 0, counters).Name, QString(name));
    counters.Check = 98;
    EXPECT_EQ(counters.Next(TFDKind::CheckBox), "check99");
    EXPECT_EQ(counters.Next(TFDKind::CheckBox), "check100");
}

TEST(FormModel, TextAreaRowsAndColumnsFollowItsSize) {
    TFDNameCounters counters;
    // 130×95 pixels gives 14 columns and 7 rows; going back, 10 columns and 3 rows give 90×39.
    TFDControl c = placed(TFDKind::TextArea, 0, 0, counters);
    c.Geometry.setSize({130, 95});
    TextAreaFollowSize(c);
    EXPECT_EQ(c.Rows, 7);
    EXPECT_EQ(c.Cols, 14);
    c.Rows = 3;
    c.Cols = 10;
    TextAreaSizeFollowRowsCols(c);
    EXPECT_EQ(c.Geometry.size(), QSize(90, 39));
}

TEST(FormModel, WhatAPressStartsByKindAndPlace) {
    // Sizing bands depend on the kind. CheckBox and Submit only move. An edit 121 wide sizes Left
    // at x≤9 and Right at x≥112. TextArea also sizes at y≥80 of 89, and Paragraph at the top for
    // y≤9. Select sizes Left at x 4 and still drags Left at x 7 with an arrow; it moves up to x
    // 129 and starts nothing from 130.
    const QSize edit(121, 23), area(185, 89), select(145, 23);
    struct Case {
        TFDKind kind;
        QSize size;
        QPoint at;
        TFDDrag drag;
        TFDCursor cursor;
    };
    const Case cases[] = {
        {TFDKind::CheckBox, {97, 20}, {2, 2}, TFDDrag::Move, TFDCursor::Arrow},
        {TFDKind::Submit, {71, 21}, {70, 20}, TFDDrag::Move, TFDCursor::Arrow},
        {TFDKind::Text, edit, {112, 5}, TFDDrag::Right, TFDCursor::SizeHor},
        {TFDKind::Text, edit, {111, 5}, TFDDrag::Move, TFDCursor::IBeam},
        {TFDKind::Text, edit, {10, 5}, TFDDrag::Move, TFDCursor::IBeam},
        {TFDKind::Password, edit, {9, 5}, TFDDrag::Left, TFDCursor::SizeHor},
        {TFDKind::TextArea, area, {180, 2}, TFDDrag::Right, TFDCursor::SizeHor},
        {TFDKind::TextArea, area, {3, 85}, TFDDrag::Left, TFDCursor::SizeHor},
        {TFDKind::TextArea, area, {50, 80}, TFDDrag::Bottom, TFDCursor::SizeVer},
        {TFDKind::TextArea, area, {50, 79}, TFDDrag::Move, TFDCursor::IBeam},
        {TFDKind::Paragraph, area, {50, 10}, TFDDrag::Move, TFDCursor::IBeam},
        {TFDKind::Paragraph, area, {50, 9}, TFDDrag::Top, TFDCursor::SizeVer},
        {TFDKind::Select, select, {4, 5}, TFDDrag::Left, TFDCursor::SizeHor},
        {TFDKind::Select, select, {7, 5}, TFDDrag::Left, TFDCursor::Arrow},
        {TFDKind::Select, select, {129, 5}, TFDDrag::Move, TFDCursor::Arrow},
        {TFDKind::Select, select, {130, 5}, TFDDrag::None, TFDCursor::Arrow},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DragAt(c.kind, c.size, c.at), c.drag) << int(c.kind) << " " << c.at.x();
        EXPECT_EQ(CursorAt(c.kind, c.size, c.at), c.cursor) << int(c.kind) << " " << c.at.x();
    }
}

TEST(FormModel, DragGeometry) {
    // The drag offset is the point minus the press position start.topLeft()+grab=(130,70). Move
    // (40,300) shifts by (-90,230) to (10,280). Right 150 adds 20 to the width. Left 120 moves the
    // left edge by -10 to 90 and widens to 130. Top 80 moves the top down 10.
    const QRect start(100, 50, 120, 80);
    const QPoint grab(30, 20); // pressed at (130, 70)
    EXPECT_EQ(DragGeometry(TFDDrag::Move, start, grab, {40, 300}), QRect(10, 280, 120, 80));
    EXPECT_EQ(DragGeometry(TFDDrag::Right, start, grab, {150, 0}), QRect(100, 50, 140, 80));
    EXPECT_EQ(DragGeometry(TFDDrag::Bottom, start, grab, {0, 60}), QRect(100, 50, 120, 70));
    EXPECT_EQ(DragGeometry(TFDDrag::Left, start, grab, {120, 0}), QRect(90, 50, 130, 80));
    EXPECT_EQ(DragGeometry(TFDDrag::Top, start, grab, {0, 80}), QRect(100, 60, 120, 70));
    EXPECT_EQ(DragGeometry(TFDDrag::None, start, grab, {0, 0}), start);
    // Never thinner than the two sizing bands.
    EXPECT_EQ(DragGeometry(TFDDrag::Right, start, grab, {0, 0}).width(), 21);
    EXPECT_EQ(DragGeometry(TFDDrag::Left, start, grab, {400, 0}), QRect(199, 50, 21, 80));
}

TEST(FormTags, TheSmallFormElements) {
    // NAME is always written, even when empty; SIZE, VALUE and MAXLENGTH follow in that order only
    // when non-empty. These helpers end lines with CRLF. Unlike FormSource, TextAreaTags quotes
    // ROWS and COLS and SelectTexts closes each OPTION; both skip empty items.
    EXPECT_EQ(FormInputTag("Text", "who", "", "", "", false), "<INPUT TYPE=\"Text\" NAME=\"who\">");
    EXPECT_EQ(FormInputTag("Radio", "", "4", "v", "9", true),
              "<INPUT TYPE=\"Radio\" NAME=\"\" SIZE=\"4\" VALUE=\"v\" MAXLENGTH=\"9\" CHECKED>");
    EXPECT_EQ(TextAreaTags(4, 30), std::make_pair(QString("<TEXTAREA ROWS=\"4\" COLS=\"30\">\r\n"),
                                                  QString("\r\n</TEXTAREA>")));
    EXPECT_EQ(SelectTexts({"One", "", "Two"}),
              QStringList({"<SELECT>\r\n", "  <OPTION>One</OPTION>\r\n",
                           "  <OPTION>Two</OPTION>\r\n", "</SELECT>"}));
    EXPECT_EQ(FormTags(""),
              std::make_pair(QString("<FORM ACTION=\"\">\r\n"), QString("</FORM>\r\n")));
    EXPECT_EQ(TableTags("T"),
              std::make_pair(QString("<TABLE CAPTION=\"T\">\r\n"), QString("</TABLE>\r\n")));
}

} // namespace
