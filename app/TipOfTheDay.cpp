/*
 * Holds the fixed list of tips, a light bulb drawn in code, and the dialog that shows them. The
 * dialog keeps its place in the list in the store under Tips / NextTip. Each call to ShowNextTip,
 * including the one the constructor makes, reads that number, shows the tip and stores the next
 * number, wrapping to tip 1 past the end. The "Show tips at startup" box is read and written
 * through SetupManager when it exists, and through a store of its own otherwise.
 */
#include "app/TipOfTheDay.h"

#include "app/Settings.h"
#include "app/SetupManager.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <iterator>

QString TipResource(int n) {
    static const char* const tips[] = {
        "If you position the cursor anywhere in a tag and press Ctrl+J, the tag will be selected.",
        "If you select an IMG tag and then click on the Image button, you can edit the tag's "
        "attributes.",
        "You can hold down the Shift key when inserting the paragraph <P> and Heading <Hn> "
        "tags.",
    };
    // Any number outside 1..3 gives an empty string, for example 0, a negative value or 4.
    // ShowNextTip takes that as its cue to wrap around.
    if (n < 1 || n > int(std::size(tips))) return {};
    return QString::fromLatin1(tips[n - 1]);
}

QPixmap TipBulb(qreal devicePixelRatio) {
    // Drawn at the screen's own pixels, in the same 32 x 32 coordinates: sharp at any scale.
    QPixmap pm(QSize(32, 32) * devicePixelRatio);
    pm.setDevicePixelRatio(devicePixelRatio);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x80, 0x60, 0x00), 1.5));
    p.setBrush(QColor(0xFF, 0xE0, 0x40));
    p.drawEllipse(QRectF(7, 2, 18, 18));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xFF, 0xF8, 0xC0));
    p.drawEllipse(QRectF(11, 6, 6, 6));
    p.setBrush(QColor(0x90, 0x90, 0x90));
    p.setPen(QPen(QColor(0x50, 0x50, 0x50), 1));
    // Placing one-pixel lines on half-pixel coordinates centres them on a pixel row, so they stay
    // crisp with antialiasing on.
    p.drawRect(QRectF(11.5, 20.5, 9, 7));
    p.drawLine(QPointF(11.5, 23), QPointF(20.5, 23));
    p.drawLine(QPointF(11.5, 25.5), QPointF(20.5, 25.5));
    p.drawRect(QRectF(14, 28, 4, 2));
    return pm;
}

TTipOfTheDayDlg::TTipOfTheDayDlg(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("TipOfTheDayDlg"));
    setWindowTitle(QStringLiteral("Today's Tip"));
    auto* group = new QGroupBox(this);
    auto* image = new QLabel(group);
    image->setPixmap(TipBulb(devicePixelRatioF()));
    image->setFixedSize(32, 32);
    auto* heading = new QLabel(QStringLiteral("Did you know..."), group);
    QFont big = heading->font();
    big.setBold(true);
    big.setPointSizeF(big.pointSizeF() * 1.3);
    heading->setFont(big);
    TipText = new QPlainTextEdit(group);
    TipText->setObjectName(QStringLiteral("TipText"));
    TipText->setReadOnly(true);
    TipText->setFocusPolicy(Qt::NoFocus);
    TipText->setFixedSize(281, 121);
    CheckBox1 = new QCheckBox(QStringLiteral("Show tips at startup"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    OKButton = new QPushButton(QStringLiteral("&OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setDefault(true);
    NextTipButton = new QPushButton(QStringLiteral("&Next Tip"), this);
    NextTipButton->setObjectName(QStringLiteral("NextTipButton"));
    connect(OKButton, &QPushButton::clicked, this, &TTipOfTheDayDlg::OKButtonClick);
    connect(NextTipButton, &QPushButton::clicked, this, &TTipOfTheDayDlg::ShowNextTip);

    auto* inGroup = new QGridLayout(group);
    inGroup->addWidget(image, 0, 0, Qt::AlignTop);
    inGroup->addWidget(heading, 0, 1);
    inGroup->addWidget(TipText, 1, 1);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(OKButton);
    buttons->addWidget(NextTipButton);
    buttons->addStretch();
    auto* top = new QHBoxLayout;
    top->addWidget(group, 1);
    top->addLayout(buttons);
    auto* all = new QVBoxLayout(this);
    all->addLayout(top);
    all->addWidget(CheckBox1);
    // Only a title and a close button: no minimize, maximize or help buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    // The design size is kept unless the layout needs more room, for example with larger fonts.
    setFixedSize(QSize(408, 222).expandedTo(sizeHint()));
    OKButton->setFocus(); // Space or Enter closes at once

    // The constructor can run before the main window has made SetupManager or after it is gone; it
    // then reads the same key directly.
    CheckBox1->setChecked(
        SetupManager
            ? SetupManager->ShowTipsAtStartup()
            : TSettingsStore(SettingsKeyPath()).ReadBool("Settings", "ShowTipsAtStartup", true));
    // Every time the dialog opens, the stored position moves on by one.
    ShowNextTip();
}

void TTipOfTheDayDlg::ShowNextTip() {
    TSettingsStore store(SettingsKeyPath());
    int n = store.ReadInteger(QStringLiteral("Tips"), QStringLiteral("NextTip"), 1);
    QString text = TipResource(n);
    // With three tips and NextTip at 4, tip 1 is shown and 2 is stored.
    if (text.isEmpty()) {
        n = 1;
        text = TipResource(n);
    }
    TipText->setPlainText(text);
    // The stored number can point past the last tip; the next call wraps it.
    store.WriteInteger(QStringLiteral("Tips"), QStringLiteral("NextTip"), n + 1);
}

void TTipOfTheDayDlg::OKButtonClick() {
    // Only OK saves the check box. Closing from the title bar rejects the dialog and leaves the
    // stored value unchanged.
    if (SetupManager)
        SetupManager->SetShowTipsAtStartup(CheckBox1->isChecked());
    else
        TSettingsStore(SettingsKeyPath())
            .WriteBool(QStringLiteral("Settings"), QStringLiteral("ShowTipsAtStartup"),
                       CheckBox1->isChecked());
    accept();
}
