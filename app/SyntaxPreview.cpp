/*
 * Paints a fixed-size sample of three HTML source lines, each piece in the colour of its role from
 * colors_. SetColors replaces the colours and schedules a repaint.
 */
#include "app/SyntaxPreview.h"

#include "editor/qt/QedEditorWidget.h"

#include <QPainter>

TSyntaxPreview::TSyntaxPreview(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("PaintBox1"));
    // Fixed at 311 x 75 so that the three lines, 20 pixels apart, and the border always fit.
    setFixedSize(sizeHint());
}

void TSyntaxPreview::SetColors(const std::array<qed::TQedColor, 4>& colors) {
    colors_ = colors;
    update();
}

void TSyntaxPreview::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // colors_ are resolved against the widget's palette, as the background is, so system colours
    // such as clWindow appear as the desktop shows them.
    p.fillRect(rect(), qedqt::ResolveColor(qed::clWindow, palette()));
    p.setPen(Qt::black);
    // Shrinking the rectangle by one pixel keeps the right and bottom edges of the border inside
    // the widget.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    QFont font(QStringLiteral("Courier New"));
    font.setStyleHint(QFont::TypeWriter);
    font.setPixelSize(12);
    // Each piece starts where the one before it ended; y is the top of the line.
    int x = 10, y = 0;
    auto piece = [&](const QString& text, Role role, bool bold) {
        QFont f = font;
        f.setBold(bold);
        p.setFont(f);
        p.setPen(qedqt::ResolveColor(colors_[role], palette()));
        const QFontMetrics fm(f);
        // drawText takes a baseline, so y plus the ascent puts the top of the glyphs at y.
        p.drawText(x, y + fm.ascent(), text);
        x += fm.horizontalAdvance(text);
    };
    auto line = [&](int top) {
        x = 10;
        y = top;
    };
    line(10);
    piece(QStringLiteral("This is normal text."), Normal, false);
    line(30);
    piece(QStringLiteral("<A HREF="), Tags, true);
    piece(QStringLiteral("\"http://w3.org/\""), Quoted, false);
    piece(QStringLiteral(">"), Tags, false);
    piece(QStringLiteral("Click Here"), Normal, false);
    piece(QStringLiteral("</A>"), Tags, true);
    line(50);
    piece(QStringLiteral("Copyright"), Normal, false);
    piece(QStringLiteral(" &#169; "), Entities, false);
    piece(QStringLiteral("2026"), Normal, false);
}
