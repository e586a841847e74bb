#pragma once
// The form designer's model: the placed controls with their kind, place, size and HTML
// properties, in the order they were placed; the rules for placing, moving and resizing them;
// and FormSource(), which writes the form with its controls in the order of their tops.

#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>
#include <vector>

enum class TFDKind { CheckBox, Radio, Submit, Reset, Text, Password, TextArea, Paragraph, Select };

struct TFDControl {
    TFDKind Kind = TFDKind::Text;
    QRect Geometry;      // on the design surface
    bool Visible = true; // deleting only hides
    QString Text;        // caption, or the text box's displayed text (never written)
    QString Name;
    QString Value;
    int Size = 0;         // 0 = not set
    int MaxLength = 0;    // 0 = not set
    bool Checked = false; // check box and radio button, as they stand on the surface
    int Rows = 0;         // text area
    int Cols = 0;
    QString Wrap;
    QStringList Lines; // text area and paragraph content
    QStringList Items; // selection list options
    bool Multiple = false;
};

// The numbers that names of placed controls carry. They count for the whole program run:
// neither clearing the surface nor closing the designer starts them again.
struct TFDNameCounters {
    int Check = 0, Radio = 0, Input = 0, Text = 0, Select = 0;
    // The next name for a kind: "check01" and so on; empty for kinds that take none.
    QString Next(TFDKind kind);
};
TFDNameCounters& ProgramNameCounters();

// A new control of a kind placed with its top-left corner at a point.
TFDControl NewControl(TFDKind kind, QPoint at, TFDNameCounters& counters);

// A text area's rows and columns follow its size in pixels, and its size follows them.
constexpr int TextAreaRowHeight = 13;
constexpr int TextAreaColWidth = 9;
void TextAreaFollowSize(TFDControl& c);
void TextAreaSizeFollowRowsCols(TFDControl& c);

// What pressing the left button at a point of a control starts.
enum class TFDDrag { None, Move, Left, Right, Top, Bottom };
TFDDrag DragAt(TFDKind kind, QSize size, QPoint p);
// The pointer shape shown over a point of a control.
enum class TFDCursor { Arrow, IBeam, SizeHor, SizeVer };
TFDCursor CursorAt(TFDKind kind, QSize size, QPoint p);
// The control's geometry while a drag goes on: start is the geometry when the button went
// down, grab the point in the control where it went down, pointer the pointer now (both
// pointer and result in surface coordinates; grab in the control's).
QRect DragGeometry(TFDDrag drag, const QRect& start, QPoint grab, QPoint pointer);

// The ordering of placed controls by their tops, exactly as the designer has always done it:
// MinKey gives the position, between first and last, of the first item with the greatest
// top; Sort swaps it to the end, shrinking the range. Not stable: of equal tops, the control
// placed earlier ends later.
int MinKey(const std::vector<const TFDControl*>& list, int first, int last);
void Sort(std::vector<const TFDControl*>& list);

struct TFormModel {
    QString Action;
    QString Method;
    QString EncType;
    std::vector<TFDControl> Controls; // in order of placing
};

// The lines of markup for the form: its visible controls in order of their tops.
QStringList FormSource(const TFormModel& model);
