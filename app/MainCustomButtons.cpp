// The main window's custom button bar: docked at the right edge, with its popup menu, and the
// action of its buttons.

#include "app/MainForm.h"

#include "app/CustomButtonBar.h"
#include "app/CustomButtonDialogs.h"
#include "app/MenuEditor.h"
#include "document/ChildWin.h"

#include <QDockWidget>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>

void TMainForm::createCustomButtonBar(bool visible) {
    auto* dock = new QDockWidget(this);
    dock->setObjectName(QStringLiteral("CustomButtonDock"));
    dock->setFeatures(QDockWidget::NoDockWidgetFeatures);
    dock->setTitleBarWidget(new QWidget(dock));
    // Fifty buttons are taller than most screens: the bar scrolls.
    auto* scroll = new QScrollArea(dock);
    scroll->setFrameShape(QFrame::NoFrame);
    // A click on a button leaves the focus, and so the keys, in the document.
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    customBar_ = new TCustomButtonBar;
    scroll->setWidgetResizable(true); // the bar fills the dock: a right click anywhere on it
    scroll->setWidget(customBar_);
    scroll->setFixedWidth(customBar_->width() + scroll->verticalScrollBar()->sizeHint().width());
    dock->setWidget(scroll);
    addDockWidget(Qt::RightDockWidgetArea, dock);
    customDock_ = dock;

    customPopup_ = new QMenu(this);
    customPopup_->setObjectName(QStringLiteral("CustomButtonPopupMenu"));
    QAction* newButton = customPopup_->addAction(QStringLiteral("New Button"));
    newButton->setObjectName(QStringLiteral("NewButton1"));
    // Written at once: a button nobody edits yet would otherwise be gone at the next start.
    connect(newButton, &QAction::triggered, this, [this] {
        if (customBar_->NewButton(QString())) customBar_->SaveButtons();
    });
    QAction* modify = customPopup_->addAction(QStringLiteral("Modify..."));
    modify->setObjectName(QStringLiteral("Modify1"));
    connect(modify, &QAction::triggered, this, [this] { EditCustomButtons(*customBar_, this); });
    customBar_->PopupMenu = customPopup_;
    customBar_->OnButtonClick = [this](TCustButton* b) { CustomButtonClick(b); };

    customBar_->LoadButtons();
    dock->setVisible(visible);
}

void TMainForm::CustomButtonClick(TCustButton* sender) {
    TMDIChild* doc = ActiveDocument();
    if (!doc || !sender) return;
    if (sender->BeforeLen() > 0 && sender->AfterLen() > 0)
        doc->InsertTagPair(sender->BeforeText(), sender->AfterText());
    else if (sender->BeforeLen() > 0)
        doc->InsertMarkup(sender->BeforeText());
    // Even a button that inserts nothing is what Repeat Last Markup clicks next.
    SetLastMarkupControl(sender);
}

bool TMainForm::RunMenuEditor(TMDIChild& doc) {
    return EditMenu(*this, doc);
}
