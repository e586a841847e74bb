#pragma once
// The form designer: a palette of form controls, a grey surface to place, move and resize
// them on, their property dialogs, and the form's source in the order the controls stand.

#include "dialogs/FormModel.h"
#include "dialogs/TablePreview.h"

#include <QDialog>
#include <vector>

class QButtonGroup;
class QComboBox;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QToolButton;
class TFDSurface;

class TFormDesigner : public QDialog {
    Q_OBJECT
public:
    explicit TFormDesigner(QWidget* parent = nullptr, TCentreDialog centre = {},
                           TFDNameCounters& counters = ProgramNameCounters());
    ~TFormDesigner() override;

    QLineEdit* ActionEdit;
    QComboBox* MethodCombo;
    QComboBox* EncTypeCombo;
    QToolButton* EditButton;
    QToolButton* CheckBoxButton;
    QToolButton* RadioButtonButton;
    QToolButton* MemoButton;
    QToolButton* PasswordButton;
    QToolButton* SubmitButton;
    QToolButton* ResetButton;
    QToolButton* SelectButton;
    QToolButton* ParagraphButton;
    QToolButton* DummyButton;
    QScrollArea* CreationArea;
    QPushButton* OKButton;
    QPushButton* CancelButton;
    QPushButton* HelpButton;
    QPushButton* SourceButton;
    QPushButton* ClearAllButton;
    QPushButton* PreviewButton;

    // The generated source, read by the caller after OK.
    QStringList Source;
    const TFormModel& Model() const { return model_; }
    // The design surface inside the scrolling box, and the widget of each placed control.
    QWidget* Surface() const;
    QWidget* ControlWidget(int index) const { return widgets_.at(std::size_t(index)); }
    int Selected() const { return selected_; }

    // Handlers, public so that tests can drive them as the controls do.
    void CreationAreaMouseDown(QPoint at);
    void ClearButtonClick();
    void SourceButtonClick();
    void OkButtonClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class TFDSurface;
    QToolButton* toolButton(const char* name, const QString& caption, TFDKind kind);
    QWidget* makeWidget(int index);
    int indexOf(QObject* watched) const;
    void setGeometryOf(int index, const QRect& r);
    void select(int index);
    void properties(int index);
    void fitSurface();
    void generate();

    TFormModel model_;
    std::vector<QWidget*> widgets_;
    TFDSurface* surface_;
    QButtonGroup* tools_;
    TCentreDialog centre_;
    TFDNameCounters& counters_;
    int selected_ = -1;
    struct Drag {
        int index = -1;
        TFDDrag what = TFDDrag::None;
        QRect start;
        QPoint grab;
    } drag_;
};
