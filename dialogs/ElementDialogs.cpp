/*
 * Builds the element dialogs: horizontal rule, FONT or BASEFONT, marquee, spacer and multiple
 * columns. Each constructor creates its named public controls, lays them out and hands them to
 * FinishDialog, keeping the buttons it returns. Each Fields() copies the current control texts
 * into a plain fields struct, which ElementMarkup composes into a tag. The font dialog lists the
 * installed families, sorted and drawn by FontNameDelegate. The font and marquee dialogs fill a
 * colour sample through chooseInto.
 */
#include "dialogs/ElementDialogs.h"

#include "app/HtmlColors.h"
#include "dialogs/DialogParts.h"
#include "dialogs/ElementDialogParts.h"
#include "platform/FontFamilies.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include <algorithm>

namespace {

QColor shown(qed::TQedColor c) {
    // This builds an opaque QColor from the three channels only.
    return QColor(qed::RedOf(c), qed::GreenOf(c), qed::BlueOf(c));
}

// Asks for a colour; the text is the chooser's (empty on cancel) and the sample shows it.
QString chooseInto(TColorSample* sample) {
    qed::TQedColor color = qed::clBlack;
    QString text;
    // When ChooseColor returns false, the sample gets an invalid colour, which TColorSample shows
    // as the dialog's background.
    sample->SetColor(ChooseColor(color, text) ? shown(color) : QColor());
    return text;
}

// Each font name drawn in its own font. Only the rows in view are painted, so a long list of
// installed fonts costs nothing until it is scrolled.
class FontNameDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        // The style draws the row's background, selection and focus from a copy whose text has
        // been cleared. The name is then drawn by hand in its own font.
        QStyleOptionViewItem o(option);
        initStyleOption(&o, index);
        const QString name = o.text;
        o.text.clear();
        const QWidget* w = o.widget;
        (w ? w->style() : QApplication::style())
            ->drawControl(QStyle::CE_ItemViewItem, &o, painter, w);
        // Symbol families and families without Latin letters keep the list's own font.
        QFont font = option.font;
        if (NameShownInOwnFace(QFontDatabase::writingSystems(name))) {
            font = QFont(name);
            // Only the face changes; the row's point size is kept, so every row stays the same
            // height, as setUniformItemSizes expects.
            font.setPointSizeF(option.font.pointSizeF());
        }
        painter->save();
        painter->setFont(font);
        painter->setPen(o.palette.color(o.state & QStyle::State_Selected ? QPalette::HighlightedText
                                                                         : QPalette::Text));
        // The name is drawn 2 pixels in from the left edge and centred vertically.
        painter->drawText(o.rect.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, name);
        painter->restore();
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize s = QStyledItemDelegate::sizeHint(option, index);
        // The row height is one and a half lines of the list font; for example, a 16-pixel line
        // gives 24-pixel rows.
        s.setHeight(option.fontMetrics.height() * 3 / 2);
        return s;
    }
};

QStringList sortedFamilies() {
    QStringList names = platform::fontFamilies().families();
    // Names are ordered ignoring case, and ties are broken case-sensitively. Names equal but for
    // case sit together in a fixed order, and exact duplicates end up side by side.
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        const int c = a.compare(b, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a < b;
    });
    // std::unique removes only neighbouring equal names, which the sort guarantees. For example,
    // {"b","A","a","A"} sorts to A, A, a, b and keeps A, a, b.
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

} // namespace

bool NameShownInOwnFace(const QList<QFontDatabase::WritingSystem>& systems) {
    // A family must have Latin letters and must not be a symbol font; either condition alone is
    // not enough.
    return systems.contains(QFontDatabase::Latin) && !systems.contains(QFontDatabase::Symbol);
}

// ---------------------------------------------------------------------------------------------

THRBox::THRBox(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("HRBox"));
    setWindowTitle(QStringLiteral("Horizontal Rule"));
    AlignCombo = EditableCombo(this, "AlignCombo", {"left", "center", "right"});
    // Unlike the other combos, which start blank, alignment starts on "left".
    AlignCombo->setCurrentIndex(0);
    ClearCombo = EditableCombo(this, "ClearCombo", {"left", "right", "all"});
    SizeEdit = NamedLineEdit(this, "SizeEdit");
    WidthEdit = NamedLineEdit(this, "WidthEdit");
    NoShadeCheck = NamedCheck(this, "NoShadeCheck", "NOSHADE");

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Alignment"), AlignCombo);
    form->addRow(QStringLiteral("Clear"), ClearCombo);
    form->addRow(QStringLiteral("Size"), SizeEdit);
    form->addRow(QStringLiteral("Width (abs. or %)"), WidthEdit);
    // The empty label puts the check box under the field column.
    form->addRow(QString(), NoShadeCheck);
    const TDialogButtons b = FinishDialog(this, form, "&Cancel", QStringLiteral("hr"));
    OKButton = b.OK;
    CancelButton = b.Cancel;
    HelpButton = b.Help;
}

THRFields THRBox::Fields() const {
    return {AlignCombo->currentText(), ClearCombo->currentText(), SizeEdit->text(),
            WidthEdit->text(), NoShadeCheck->isChecked()};
}

// ---------------------------------------------------------------------------------------------

TFontDlg::TFontDlg(const QString& tag, QWidget* parent) : QDialog(parent), tag_(tag) {
    // The tag is compared exactly, so only the upper-case "BASEFONT" gives the base-font title and
    // label.
    const bool base = tag == QLatin1String("BASEFONT");
    setObjectName(QStringLiteral("FontDlg"));
    setWindowTitle(base ? QStringLiteral("Base Font") : QStringLiteral("Font"));
    // The size box starts unchecked (not absolute), so the least size is the relative one, -7.
    SizeEdit = NumberEdit(this, "SizeEdit", FontSizeMinimum(false), 7);
    AbsoluteCheck = NamedCheck(this, "AbsoluteCheck", "Absolute Size");
    ColorEdit = NamedLineEdit(this, "ColorEdit");
    ChooseButton = NamedButton(this, "ChooseButton", "&Choose...");
    Shape1 = new TColorSample(this);
    FontList = new QListWidget(this);
    FontList->setObjectName(QStringLiteral("FontList"));
    // In MultiSelection, each click toggles a row without modifier keys. Fields() keeps at most
    // the first three chosen.
    FontList->setSelectionMode(QAbstractItemView::MultiSelection);
    FontList->setUniformItemSizes(true);
    FontList->setItemDelegate(new FontNameDelegate(FontList));
    FontList->addItems(sortedFamilies());
    FontList->setMinimumSize(220, 200);

    auto* sizeRow = new QHBoxLayout;
    auto* sizeLabel =
        new QLabel(base ? QStringLiteral("Enter size 1-7:") : QStringLiteral("Enter size:"), this);
    SizeEdit->setMaximumWidth(60);
    sizeRow->addWidget(sizeLabel);
    sizeRow->addWidget(SizeEdit);
    sizeRow->addWidget(AbsoluteCheck);
    sizeRow->addStretch();
    auto* colorGroup = new QGroupBox(QStringLiteral("Color"), this);
    auto* colorRow = new QHBoxLayout(colorGroup);
    colorRow->addWidget(ColorEdit);
    colorRow->addWidget(Shape1);
    colorRow->addWidget(ChooseButton);
    auto* faceGroup = new QGroupBox(QStringLiteral("Face (select up to three)"), this);
    auto* faceBox = new QVBoxLayout(faceGroup);
    faceBox->addWidget(FontList);
    auto* fields = new QVBoxLayout;
    fields->addLayout(sizeRow);
    fields->addWidget(colorGroup);
    fields->addWidget(faceGroup);
    // The caption has no mnemonic and there is no help topic, so b.Help is null and is not kept.
    const TDialogButtons b = FinishDialog(this, fields, "Cancel", QString());
    OKButton = b.OK;
    CancelButton = b.Cancel;
    connect(ChooseButton, &QPushButton::clicked, this, [this] { ChooseButtonClick(); });
    // toggled fires on every change, including one made in code, so the size limits always follow
    // the check box.
    connect(AbsoluteCheck, &QCheckBox::toggled, this, [this] { AbsoluteCheckClick(); });
}

void TFontDlg::ChooseButtonClick() {
    ColorEdit->setText(chooseInto(Shape1));
}

void TFontDlg::AbsoluteCheckClick() {
    const int min = FontSizeMinimum(AbsoluteCheck->isChecked());
    // NumberEdit made this QIntValidator a child of the edit, and it is the only validator found
    // here.
    SizeEdit->findChild<QIntValidator*>()->setBottom(min);
    // A size below the new least one shows as what will be written.
    if (!SizeEdit->text().isEmpty()) SizeEdit->setText(SpinText(SizeEdit->text(), min, 7));
}

TFontFields TFontDlg::Fields() const {
    QStringList chosen;
    // Rows are taken in list order, which is the sorted order and not the click order, so FaceText
    // keeps the first three alphabetically.
    for (int row = 0; row < FontList->count(); ++row)
        if (FontList->item(row)->isSelected()) chosen << FontList->item(row)->text();
    return {tag_, SizeEdit->text(), AbsoluteCheck->isChecked(), ColorEdit->text(),
            FaceText(chosen)};
}

// ---------------------------------------------------------------------------------------------

TMarqueeDlg::TMarqueeDlg(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("MarqueeDlg"));
    setWindowTitle(QStringLiteral("Marquee"));
    // ListCombo boxes cannot be typed in and start with nothing chosen, so an untouched box writes
    // no attribute.
    AlignCombo = ListCombo(this, "AlignCombo", {"top", "middle", "bottom"});
    BehaviourCombo = ListCombo(this, "BehaviourCombo", {"scroll", "slide", "alternate"});
    DirectionCombo = ListCombo(this, "DirectionCombo", {"Left", "Right"});
    WidthEdit = NamedLineEdit(this, "WidthEdit");
    HeightEdit = NamedLineEdit(this, "HeightEdit");
    VSpaceEdit = NamedLineEdit(this, "VSpaceEdit");
    HSpaceEdit = NamedLineEdit(this, "HSpaceEdit");
    // With no range given, any whole number is accepted; MarqueeStartTag still passes the text
    // through SpinText.
    ScrollAmountEdit = NumberEdit(this, "ScrollAmountEdit");
    ScrollDelayEdit = NumberEdit(this, "ScrollDelayEdit");
    LoopEdit = NumberEdit(this, "LoopEdit");
    ColorButton = NamedButton(this, "ColorButton", "Choose...");
    Shape1 = new TColorSample(this);

    auto* left = new QFormLayout;
    left->addRow(QStringLiteral("Align"), AlignCombo);
    left->addRow(QStringLiteral("Behaviour"), BehaviourCombo);
    left->addRow(QStringLiteral("Direction"), DirectionCombo);
    left->addRow(QStringLiteral("Scroll Amount"), ScrollAmountEdit);
    left->addRow(QStringLiteral("Scroll Delay"), ScrollDelayEdit);
    auto* right = new QFormLayout;
    right->addRow(QStringLiteral("Width"), WidthEdit);
    right->addRow(QStringLiteral("Height"), HeightEdit);
    right->addRow(QStringLiteral("VSPACE"), VSpaceEdit);
    right->addRow(QStringLiteral("HSPACE"), HSpaceEdit);
    right->addRow(QStringLiteral("Loop"), LoopEdit);
    auto* colorGroup = new QGroupBox(QStringLiteral("Background Color"), this);
    auto* colorRow = new QHBoxLayout(colorGroup);
    colorRow->addWidget(Shape1);
    colorRow->addWidget(ColorButton);
    colorRow->addStretch();
    auto* columns = new QHBoxLayout;
    columns->addLayout(left);
    columns->addLayout(right);
    auto* fields = new QVBoxLayout;
    fields->addLayout(columns);
    fields->addWidget(colorGroup);
    const TDialogButtons b = FinishDialog(this, fields, "&Cancel", QStringLiteral("marquee"));
    OKButton = b.OK;
    CancelButton = b.Cancel;
    HelpButton = b.Help;
    // Tab goes down the left column, then down the right one.
    QWidget* order[] = {AlignCombo,      BehaviourCombo, DirectionCombo, ScrollAmountEdit,
                        ScrollDelayEdit, WidthEdit,      HeightEdit,     VSpaceEdit,
                        HSpaceEdit,      LoopEdit,       ColorButton};
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
    connect(ColorButton, &QPushButton::clicked, this, [this] { ColorButtonClick(); });
}

void TMarqueeDlg::ColorButtonClick() {
    // A cancelled choice returns an empty text, which clears any earlier colour, so no BGCOLOR is
    // written; the sample goes back to the background.
    bgColor_ = chooseInto(Shape1);
}

TMarqueeFields TMarqueeDlg::Fields() const {
    // The order follows TMarqueeFields (Height before Width), not the layout.
    return {AlignCombo->currentText(),
            BehaviourCombo->currentText(),
            DirectionCombo->currentText(),
            ScrollAmountEdit->text(),
            ScrollDelayEdit->text(),
            LoopEdit->text(),
            HeightEdit->text(),
            WidthEdit->text(),
            VSpaceEdit->text(),
            HSpaceEdit->text(),
            bgColor_};
}

// ---------------------------------------------------------------------------------------------

TSpacerDlg::TSpacerDlg(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("SpacerDlg"));
    setWindowTitle(QStringLiteral("Spacer"));
    TypeCombo = ListCombo(this, "TypeCombo", {"horizontal", "vertical", "block"});
    AlignCombo = ListCombo(this, "AlignCombo",
                           {"left", "right", "top", "texttop", "middle", "absmiddle", "baseline",
                            "bottom", "absbottom"});
    SizeEdit = NumberEdit(this, "SizeEdit");
    WidthEdit = NumberEdit(this, "WidthEdit");
    HeightEdit = NumberEdit(this, "HeightEdit");
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Type"), TypeCombo);
    form->addRow(QStringLiteral("Align"), AlignCombo);
    form->addRow(QStringLiteral("Size"), SizeEdit);
    form->addRow(QStringLiteral("Width"), WidthEdit);
    form->addRow(QStringLiteral("Height"), HeightEdit);
    const TDialogButtons b = FinishDialog(this, form, "&Cancel", QStringLiteral("spacer"));
    OKButton = b.OK;
    CancelButton = b.Cancel;
    HelpButton = b.Help;
}

TSpacerFields TSpacerDlg::Fields() const {
    // The order is Type, Size, Align, as TSpacerFields declares it.
    return {TypeCombo->currentText(), SizeEdit->text(), AlignCombo->currentText(),
            WidthEdit->text(), HeightEdit->text()};
}

// ---------------------------------------------------------------------------------------------

TMultiColDlg::TMultiColDlg(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("MultiColDlg"));
    setWindowTitle(QStringLiteral("Multiple Columns"));
    ColsEdit = NumberEdit(this, "ColsEdit");
    WidthEdit = NumberEdit(this, "WidthEdit");
    GutterEdit = NumberEdit(this, "GutterEdit");
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Columns"), ColsEdit);
    form->addRow(QStringLiteral("Width"), WidthEdit);
    form->addRow(QStringLiteral("Gutter"), GutterEdit);
    const TDialogButtons b = FinishDialog(this, form, "&Cancel", QStringLiteral("multicol"));
    OKButton = b.OK;
    CancelButton = b.Cancel;
    HelpButton = b.Help;
}

TMultiColFields TMultiColDlg::Fields() const {
    // Gutter comes before Width, as TMultiColFields declares it.
    return {ColsEdit->text(), GutterEdit->text(), WidthEdit->text()};
}
