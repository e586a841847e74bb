#pragma once
// The table designer: a grid of cells with a heading row and column, the table's border,
// padding, spacing and caption, and the source they make.

#include "dialogs/TableModel.h"
#include "dialogs/TablePreview.h"

#include <QDialog>
#include <QTableView>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class TTableGridModel;

// The grid: right-click (or the menu key) on a cell asks for its properties; dragging a row's
// or column's number moves it.
class TTableGrid : public QTableView {
    Q_OBJECT
public:
    explicit TTableGrid(QWidget* parent = nullptr);
    void CommitEditing();
signals:
    void CellPropertiesRequested(int col, int row);

protected:
    void mouseReleaseEvent(QMouseEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;
};

class TTableDlg : public QDialog {
    Q_OBJECT
public:
    explicit TTableDlg(QWidget* parent = nullptr, TCentreDialog centre = {});
    ~TTableDlg() override;

    QSpinBox* RowSpinEdit;
    QSpinBox* ColSpinEdit;
    QLineEdit* TableCaptionEdit;
    QComboBox* CaptionAlignCombo;
    QCheckBox* ColHeadingsCheck;
    QCheckBox* RowHeadingsCheck;
    QCheckBox* BorderCheckBox;
    QLineEdit* BorderWidthEdit;
    QLineEdit* CellPaddingEdit;
    QLineEdit* CellSpacingEdit;
    TTableGrid* Table1;
    QPushButton* SourceButton;
    QPushButton* OKButton;
    QPushButton* Button1; // Cancel
    QPushButton* HelpButton;
    QPushButton* PreviewButton;

    // The generated source, read by the caller after OK.
    QStringList Source;
    // The grid's contents and the cell properties.
    TTableModel& Model() { return model_; }

    // Handlers, public so that tests can drive them as the controls do.
    void Table1CellProperties(int col, int row);
    void MoveRow(int from, int to);
    void MoveCol(int from, int to);
    void PreviewBtnClick();
    void OkBtnClick();

private:
    void RowSpinEditChange();
    void ColSpinEditChange();
    void HeadingsChanged();
    void generate();
    void onSectionMoved(Qt::Orientation o, int logical, int oldVisual, int newVisual);

    TTableModel model_;
    TTableGridModel* gridModel_;
    TCentreDialog centre_;
};
