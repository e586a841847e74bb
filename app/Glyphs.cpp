#include "app/Glyphs.h"

#include "app/ColorScheme.h"

#include <QFile>
#include <QGuiApplication>
#include <QIconEngine>
#include <QPainter>
#include <QSvgRenderer>
#include <map>

// The drawings live in this static library's resources: registered before first use.
static bool registerIcons() {
    Q_INIT_RESOURCE(icons);
    return true;
}

namespace {

// The colours the own drawings use, and what they become on a dark desktop so that the
// glyphs stay visible on dark bars.
struct Recolour {
    const char* light;
    const char* dark;
};
constexpr Recolour kDarkInks[] = {
    {"#2b3a55", "#e3e8f0"}, // ink
    {"#ffffff", "#3d4555"}, // paper
    {"#2f74c0", "#7ab8ff"}, // accent
};

// An SVG drawing rendered at whatever size and pixel ratio is asked: crisp at any scale.
class SvgIconEngine : public QIconEngine {
public:
    SvgIconEngine(QByteArray svg, bool followTheme) : svg_(std::move(svg)), follow_(followTheme) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override {
        QSvgRenderer renderer(source());
        painter->save();
        if (mode == QIcon::Disabled) painter->setOpacity(0.35);
        renderer.render(painter, rect);
        painter->restore();
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return scaledPixmap(size, mode, state, 1.0);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override {
        // size is already in device pixels: drawn at that size, marked with the ratio.
        QPixmap pm(size);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        paint(&p, QRect(QPoint(), size), mode, state);
        p.end();
        pm.setDevicePixelRatio(scale);
        return pm;
    }
    QIconEngine* clone() const override { return new SvgIconEngine(svg_, follow_); }
    QString key() const override { return QStringLiteral("QuillantSvg"); }

private:
    // On a dark desktop the drawing's colours turn light, read when painted so that a
    // desktop switched between light and dark repaints the bars right.
    QByteArray source() const {
        if (!follow_ || !qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ||
            !IsDarkPalette(QGuiApplication::palette()))
            return svg_;
        QByteArray dark = svg_;
        for (const Recolour& r : kDarkInks)
            dark.replace(r.light, r.dark);
        return dark;
    }

    QByteArray svg_;
    bool follow_;
};

QIcon ownIcon(const QString& name, bool followTheme) {
    static const bool registered = registerIcons();
    (void)registered;
    QFile f(QStringLiteral(":/icons/%1.svg").arg(name));
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QIcon(new SvgIconEngine(f.readAll(), followTheme));
}

// The icon name of each button. The browser tests name particular browsers, which no theme
// draws: their own names find only the own drawings.
const std::map<QString, const char*>& buttonIcons() {
    static const std::map<QString, const char*> m = {
        {"NewBtn", "document-new"},
        {"OpenBtn", "document-open"},
        {"SaveBtn", "document-save"},
        {"CutButton", "edit-cut"},
        {"CopyButton", "edit-copy"},
        {"PasteButton", "edit-paste"},
        {"UndoButton", "edit-undo"},
        {"DocPropButton", "document-properties"},
        {"SpeedButton11", "insert-link"},
        {"ImageButton", "insert-image"},
        {"PrefButton", "preferences-system"},
        {"NSTestButton", "test-netscape"},
        {"IETestButton", "test-explorer"},
        {"TableButton", "insert-table"},
        {"FormButton", "insert-form"},
        {"FrameButton", "insert-frameset"},
        {"ImageMapButton", "insert-image-map"},
        {"SpellButton", "tools-check-spelling"},
        {"BoldButton", "format-text-bold"},
        {"ItalicButton", "format-text-italic"},
        {"ParagraphButton", "insert-paragraph"},
        {"HRButton", "insert-horizontal-rule"},
        {"LineBreakButton", "insert-line-break"},
        {"FontButton", "format-font"},
        {"LeftJustifyButton", "format-justify-left"},
        {"CenterButton", "format-justify-center"},
        {"RightJustifyButton", "format-justify-right"},
        {"SpeedButton13", "format-list-unordered"},
        {"SpeedButton14", "format-list-ordered"},
        {"DLButton", "format-list-definition"},
        {"MultiColButton", "format-columns"},
        {"HeadingButton", "format-heading"},
    };
    return m;
}

} // namespace

QIcon ToolIcon(const QString& iconName) {
    const QIcon own = ownIcon(iconName, true);
    if (QIcon::hasThemeIcon(iconName)) return QIcon::fromTheme(iconName, own);
    return own;
}

QIcon ToolGlyph(const QString& buttonName) {
    const auto it = buttonIcons().find(buttonName);
    return it == buttonIcons().end() ? QIcon() : ToolIcon(QString::fromLatin1(it->second));
}

QIcon ProgramIcon() {
    // Bitmaps of every size a window manager asks for (X11 passes the window's icon as a list
    // of bitmaps): a dock shows a sharp icon, not a blown-up small one.
    const QIcon drawing = ownIcon(QStringLiteral("quillant32"), false);
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64, 128, 256})
        icon.addPixmap(drawing.pixmap(QSize(size, size)));
    return icon;
}
