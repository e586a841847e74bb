/*
 * Implements the designer model's rules: names and starting sizes for new controls, which drag and
 * pointer shape a press point gives, a control's geometry during a drag, ordering controls by
 * their tops, and writing the form's markup. NewControl draws names from a TFDNameCounters, so the
 * numbers keep rising across calls that share one. FormSource takes pointers to the controls,
 * orders them with Sort (which calls MinKey on a shrinking range), and passes each visible one to
 * writeControl, which builds attributes with QuotedAttribute.
 */
#include "dialogs/FormModel.h"

#include "dialogs/ComposeMarkup.h"

#include <algorithm>

// The counter is raised before formatting, so the first check box is "check01"; %2.2d pads to at
// least two digits, so the hundredth is "check100". Text and Password share the Input counter.
// Submit, Reset and Paragraph fall to the default, get an empty name and advance no counter.
QString TFDNameCounters::Next(TFDKind kind) {
    auto name = [](const char* pattern, int& counter) {
        return QString::asprintf(pattern, ++counter);
    };
    switch (kind) {
    case TFDKind::CheckBox:
        return name("check%2.2d", Check);
    case TFDKind::Radio:
        return name("radio%2.2d", Radio);
    case TFDKind::Text:
    case TFDKind::Password:
        return name("input%2.2d", Input);
    case TFDKind::TextArea:
        return name("text%2.2d", Text);
    case TFDKind::Select:
        return name("select%2.2d", Select);
    default:
        return {};
    }
}

// A function-local static, built on the first call, so every caller using the default shares one
// set of counters.
TFDNameCounters& ProgramNameCounters() {
    static TFDNameCounters counters;
    return counters;
}

TFDControl NewControl(TFDKind kind, QPoint at, TFDNameCounters& counters) {
    TFDControl c;
    c.Kind = kind;
    QSize size;
    switch (kind) {
    case TFDKind::CheckBox:
        c.Text = QStringLiteral("Check Box");
        size = {97, 20};
        break;
    case TFDKind::Radio:
        c.Text = QStringLiteral("Radio Button");
        size = {113, 20};
        break;
    case TFDKind::Submit:
    case TFDKind::Reset:
        c.Text = kind == TFDKind::Submit ? QStringLiteral("Submit") : QStringLiteral("Reset");
        c.Name = c.Value = c.Text;
        size = {71, 21};
        break;
    case TFDKind::Text:
        c.Text = QStringLiteral("Input");
        size = {121, 23};
        break;
    case TFDKind::Password:
        size = {121, 23};
        break;
    case TFDKind::TextArea:
    case TFDKind::Paragraph:
        size = {185, 89};
        break;
    case TFDKind::Select:
        size = {145, 23};
        break;
    }
    // Submit and Reset keep the caption set above as their name and take no number. Every other
    // kind goes through Next, so a Paragraph ends up with an empty name.
    c.Name = kind == TFDKind::Submit || kind == TFDKind::Reset ? c.Name : counters.Next(kind);
    c.Geometry = QRect(at, size);
    // A new text area is 185 by 89 pixels, which gives 185/9 = 20 columns and 89/13 = 6 rows by
    // integer division.
    if (kind == TFDKind::TextArea) TextAreaFollowSize(c);
    return c;
}

void TextAreaFollowSize(TFDControl& c) {
    c.Rows = c.Geometry.height() / TextAreaRowHeight;
    c.Cols = c.Geometry.width() / TextAreaColWidth;
}

// Size is rebuilt from rows and columns: 20 columns and 6 rows give 180 by 78. A following
// TextAreaFollowSize then yields the same rows and columns again.
void TextAreaSizeFollowRowsCols(TFDControl& c) {
    c.Geometry.setSize({c.Cols * TextAreaColWidth, c.Rows * TextAreaRowHeight});
}

namespace {

constexpr int edge = 10;       // the sizing band along an edge
constexpr int dropButton = 15; // a selection list's drop-down button

bool isButtonLike(TFDKind k) {
    return k == TFDKind::CheckBox || k == TFDKind::Radio || k == TFDKind::Submit ||
           k == TFDKind::Reset;
}
bool isBox(TFDKind k) {
    return k == TFDKind::TextArea || k == TFDKind::Paragraph;
}

} // namespace

// Check boxes, radio buttons, Submit and Reset can only be moved. For a selection list 145 wide, x
// 0 to 9 sizes the left edge, 10 to 129 moves, and 130 onward (the drop-down button) starts
// nothing. For other kinds the right band is tested first, so on a corner it wins over the left,
// bottom and top bands. Only text areas and paragraphs can be sized from the top or bottom.
TFDDrag DragAt(TFDKind kind, QSize size, QPoint p) {
    if (isButtonLike(kind)) return TFDDrag::Move;
    if (kind == TFDKind::Select) {
        if (p.x() < edge) return TFDDrag::Left;
        return p.x() < size.width() - dropButton ? TFDDrag::Move : TFDDrag::None;
    }
    if (p.x() > size.width() - edge) return TFDDrag::Right;
    if (!isBox(kind)) return p.x() >= edge ? TFDDrag::Move : TFDDrag::Left;
    if (p.x() < edge) return TFDDrag::Left;
    if (p.y() > size.height() - edge) return TFDDrag::Bottom;
    return p.y() >= edge ? TFDDrag::Move : TFDDrag::Top;
}

TFDCursor CursorAt(TFDKind kind, QSize size, QPoint p) {
    if (isButtonLike(kind)) return TFDCursor::Arrow;
    if (kind == TFDKind::Select) return p.x() < 5 ? TFDCursor::SizeHor : TFDCursor::Arrow;
    if (p.x() < edge || p.x() > size.width() - edge) return TFDCursor::SizeHor;
    if (isBox(kind) && (p.y() < edge || p.y() > size.height() - edge)) return TFDCursor::SizeVer;
    return TFDCursor::IBeam;
}

// dx and dy are measured from the surface point where the button went down. The 21-pixel minimum
// leaves room for two 10-pixel bands plus one pixel between them.
QRect DragGeometry(TFDDrag drag, const QRect& start, QPoint grab, QPoint pointer) {
    // A control never shrinks below what its sizing bands need.
    constexpr int minimum = 2 * edge + 1;
    const QPoint pressed = start.topLeft() + grab;
    const int dx = pointer.x() - pressed.x(), dy = pointer.y() - pressed.y();
    QRect r = start;
    switch (drag) {
    case TFDDrag::None:
        break;
    case TFDDrag::Move:
        // Keeps the grabbed point of the control under the pointer.
        r.moveTopLeft(pointer - grab);
        break;
    case TFDDrag::Right:
        r.setWidth(std::max(minimum, start.width() + dx));
        break;
    case TFDDrag::Bottom:
        r.setHeight(std::max(minimum, start.height() + dy));
        break;
    case TFDDrag::Left:
        // The right edge stays put; QRect's right() is left + width - 1, so the left edge is
        // capped at right + 1 - minimum. For a control at left 100, width 121 (right 220),
        // dragging 150 pixels right puts the left edge at min(250, 200) = 200, leaving 21 pixels.
        r.setLeft(std::min(start.left() + dx, start.right() + 1 - minimum));
        break;
    case TFDDrag::Top:
        r.setTop(std::min(start.top() + dy, start.bottom() + 1 - minimum));
        break;
    }
    return r;
}

// Despite the name, this finds the greatest top; the strict comparison keeps the earliest of equal
// tops.
int MinKey(const std::vector<const TFDControl*>& list, int first, int last) {
    int chosen = first;
    for (int i = first + 1; i <= last; ++i)
        if (list[std::size_t(i)]->Geometry.top() > list[std::size_t(chosen)]->Geometry.top())
            chosen = i;
    return chosen;
}

// Each pass moves the greatest top in the range 0..p to position p, giving ascending tops. Tops
// 30, 10, 30 (placed a, b, c): the first pass swaps a to the end, giving c, b, a; the second swaps
// c and b, giving b, c, a.
void Sort(std::vector<const TFDControl*>& list) {
    for (int p = int(list.size()) - 1; p >= 1; --p)
        std::swap(list[std::size_t(MinKey(list, 0, p))], list[std::size_t(p)]);
}

namespace {

// A Size or MaxLength of zero or below becomes an empty string before it reaches QuotedAttribute.
QString number(int n) {
    return n > 0 ? QString::number(n) : QString();
}

// The tag is left open; each caller appends the closing '>' and anything that follows it. Submit
// and Reset pass sizes false, so no SIZE or MAXLENGTH reaches them.
QString inputTag(const QString& type, const TFDControl& c, bool sizes) {
    QString tag = QStringLiteral("<INPUT TYPE=\"") + type + u'"' +
                  QuotedAttribute(QStringLiteral("NAME"), c.Name) +
                  QuotedAttribute(QStringLiteral("VALUE"), c.Value);
    if (sizes)
        tag += QuotedAttribute(QStringLiteral("SIZE"), number(c.Size)) +
               QuotedAttribute(QStringLiteral("MAXLENGTH"), number(c.MaxLength));
    return tag;
}

void writeControl(const TFDControl& c, QStringList& lines) {
    switch (c.Kind) {
    case TFDKind::CheckBox:
    case TFDKind::Radio:
        lines << inputTag(c.Kind == TFDKind::CheckBox ? QStringLiteral("checkbox")
                                                      : QStringLiteral("radio"),
                          c, true) +
                     (c.Checked ? QStringLiteral(" CHECKED") : QString()) + u'>' + c.Text +
                     QStringLiteral("<P>");
        break;
    case TFDKind::Text:
    case TFDKind::Password:
        lines << inputTag(c.Kind == TFDKind::Text ? QStringLiteral("text")
                                                  : QStringLiteral("password"),
                          c, true) +
                     QStringLiteral("><P>");
        break;
    case TFDKind::Submit:
    case TFDKind::Reset:
        lines << inputTag(c.Kind == TFDKind::Submit ? QStringLiteral("submit")
                                                    : QStringLiteral("reset"),
                          c, false) +
                     u'>';
        break;
    case TFDKind::TextArea:
        lines << QStringLiteral("<TEXTAREA") + QuotedAttribute(QStringLiteral("NAME"), c.Name) +
                     QuotedAttribute(QStringLiteral("WRAP"), c.Wrap) +
                     QStringLiteral(" ROWS=%1 COLS=%2>").arg(c.Rows).arg(c.Cols);
        // Each content line becomes a line of its own, unchanged, between the opening and closing
        // tags.
        lines << c.Lines;
        lines << QStringLiteral("</TEXTAREA>");
        break;
    case TFDKind::Paragraph:
        lines << QStringLiteral("<P>");
        lines << c.Lines;
        lines << QStringLiteral("</P>");
        break;
    case TFDKind::Select:
        lines << QStringLiteral("<SELECT") + QuotedAttribute(QStringLiteral("NAME"), c.Name) +
                     QuotedAttribute(QStringLiteral("SIZE"), number(c.Size)) +
                     (c.Multiple ? QStringLiteral(" MULTIPLE") : QString()) + u'>';
        for (const QString& item : c.Items)
            if (!item.isEmpty()) lines << QStringLiteral("  <OPTION> ") + item;
        lines << QStringLiteral("</SELECT>");
        break;
    }
}

} // namespace

QStringList FormSource(const TFormModel& m) {
    QStringList lines;
    lines << QStringLiteral("<FORM") + QuotedAttribute(QStringLiteral("ACTION"), m.Action) +
                 QuotedAttribute(QStringLiteral("METHOD"), m.Method) +
                 QuotedAttribute(QStringLiteral("ENCTYPE"), m.EncType) + u'>';
    // Sorted from the order of placing each time, so that the Source view and OK agree.
    std::vector<const TFDControl*> order;
    // The pointers point into the model's vector and are used only within this call.
    for (const TFDControl& c : m.Controls)
        order.push_back(&c);
    Sort(order);
    for (const TFDControl* c : order)
        if (c->Visible) writeControl(*c, lines);
    lines << QStringLiteral("</FORM>");
    return lines;
}
