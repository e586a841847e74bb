/*
 * Runs the table designer dialog: a row of table settings above an editable grid, from which table
 * source text is produced. TTableDlg owns a TTableModel. TTableGridModel presents it to the
 * TTableGrid view, turning the model's column, row order into Qt's row, column order.
 * TCellDelegate paints each cell from the model's heading flags and stored alignment. Spin boxes,
 * heading boxes, header drags and the cell property dialog each change model_ first, then call
 * Reset when the shape changes or Refresh when only contents or order change. generate commits any
 * open editor, copies the settings into model_ and stores TableSource's result in Source, for
 * preview or for the caller after OK.
 */
#include "dialogs/TableDlg.h"

#include "dialogs/CellProp.h"
#include "platform/Help.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

// The grid's view of the model: texts to show and edit, heading cells read-only.
class TTableGridModel : public QAbstractTableModel {
public:
    // Holds a reference, not a copy: edits go straight into the dialog's TTableModel.
    explicit TTableGridModel(TTableModel& m, QObject* parent)
        : QAbstractTableModel(parent), m_(m) {}
    int rowCount(const QModelIndex& p = {}) const override {
        // A valid parent would mean a child of a cell; the table is flat, so there are none.
        return p.isValid() ? 0 : m_.RowCount();
    }
    int columnCount(const QModelIndex& p = {}) const override {
        return p.isValid() ? 0 : m_.ColCount();
    }
    QVariant data(const QModelIndex& i, int role) const override {
        // Qt indexes by row then column; the model takes column then row.
        if (role == Qt::DisplayRole || role == Qt::EditRole) return m_.Text(i.column(), i.row());
        return {};
    }
    bool setData(const QModelIndex& i, const QVariant& v, int role) override {
        if (role != Qt::EditRole) return false;
        // Writes through to the model and reports only this one cell as changed.
        m_.SetText(i.column(), i.row(), v.toString());
        emit dataChanged(i, i);
        return true;
    }
    Qt::ItemFlags flags(const QModelIndex& i) const override {
        Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        // Heading cells take their text from the cell property dialog only.
        if (!m_.IsHeading(i.column(), i.row())) f |= Qt::ItemIsEditable;
        return f;
    }
    QVariant headerData(int section, Qt::Orientation, int role) const override {
        // Header numbers are the 0-based section index, the same numbers the cell property
        // dialog's title uses.
        if (role == Qt::DisplayRole) return section;
        if (role == Qt::ToolTipRole) return QStringLiteral("Drag to move");
        return {};
    }
    // The model has already changed when this runs; the empty reset makes views ask again for
    // counts and every cell, which a change of row or column count needs.
    void Reset() {
        beginResetModel();
        endResetModel();
    }
    // For changes that keep the row and column counts: every cell is reported as changed without
    // resetting the view.
    void Refresh() { emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1)); }
    const TTableModel& Model() const { return m_; }

private:
    TTableModel& m_;
};

namespace {

// Draws a cell: shaded and bold-centred for headings, placed by its alignment properties.
class TCellDelegate : public QStyledItemDelegate {
public:
    TCellDelegate(const TTableGridModel& m, QObject* parent) : QStyledItemDelegate(parent), m_(m) {}
    // Paints the whole cell itself rather than calling the base paint.
    void paint(QPainter* p, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const TTableModel& model = m_.Model();
        const int col = index.column(), row = index.row();
        const bool heading = model.IsHeading(col, row);
        const bool current = option.state & QStyle::State_HasFocus;
        const QPalette& pal = option.palette;
        const QRect r = option.rect;
        QColor fill = pal.color(QPalette::Base);
        // Precedence: a heading is shaded even when focused, the focused cell beats the selection,
        // and the selection is a translucent highlight.
        if (heading)
            fill = pal.color(QPalette::Mid);
        else if (current)
            fill = pal.color(QPalette::Button);
        else if (option.state & QStyle::State_Selected) {
            fill = pal.color(QPalette::Highlight);
            fill.setAlpha(60);
        }
        p->save();
        // Base is laid first so the 60-alpha selection colour blends over it and not over whatever
        // was painted there before.
        p->fillRect(r, pal.color(QPalette::Base));
        p->fillRect(r, fill);
        QFont font = option.font;
        font.setBold(heading);
        p->setFont(font);
        const QFontMetrics fm(font);
        const QString text = index.data().toString();
        const int w = fm.horizontalAdvance(text), h = fm.height();
        const int pad = 2;
        // Default placement: 2 pixels in from the left, centred vertically.
        int x = r.left() + pad;
        int y = r.top() + r.height() / 2 - h / 2;
        // Example: a 96-pixel-wide cell with 40-pixel text puts a heading's text at left + 48 - 20
        // = left + 28.
        if (heading) x = r.left() + r.width() / 2 - w / 2;
        // Alignment stored for the cell overrides the defaults; any value other than the ones
        // tested keeps them.
        if (const TCellInfo* info = model.Cells.GetCell(col, row)) {
            if (info->HAlign == u"left")
                x = r.left() + pad;
            else if (info->HAlign == u"center")
                x = r.left() + r.width() / 2 - w / 2;
            else if (info->HAlign == u"right")
                x = r.right() - pad - w;
            if (info->VAlign == u"top")
                y = r.top();
            else if (info->VAlign == u"center")
                y = r.top() + r.height() / 2 - h / 2;
            else if (info->VAlign == u"bottom")
                y = r.bottom() + 1 - h;
        }
        // Clipping keeps long text inside its own cell.
        p->setClipRect(r);
        p->setPen(pal.color(QPalette::Text));
        // y is the text's top, so the baseline is drawn ascent pixels below it.
        p->drawText(QPoint(x, y + fm.ascent()), text);
        // The focused cell also gets a 2-pixel highlight frame inset by one pixel.
        if (current) {
            p->setPen(QPen(pal.color(QPalette::Highlight), 2));
            p->drawRect(r.adjusted(1, 1, -1, -1));
        }
        p->restore();
    }

private:
    const TTableGridModel& m_;
};

} // namespace

TTableGrid::TTableGrid(QWidget* parent) : QTableView(parent) {}

void TTableGrid::CommitEditing() {
    // A cell still being typed in counts with what it shows.
    if (state() != EditingState) return;
    // Only an editor inside this grid's viewport is committed; focus anywhere else means no cell
    // editor of this grid is open.
    QWidget* editor = QApplication::focusWidget();
    if (!editor || !viewport()->isAncestorOf(editor)) return;
    // commitData passes the editor's text to the model through setData; closeEditor then ends the
    // editing state.
    commitData(editor);
    closeEditor(editor, QAbstractItemDelegate::NoHint);
}

void TTableGrid::mouseReleaseEvent(QMouseEvent* e) {
    QTableView::mouseReleaseEvent(e);
    // Only a right-button release over a cell asks for its properties; releases over empty space
    // are ignored.
    if (e->button() != Qt::RightButton) return;
    const QModelIndex i = indexAt(e->position().toPoint());
    if (i.isValid()) emit CellPropertiesRequested(i.column(), i.row());
}

void TTableGrid::contextMenuEvent(QContextMenuEvent* e) {
    // The mouse's right button is handled on release; the keyboard's menu key asks for the
    // current cell.
    if (e->reason() == QContextMenuEvent::Keyboard && currentIndex().isValid())
        emit CellPropertiesRequested(currentIndex().column(), currentIndex().row());
}

TTableDlg::TTableDlg(QWidget* parent, TCentreDialog centre)
    : QDialog(parent), centre_(std::move(centre)) {
    setObjectName(QStringLiteral("TableDlg"));
    setWindowTitle(QStringLiteral("Table Designer"));
    auto named = [](QWidget* w, const char* name) {
        w->setObjectName(QString::fromLatin1(name));
        return w;
    };

    // The spin boxes get the model's starting counts before their signals are connected, so
    // construction does not run the change handlers.
    RowSpinEdit = new QSpinBox(this);
    named(RowSpinEdit, "RowSpinEdit");
    RowSpinEdit->setRange(1, TTableModel::MaxRows);
    RowSpinEdit->setValue(model_.RowCount());
    ColSpinEdit = new QSpinBox(this);
    named(ColSpinEdit, "ColSpinEdit");
    ColSpinEdit->setRange(1, TTableModel::MaxCols);
    ColSpinEdit->setValue(model_.ColCount());
    TableCaptionEdit = new QLineEdit(this);
    named(TableCaptionEdit, "TableCaptionEdit");
    CaptionAlignCombo = new QComboBox(this);
    named(CaptionAlignCombo, "CaptionAlignCombo");
    CaptionAlignCombo->setEditable(true);
    // Editable, with nothing chosen at first: the empty edit text leaves the caption position
    // blank unless the user picks or types one.
    CaptionAlignCombo->addItems({"top", "bottom", ""});
    CaptionAlignCombo->setCurrentIndex(-1);
    CaptionAlignCombo->setEditText(QString());
    ColHeadingsCheck = new QCheckBox(QStringLiteral("Column Headings"), this);
    named(ColHeadingsCheck, "ColHeadingsCheck");
    ColHeadingsCheck->setChecked(true);
    RowHeadingsCheck = new QCheckBox(QStringLiteral("Row Headings"), this);
    named(RowHeadingsCheck, "RowHeadingsCheck");
    RowHeadingsCheck->setChecked(true);
    BorderCheckBox = new QCheckBox(QStringLiteral("Border Width"), this);
    named(BorderCheckBox, "BorderCheckBox");
    BorderCheckBox->setChecked(true);
    BorderWidthEdit = new QLineEdit(this);
    named(BorderWidthEdit, "BorderWidthEdit");
    CellPaddingEdit = new QLineEdit(this);
    named(CellPaddingEdit, "CellPaddingEdit");
    CellSpacingEdit = new QLineEdit(this);
    named(CellSpacingEdit, "CellSpacingEdit");
    for (QLineEdit* e : {BorderWidthEdit, CellPaddingEdit, CellSpacingEdit})
        e->setMaximumWidth(60);

    Table1 = new TTableGrid(this);
    named(Table1, "Table1");
    // The grid model and the delegate both work on model_; the grid model is a child of the
    // dialog, the delegate a child of the grid.
    gridModel_ = new TTableGridModel(model_, this);
    Table1->setModel(gridModel_);
    Table1->setItemDelegate(new TCellDelegate(*gridModel_, Table1));
    Table1->setFont(QFont(QStringLiteral("Arial"), 8));
    Table1->horizontalHeader()->setDefaultSectionSize(96);
    Table1->verticalHeader()->setDefaultSectionSize(36);
    Table1->verticalHeader()->setMinimumSectionSize(12);
    // Both headers can be dragged; onSectionMoved turns each drag into a move in the model.
    for (QHeaderView* h : {Table1->horizontalHeader(), Table1->verticalHeader()}) {
        h->setSectionsMovable(true);
        h->setSectionResizeMode(QHeaderView::Interactive);
        h->setHighlightSections(true);
    }
    // Typing, double-clicking, the platform edit key or clicking a selected cell opens an editor;
    // heading cells still refuse one through flags().
    Table1->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                            QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
    Table1->setSelectionMode(QAbstractItemView::ContiguousSelection);
    // Tab moves between cells instead of out of the grid.
    Table1->setTabKeyNavigation(true);
    Table1->setShowGrid(true);
    Table1->setMinimumSize(560, 240);
    connect(Table1, &TTableGrid::CellPropertiesRequested, this,
            [this](int col, int row) { Table1CellProperties(col, row); });
    connect(Table1->verticalHeader(), &QHeaderView::sectionMoved, this,
            [this](int l, int o, int n) { onSectionMoved(Qt::Vertical, l, o, n); });
    connect(Table1->horizontalHeader(), &QHeaderView::sectionMoved, this,
            [this](int l, int o, int n) { onSectionMoved(Qt::Horizontal, l, o, n); });
    auto* hint = new QLabel(QStringLiteral("Right-click on table headings to specify text"), this);
    named(hint, "HintLabel");

    SourceButton = new QPushButton(QStringLiteral("Source"), this);
    named(SourceButton, "SourceButton");
    OKButton = new QPushButton(QStringLiteral("&OK"), this);
    named(OKButton, "OKButton");
    OKButton->setDefault(true);
    Button1 = new QPushButton(QStringLiteral("&Cancel"), this);
    named(Button1, "Button1");
    HelpButton = new QPushButton(QStringLiteral("&Help"), this);
    named(HelpButton, "HelpButton");
    PreviewButton = new QPushButton(QStringLiteral("&Preview"), this);
    named(PreviewButton, "PreviewButton");
    PreviewButton->hide();

    connect(RowSpinEdit, &QSpinBox::valueChanged, this, [this] { RowSpinEditChange(); });
    connect(ColSpinEdit, &QSpinBox::valueChanged, this, [this] { ColSpinEditChange(); });
    connect(ColHeadingsCheck, &QCheckBox::toggled, this, [this] { HeadingsChanged(); });
    connect(RowHeadingsCheck, &QCheckBox::toggled, this, [this] { HeadingsChanged(); });
    // The Source button shows the generated source without closing the dialog.
    connect(SourceButton, &QPushButton::clicked, this, [this] { PreviewBtnClick(); });
    connect(OKButton, &QPushButton::clicked, this, [this] { OkBtnClick(); });
    // Cancel closes without calling generate, so Source keeps whatever it held before.
    connect(Button1, &QPushButton::clicked, this, &QDialog::reject);
    connect(HelpButton, &QPushButton::clicked, this, [] {
        platform::help().showTopic(QStringLiteral("quillant32"), QStringLiteral("table_designer"));
    });

    // Layout: the table's settings above the grid, the buttons on the right.
    auto* size = new QFormLayout;
    size->addRow(QStringLiteral("Rows"), RowSpinEdit);
    size->addRow(QStringLiteral("Columns"), ColSpinEdit);
    auto* caption = new QFormLayout;
    caption->addRow(QStringLiteral("Caption"), TableCaptionEdit);
    caption->addRow(QStringLiteral("Position"), CaptionAlignCombo);
    auto* headings = new QVBoxLayout;
    headings->addWidget(ColHeadingsCheck);
    headings->addWidget(RowHeadingsCheck);
    auto* spacing = new QGridLayout;
    spacing->addWidget(BorderCheckBox, 0, 0);
    spacing->addWidget(BorderWidthEdit, 0, 1);
    spacing->addWidget(new QLabel(QStringLiteral("Cell Padding"), this), 1, 0);
    spacing->addWidget(CellPaddingEdit, 1, 1);
    spacing->addWidget(new QLabel(QStringLiteral("Cell Spacing"), this), 2, 0);
    spacing->addWidget(CellSpacingEdit, 2, 1);
    auto* settings = new QHBoxLayout;
    settings->addLayout(size);
    settings->addSpacing(12);
    settings->addLayout(caption, 1);
    settings->addSpacing(12);
    settings->addLayout(headings);
    settings->addSpacing(12);
    settings->addLayout(spacing);
    auto* left = new QVBoxLayout;
    left->addLayout(settings);
    left->addWidget(Table1, 1);
    left->addWidget(hint);
    auto* buttons = new QVBoxLayout;
    for (QPushButton* b : {OKButton, Button1, SourceButton, HelpButton, PreviewButton})
        buttons->addWidget(b);
    buttons->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addLayout(buttons);
    resize(860, 460);
}

TTableDlg::~TTableDlg() = default;

void TTableDlg::RowSpinEditChange() {
    // A count the grid refuses changes nothing.
    if (model_.SetRowCount(RowSpinEdit->value())) gridModel_->Reset();
    // Column headings are offered only while the model has more than one row; the check uses the
    // model's count, the one actually in use.
    ColHeadingsCheck->setEnabled(model_.RowCount() != 1);
}

void TTableDlg::ColSpinEditChange() {
    if (model_.SetColCount(ColSpinEdit->value())) gridModel_->Reset();
    // Row headings likewise need more than one column.
    RowHeadingsCheck->setEnabled(model_.ColCount() != 1);
}

void TTableDlg::HeadingsChanged() {
    // Both flags are read on every toggle, whichever box changed, then the view is reset so
    // shading and editability follow the new headings.
    model_.ColHeadings = ColHeadingsCheck->isChecked();
    model_.RowHeadings = RowHeadingsCheck->isChecked();
    gridModel_->Reset();
}

void TTableDlg::onSectionMoved(Qt::Orientation o, int, int oldVisual, int newVisual) {
    // The header only shows the move; the model does it, and the header goes back to showing
    // the model's order as it is.
    QHeaderView* h = o == Qt::Vertical ? Table1->verticalHeader() : Table1->horizontalHeader();
    {
        // Blocked so that moving the section back does not emit sectionMoved again and re-enter
        // this handler.
        const QSignalBlocker block(h);
        // Visual and logical order stay identical, so visual positions double as model indices
        // below; e.g. dragging row 0 to visual 2 puts the header back and calls MoveRow(0, 2).
        h->moveSection(newVisual, oldVisual);
    }
    if (o == Qt::Vertical)
        MoveRow(oldVisual, newVisual);
    else
        MoveCol(oldVisual, newVisual);
}

void TTableDlg::MoveRow(int from, int to) {
    // Counts are unchanged, so a Refresh is enough; a move the model refuses changes nothing.
    if (model_.MoveRow(from, to)) gridModel_->Refresh();
}

void TTableDlg::MoveCol(int from, int to) {
    if (model_.MoveCol(from, to)) gridModel_->Refresh();
}

void TTableDlg::Table1CellProperties(int col, int row) {
    // Fields are filled only from stored cell info; a cell without it opens with the dialog's own
    // defaults.
    TCellProperty dialog(this);
    if (const TCellInfo* info = model_.Cells.GetCell(col, row)) {
        dialog.HAlignCombo->setEditText(info->HAlign);
        dialog.VAlignCombo->setEditText(info->VAlign);
        dialog.NoWrapCheck->setChecked(info->NoWrap);
    }
    dialog.TextEdit->setText(model_.Text(col, row));
    // Col and row in the title are 0-based, matching the grid's header numbers.
    dialog.setWindowTitle((model_.IsHeading(col, row)
                               ? QStringLiteral("Table Heading: Col %1, Row %2")
                               : QStringLiteral("Table Data: Col %1, Row %2"))
                              .arg(col)
                              .arg(row));
    // Cancelling leaves the cell's text and alignment untouched.
    if (RunDialog(dialog, centre_) != QDialog::Accepted) return;
    model_.SetText(col, row, dialog.TextEdit->text());
    // Store keeps whatever the combos show, typed text included.
    model_.Cells.Store(col, row, dialog.HAlignCombo->currentText(),
                       dialog.VAlignCombo->currentText(), dialog.NoWrapCheck->isChecked());
    gridModel_->Refresh();
}

void TTableDlg::generate() {
    // Must come first, or the text of a cell still being edited would be missing from the source.
    Table1->CommitEditing();
    model_.Caption = TableCaptionEdit->text();
    model_.CaptionAlign = CaptionAlignCombo->currentText();
    model_.Border = BorderCheckBox->isChecked();
    model_.BorderWidth = BorderWidthEdit->text();
    model_.CellPadding = CellPaddingEdit->text();
    model_.CellSpacing = CellSpacingEdit->text();
    // Source is rebuilt on every call, so it reflects the settings at the last preview or OK.
    Source = TableSource(model_);
}

void TTableDlg::PreviewBtnClick() {
    generate();
    ShowSource(QStringLiteral("Table Designer: Source"), Source, this, centre_);
}

void TTableDlg::OkBtnClick() {
    generate();
    // accept comes after generate, so a caller reading Source after Accepted gets the final table.
    accept();
}
