#pragma once
// The container dialog: a paragraph, division or heading with options.

#include <QDialog>

class QCheckBox;
class QComboBox;

class TPBox : public QDialog {
    Q_OBJECT
public:
    TPBox(const QString& caption, const QString& tagName, QWidget* parent = nullptr);

    QComboBox* AlignCombo;
    QComboBox* ClearCombo;
    QComboBox* ClassCombo;
    QCheckBox* NoWrapCheck;
    QCheckBox* EndCheck;

    // The start tag the fields compose.
    QString StartTag() const;
    QString TagName() const { return tag_; }

private:
    QString tag_;
};
