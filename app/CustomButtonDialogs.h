#pragma once
// "Custom Buttons": the list of the bar's buttons with Remove, New and Edit; and "Edit Custom
// Button": one button's caption and texts.

#include <QDialog>
#include <QPointer>

class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class TCustButton;
class TCustomButtonBar;

class TCustomButtonEditor : public QDialog {
    Q_OBJECT
public:
    explicit TCustomButtonEditor(QWidget* parent = nullptr);

    QLineEdit* CaptionEdit;
    QPlainTextEdit* Memo;  // the opening text, line breaks as LF
    QPlainTextEdit* Memo2; // the closing text
    QPushButton* OKButton;
    QPushButton* CancelButton;
    QPushButton* HelpButton;
};

class TCustomButtonRemoveDlg : public QDialog {
    Q_OBJECT
public:
    TCustomButtonRemoveDlg(TCustomButtonBar& bar, QWidget* parent = nullptr);

    QListWidget* ListBox1;
    QPushButton* CloseButton;
    QPushButton* RemoveButton;
    QPushButton* NewButton;
    QPushButton* EditButton;

    void RemoveButtonClick();
    void NewButtonClick();
    void EditButtonClick();

private:
    // Every named, shown button with a caption other than "-".
    void fillList();
    TCustButton* selected() const;

    TCustomButtonBar& bar_;
    QList<QPointer<TCustButton>> listed_; // one per list entry
};

// Options > Custom Buttons... and the bar's "Modify...": the dialog centred over the main
// window; when it closes, by Close or otherwise, changed buttons are saved.
void EditCustomButtons(TCustomButtonBar& bar, QWidget* parent);
