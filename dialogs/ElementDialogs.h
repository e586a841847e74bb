#pragma once
// The element dialogs: a horizontal rule with options, a FONT or BASEFONT element, a marquee,
// a spacer and multiple columns. Each reads its fields into the plain values that
// ElementMarkup composes.

#include "dialogs/ElementMarkup.h"

#include <QDialog>
#include <QFontDatabase>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class TColorSample;

// Whether the font list draws a family's name in that family's own face: not for a font of
// symbols, whose letters are pictures, nor for one without Latin letters.
bool NameShownInOwnFace(const QList<QFontDatabase::WritingSystem>& systems);

class THRBox : public QDialog {
    Q_OBJECT
public:
    explicit THRBox(QWidget* parent = nullptr);
    QComboBox* AlignCombo;
    QComboBox* ClearCombo;
    QLineEdit* SizeEdit;
    QLineEdit* WidthEdit;
    QCheckBox* NoShadeCheck;
    QPushButton* OKButton;
    QPushButton* CancelButton;
    QPushButton* HelpButton;
    THRFields Fields() const;
};

class TFontDlg : public QDialog {
    Q_OBJECT
public:
    // tag: "FONT" or "BASEFONT".
    explicit TFontDlg(const QString& tag, QWidget* parent = nullptr);
    QLineEdit* SizeEdit;
    QCheckBox* AbsoluteCheck;
    QLineEdit* ColorEdit;
    QPushButton* ChooseButton;
    TColorSample* Shape1;
    QListWidget* FontList;
    QPushButton* OKButton;
    QPushButton* CancelButton;
    TFontFields Fields() const;
    void ChooseButtonClick();
    void AbsoluteCheckClick();

private:
    QString tag_;
};

class TMarqueeDlg : public QDialog {
    Q_OBJECT
public:
    explicit TMarqueeDlg(QWidget* parent = nullptr);
    QComboBox* AlignCombo;
    QComboBox* BehaviourCombo;
    QComboBox* DirectionCombo;
    QLineEdit* WidthEdit;
    QLineEdit* HeightEdit;
    QLineEdit* VSpaceEdit;
    QLineEdit* HSpaceEdit;
    QLineEdit* ScrollAmountEdit;
    QLineEdit* ScrollDelayEdit;
    QLineEdit* LoopEdit;
    QPushButton* ColorButton;
    TColorSample* Shape1;
    QPushButton* OKButton;
    QPushButton* CancelButton;
    QPushButton* HelpButton;
    TMarqueeFields Fields() const;
    void ColorButtonClick();

private:
    QString bgColor_; // as the colour chooser gave it; empty when none was chosen
};

class TSpacerDlg : public QDialog {
    Q_OBJECT
public:
    explicit TSpacerDlg(QWidget* parent = nullptr);
    QComboBox* TypeCombo;
    QComboBox* AlignCombo;
    QLineEdit* SizeEdit;
    QLineEdit* WidthEdit;
    QLineEdit* HeightEdit;
    QPushButton* OKButton;
    QPushButton* CancelButton;
    QPushButton* HelpButton;
    TSpacerFields Fields() const;
};

class TMultiColDlg : public QDialog {
    Q_OBJECT
public:
    explicit TMultiColDlg(QWidget* parent = nullptr);
    QLineEdit* ColsEdit;
    QLineEdit* WidthEdit;
    QLineEdit* GutterEdit;
    QPushButton* OKButton;
    QPushButton* CancelButton;
    QPushButton* HelpButton;
    TMultiColFields Fields() const;
};
