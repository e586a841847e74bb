#pragma once
// The Intelligent Tag Insert dialog: which lines to find and the tags to put on them.

#include "document/IntelliTag.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QRadioButton;

class TIntelliTagDlg : public QDialog {
    Q_OBJECT
public:
    explicit TIntelliTagDlg(QWidget* parent = nullptr);

    QRadioButton* StartingWith;
    QRadioButton* Containing;
    QRadioButton* EndingWith;
    QLineEdit* SearchFor;
    QRadioButton* StartOfLine;
    QRadioButton* EndOfLine;
    QRadioButton* Both;
    QLineEdit* FirstTag;
    QLineEdit* SecondTag;
    QCheckBox* CaseSensitive;
    QCheckBox* RequireConfirmation;

    // The fields as a rule over text in the given encoding.
    TIntelliTagRule Rule(qed::TQedEncoding encoding) const;
};
