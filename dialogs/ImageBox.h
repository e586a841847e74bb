#pragma once
// The image dialog: composes an inline image tag live from its fields, or rebuilds a selected
// one, and keeps the composed tags in a history.

#include "dialogs/HistoryList.h"
#include "dialogs/TagAttributes.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

class TInsertImageBox : public QDialog {
    Q_OBJECT
public:
    // documentName: the file the tag goes into ("Untitled" for a new one); encoding: its
    // bytes, as the history keeps them.
    TInsertImageBox(const QString& documentName, qed::TQedEncoding encoding,
                    QWidget* parent = nullptr);

    QLineEdit* SrcEdit;
    QPushButton* BrowseButton;
    QCheckBox* IncludeLocalPathCheck;
    QLineEdit* AltEdit;
    QComboBox* UseMapCombo;
    QCheckBox* IsMapCheck;
    QLineEdit* WidthEdit;
    QLineEdit* HeightEdit;
    QLineEdit* VSpaceEdit;
    QLineEdit* HSpaceEdit;
    QLineEdit* BorderEdit;
    QComboBox* AlignCombo;
    QComboBox* TagCombo;
    QPushButton* OKButton;
    QPushButton* CancelButton;
    QPushButton* HelpButton;

    // The client-side map names the document offers.
    void SetMapNames(const QStringList& names);
    // Fills the fields from a selected image tag and recomposes; attributes the fields do not
    // hold are kept for the rebuilt tag.
    void SetSelectedTag(const QString& tag);
    // The tag that goes into the document.
    QString TagText() const;

    void UpdateURL();
    void SrcEditChange();
    void IsMapCheckClick();
    void BrowseButtonClick();
    // Stores the tag in the history, then closes with OK; a history that cannot be written is
    // reported and the tag is inserted all the same.
    void OkButtonClick();

private:
    QString documentName_;
    QString documentFolder_;
    qed::TQedEncoding encoding_;
    THistory images_;
    std::vector<TTagAttribute> kept_;
    bool selfClosing_ = false;
    bool readingTag_ = false;
};
