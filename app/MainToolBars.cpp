// The standard and formatting tool bars and the status bar of the main window.

#include "app/MainForm.h"

#include "app/Glyphs.h"
#include "app/PlainToolTip.h"

#include <QLabel>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>

QToolButton* TMainForm::addButton(QToolBar* bar, const char* name, const char* hint,
                                  const QIcon& icon) {
    auto* b = new QToolButton(bar);
    b->setObjectName(QString::fromLatin1(name));
    b->setToolTip(QString::fromLatin1(hint));
    ShowToolTipAsPlainText(b);
    b->setStatusTip(QString::fromLatin1(hint));
    // What a screen reader says for the button.
    b->setAccessibleName(QString::fromLatin1(hint));
    b->setIcon(icon);
    b->setAutoRaise(true);
    b->setFixedSize(28, 28);
    b->setIconSize(QSize(22, 22));
    b->setFocusPolicy(Qt::NoFocus);
    // A widget on a tool bar shows and hides through its action.
    QAction* slot = bar->addWidget(b);
    slot->setObjectName(b->objectName() + QStringLiteral("Slot"));
    buttonSlots_[b->objectName()] = slot;
    buttons_[b->objectName()] = b;
    return b;
}

void TMainForm::buildToolBars() {
    standardBar_ = addToolBar(QStringLiteral("Standard"));
    standardBar_->setObjectName(QStringLiteral("StandardFloat"));
    standardBar_->setMovable(false);
    standardBar_->setIconSize(QSize(22, 22));
    const std::pair<const char*, const char*> standard[] = {
        {"NewBtn", "New"},
        {"OpenBtn", "Open"},
        {"SaveBtn", "Save"},
        {nullptr, nullptr},
        {"CutButton", "Cut"},
        {"CopyButton", "Copy"},
        {"PasteButton", "Paste"},
        {"UndoButton", "Undo"},
        {nullptr, nullptr},
        {"DocPropButton", "Document Properties"},
        {"SpeedButton11", "Link to an URL"},
        {"ImageButton", "Inline Image"},
        {"PrefButton", "Preferences"},
        {nullptr, nullptr},
        {"NSTestButton", "Test with Netscape"},
        {"IETestButton", "Test with Internet Explorer"},
        {nullptr, nullptr},
        {"TableButton", "Table Designer"},
        {"FormButton", "Form Designer"},
        {"FrameButton", "New Frameset Document"},
        {"ImageMapButton", "Image Map Editor"},
        {"SpellButton", "Check Spelling"},
    };
    for (auto [name, hint] : standard) {
        if (!name)
            standardBar_->addSeparator();
        else
            addButton(standardBar_, name, hint, ToolGlyph(QString::fromLatin1(name)));
    }

    addToolBarBreak();
    formatBar_ = addToolBar(QStringLiteral("Formatting"));
    formatBar_->setObjectName(QStringLiteral("FormatFloater"));
    formatBar_->setMovable(false);
    formatBar_->setIconSize(QSize(22, 22));
    const std::pair<const char*, const char*> format[] = {
        {"BoldButton", "Bold"},
        {"ItalicButton", "Italic"},
        {nullptr, nullptr},
        {"ParagraphButton", "Paragraph (Hold down Shift key for <P> with options)"},
        {"HRButton", "Horizontal Rule (Hold down Shift key for <HR> with options)"},
        {"LineBreakButton", "Line break"},
        {"FontButton", "Font"},
        {nullptr, nullptr},
        {"LeftJustifyButton", "Left-justify the selected text"},
        {"CenterButton", "Center"},
        {"RightJustifyButton", "Right-justify the selected text"},
        {nullptr, nullptr},
        {"SpeedButton13", "Unordered List"},
        {"SpeedButton14", "Ordered List"},
        {"DLButton", "Definition List"},
        {"MultiColButton", "Multiple Columns"},
        {"HeadingButton", "Heading Styles"},
    };
    for (auto [name, hint] : format) {
        if (!name)
            formatBar_->addSeparator();
        else
            addButton(formatBar_, name, hint, ToolGlyph(QString::fromLatin1(name)));
    }
    // The buttons that carry a caption besides their glyph; the right-button menu offers them.
    Button("ItalicButton")->setText(QStringLiteral("i"));
    Button("ParagraphButton")->setText(QStringLiteral("\u00B6"));
    Button("HeadingButton")->setText(QStringLiteral("Hn"));
}

void TMainForm::buildStatusBar() {
    QStatusBar* bar = statusBar();
    bar->setFixedHeight(26);
    bar->setSizeGripEnabled(true);
    auto panel = [&](const char* name, int width) {
        auto* l = new QLabel(bar);
        l->setObjectName(QString::fromLatin1(name));
        // Hints name tags such as <HR>: shown as written, never as markup.
        l->setTextFormat(Qt::PlainText);
        l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        l->setContentsMargins(4, 0, 4, 0);
        if (width) l->setFixedWidth(width);
        panels_[l->objectName()] = l;
        return l;
    };
    // Wide enough for the longest text each shows, in the desktop's font (a larger font on a
    // scaled or themed desktop would cut "Unix File").
    auto fitting = [&](QLabel* l, std::initializer_list<const char*> texts) {
        int widest = 0;
        for (const char* t : texts)
            widest = std::max(widest, l->fontMetrics().horizontalAdvance(QString::fromLatin1(t)));
        const QMargins m = l->contentsMargins();
        l->setFixedWidth(std::max(64, widest + m.left() + m.right() + 2 * l->frameWidth() + 4));
        return l;
    };
    bar->addWidget(fitting(panel("ModifiedPanel", 0), {"Modified"}));
    bar->addWidget(fitting(panel("UnixPanel", 0), {"DOS File", "Unix File"}));
    bar->addWidget(panel("StatusLine", 0), 1);
    // The active document's encoding; a click offers to reopen or convert it.
    QLabel* encoding = fitting(panel("EncodingPanel", 0), {"Windows-1252", "UTF-8 BOM"});
    encoding->setAlignment(Qt::AlignCenter);
    encoding->setToolTip(QStringLiteral("The document's encoding: click to reopen or convert"));
    encoding->installEventFilter(this);
    bar->addPermanentWidget(encoding);
    QLabel* lineCol = panel("LineColPanel", 52);
    lineCol->setAlignment(Qt::AlignCenter);
    lineCol->setText(QStringLiteral("1:1"));
    bar->addPermanentWidget(lineCol);
}

namespace {

// The width a line:column panel needs to show text whole.
int lineColWidth(const QLabel& l, const QString& text) {
    const QMargins m = l.contentsMargins();
    return l.fontMetrics().horizontalAdvance(text) + m.left() + m.right() + 2 * l.frameWidth() + 4;
}

} // namespace

void TMainForm::FitLineColPanel(std::int32_t lineCount) {
    QLabel* l = Panel("LineColPanel");
    // The widest text the panel shows for this document: its last line, a column of up to
    // three digits; never narrower than it starts. A longer column widens it when shown.
    const QString widest =
        QString(QString::number(lineCount).size(), u'8') + QStringLiteral(":888");
    const int width = std::max(52, lineColWidth(*l, widest));
    if (l->width() != width) l->setFixedWidth(width);
}

void TMainForm::showLineCol(const QString& text) {
    QLabel* l = Panel("LineColPanel");
    l->setText(text);
    const int width = lineColWidth(*l, text);
    if (l->width() < width) l->setFixedWidth(width);
}
