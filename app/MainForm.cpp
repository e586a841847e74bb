#include "app/MainForm.h"

#include "app/Version.h"

#include <QMdiArea>

TMainForm::TMainForm(QWidget* parent) : QMainWindow(parent), mdiArea_(new QMdiArea(this)) {
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(QString::fromLatin1(app::kMainTitle));
    mdiArea_->setObjectName(QStringLiteral("ClientArea"));
    setCentralWidget(mdiArea_);
    resize(900, 640);
}
