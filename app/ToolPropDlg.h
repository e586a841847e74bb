#pragma once
// "Tool Properties": one external tool's title, program, working folder and parameter.

#include "app/ToolsMenu.h"

#include <QDialog>

class QLineEdit;
class QRadioButton;

class TToolPropDlg : public QDialog {
    Q_OBJECT
public:
    explicit TToolPropDlg(const TToolItem& item = {}, QWidget* parent = nullptr);

    QLineEdit* TitleEdit;
    QLineEdit* ProgramEdit;
    QLineEdit* WorkDirEdit;
    QRadioButton* NoParamsRadio;
    QRadioButton* CurrentFileRadio;
    QRadioButton* CurrentFileURLRadio;

    // The fields as a tool; Param follows the radio buttons.
    TToolItem Item() const;
    void BrowseButtonClick();
};
