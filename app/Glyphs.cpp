#include "app/Glyphs.h"

#include <QApplication>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>
#include <map>

namespace {

constexpr int kSize = 22;

// A glyph drawn here: a short text in a given style, or a few lines.
enum class Draw { Text, Lines };

struct Own {
    Draw draw;
    const char* text; // Text: what to show; Lines: "L", "C", "R" alignment, "U"/"O" lists
    bool bold = false;
    bool italic = false;
    QColor color = QColor(20, 40, 110);
};

QPixmap paint(const Own& g) {
    QPixmap pm(kSize, kSize);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(g.color, 1.6));
    if (g.draw == Draw::Text) {
        QFont f(QStringLiteral("Liberation Sans"));
        const QString text = QString::fromUtf8(g.text);
        f.setPixelSize(text.size() <= 1 ? 16 : text.size() == 2 ? 12 : 9);
        f.setBold(g.bold);
        f.setItalic(g.italic);
        p.setFont(f);
        p.drawText(QRect(0, 0, kSize, kSize), Qt::AlignCenter, text);
        return pm;
    }
    const char kind = g.text[0];
    for (int i = 0; i < 4; ++i) {
        const int y = 5 + i * 4;
        const int len = (i % 2) ? 10 : 16;
        int x = 3;
        if (kind == 'C') x = (kSize - len) / 2;
        if (kind == 'R') x = kSize - 3 - len;
        if (kind == 'U' || kind == 'O' || kind == 'D') {
            if (kind == 'U') p.drawEllipse(QPointF(4.5, y), 1.2, 1.2);
            if (kind == 'O') {
                QFont f;
                f.setPixelSize(6);
                p.setFont(f);
                p.drawText(QRect(1, y - 3, 6, 7), Qt::AlignCenter, QString::number(i + 1));
            }
            x = (kind == 'D' && i % 2) ? 11 : 8;
            p.drawLine(x, y, kSize - 3, y);
            continue;
        }
        p.drawLine(x, y, x + len, y);
    }
    return pm;
}

struct Source {
    const char* theme;               // the desktop's icon name, or null
    QStyle::StandardPixmap standard; // Qt's own, or SP_CustomBase for none
    Own own;
};

const std::map<QString, Source>& sources() {
    constexpr auto none = QStyle::SP_CustomBase;
    static const std::map<QString, Source> s = {
        {"NewBtn", {"document-new", QStyle::SP_FileIcon, {Draw::Text, "New"}}},
        {"OpenBtn", {"document-open", QStyle::SP_DialogOpenButton, {Draw::Text, "Op"}}},
        {"SaveBtn", {"document-save", QStyle::SP_DialogSaveButton, {Draw::Text, "Sv"}}},
        {"CutButton", {"edit-cut", none, {Draw::Text, "\xe2\x9c\x82"}}},
        {"CopyButton", {"edit-copy", none, {Draw::Text, "Cpy"}}},
        {"PasteButton", {"edit-paste", none, {Draw::Text, "Pst"}}},
        {"UndoButton", {"edit-undo", QStyle::SP_ArrowBack, {Draw::Text, "\xe2\x86\xb6"}}},
        {"DocPropButton",
         {"document-properties", QStyle::SP_FileDialogInfoView, {Draw::Text, "i", true}}},
        {"SpeedButton11", {"insert-link", none, {Draw::Text, "URL"}}},
        {"ImageButton", {"insert-image", none, {Draw::Text, "IMG"}}},
        {"PrefButton", {"preferences-system", none, {Draw::Text, "\xe2\x9a\x99"}}},
        {"NSTestButton", {"web-browser", QStyle::SP_ComputerIcon, {Draw::Text, "NS"}}},
        {"IETestButton", {"internet-web-browser", QStyle::SP_DriveNetIcon, {Draw::Text, "IE"}}},
        {"TableButton", {"insert-table", none, {Draw::Text, "\xe2\x96\xa6"}}},
        {"FormButton", {nullptr, none, {Draw::Text, "Frm"}}},
        {"FrameButton", {nullptr, none, {Draw::Text, "Fr"}}},
        {"ImageMapButton", {nullptr, none, {Draw::Text, "Map"}}},
        {"SpellButton", {"tools-check-spelling", none, {Draw::Text, "abc"}}},
        {"BoldButton", {"format-text-bold", none, {Draw::Text, "B", true}}},
        {"ItalicButton", {"format-text-italic", none, {Draw::Text, "I", true, true}}},
        {"ParagraphButton", {nullptr, none, {Draw::Text, "\xc2\xb6", true}}},
        {"HRButton", {nullptr, none, {Draw::Text, "HR", true}}},
        {"LineBreakButton", {nullptr, none, {Draw::Text, "\xe2\x86\xb5", true}}},
        {"FontButton", {nullptr, none, {Draw::Text, "F", true, false, QColor(160, 20, 20)}}},
        {"LeftJustifyButton", {"format-justify-left", none, {Draw::Lines, "L"}}},
        {"CenterButton", {"format-justify-center", none, {Draw::Lines, "C"}}},
        {"RightJustifyButton", {"format-justify-right", none, {Draw::Lines, "R"}}},
        {"SpeedButton13", {"format-list-unordered", none, {Draw::Lines, "U"}}},
        {"SpeedButton14", {"format-list-ordered", none, {Draw::Lines, "O"}}},
        {"DLButton", {nullptr, none, {Draw::Lines, "D"}}},
        {"MultiColButton", {nullptr, none, {Draw::Text, "\xe2\x96\xa5"}}},
        {"HeadingButton", {nullptr, none, {Draw::Text, "H", true}}},
    };
    return s;
}

} // namespace

QIcon ToolGlyph(const QString& buttonName) {
    const auto it = sources().find(buttonName);
    if (it == sources().end()) return {};
    const Source& s = it->second;
    if (s.theme && QIcon::hasThemeIcon(QString::fromLatin1(s.theme)))
        return QIcon::fromTheme(QString::fromLatin1(s.theme));
    if (s.standard != QStyle::SP_CustomBase && qApp) return qApp->style()->standardIcon(s.standard);
    return QIcon(paint(s.own));
}

QIcon ProgramIcon() {
    QIcon icon;
    for (int size : {16, 32, 48, 64}) {
        QPixmap pm(size, size);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(size / 64.0, size / 64.0);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(30, 60, 140));
        p.drawRoundedRect(QRectF(2, 2, 60, 60), 10, 10);
        QFont f(QStringLiteral("Liberation Mono"));
        f.setPixelSize(30);
        f.setBold(true);
        p.setFont(f);
        p.setPen(QColor(255, 210, 80));
        p.drawText(QRectF(0, 20, 64, 40), Qt::AlignCenter, QStringLiteral("</>"));
        // The quill: a feather from the upper right down to the brackets.
        QPainterPath quill;
        quill.moveTo(54, 6);
        quill.cubicTo(40, 10, 30, 18, 26, 30);
        quill.cubicTo(34, 26, 44, 20, 54, 6);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawPath(quill);
        icon.addPixmap(pm);
    }
    return icon;
}
