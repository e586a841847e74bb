#pragma once
// The document properties dialog: title, META texts, background sound, background image and the
// five colours of the BODY element, read from the document's head and body start tag.

#include "dialogs/PageProperties.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

class TTBackgroundBox : public QDialog {
    Q_OBJECT
public:
    // documentName: the document's file, where the browse dialogs open; headText and bodyTag:
    // as found in the document (empty when it has none); frameset: the document holds a
    // FRAMESET, and the body part is disabled.
    TTBackgroundBox(const QString& documentName, const QString& headText, const QString& bodyTag,
                    bool frameset, QWidget* parent = nullptr);

    QLineEdit* TitleEdit;
    QLineEdit* ImagePathEdit;
    QPushButton* ImageBrowseButton;
    QCheckBox* WatermarkCheck;
    QLineEdit* SoundPathEdit;
    QPushButton* SoundBrowseButton;
    QSpinBox* LoopEdit;
    QCheckBox* LoopCheck;
    QPushButton* TextButton;
    QPushButton* LinkButton;
    QPushButton* VisitedButton;
    QPushButton* ActiveButton;
    QPushButton* BGButton;
    QPushButton* DefaultsButton;
    QWidget* PaintBox1;
    QPushButton* DocInfoButton;
    QPushButton* OKButton;
    QPushButton* CancelButton;
    QPushButton* HelpButton;

    const TBodyFields& Body() const { return body_; }
    // What OK composed: the new head's texts, kept items and the body tag.
    const TDocumentHead& Result() const { return result_; }

    void BrowseBtnClick();
    void SoundBrowseButtonClick();
    void ColorButtonClick(TBodyColor which);
    void DefaultsButtonClick();
    void DocInfoButtonClick();
    void LoopCheckClick();
    void OKButtonClick();

private:
    QString browse(const QString& filter);

    QString documentName_;
    QString bodyTag_;
    bool frameset_;
    TBodyFields body_;
    QLabel* loopLabel_;
    TDocumentHead result_;
};
