#pragma once
// The META texts of a page: keywords, description, author and owner.

#include <QDialog>

class QLineEdit;
class QPushButton;

class TDocInfoDlg : public QDialog {
    Q_OBJECT
public:
    explicit TDocInfoDlg(QWidget* parent = nullptr);

    QLineEdit* KeywordsEdit;
    QLineEdit* DescriptionEdit;
    QLineEdit* AuthorEdit;
    QLineEdit* OwnerEdit;
    QPushButton* OKButton;
    QPushButton* CancelButton;
    QPushButton* HelpButton;
};
