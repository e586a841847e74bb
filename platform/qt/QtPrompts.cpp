#include "platform/qt/QtPrompts.h"

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QDir>
#include <QFileDialog>
#include <QFontDialog>
#include <QFontInfo>
#include <QGroupBox>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

#include <algorithm>

namespace platform {

namespace {

QMessageBox::Icon iconFor(MsgKind kind) {
    switch (kind) {
    case MsgKind::Information:
        return QMessageBox::Information;
    case MsgKind::Warning:
        return QMessageBox::Warning;
    case MsgKind::Confirmation:
        return QMessageBox::Question;
    case MsgKind::Error:
        return QMessageBox::Critical;
    }
    return QMessageBox::NoIcon;
}

// A message box at least as wide as its title. The box sizes itself to its text whenever it
// is shown or laid out, and a short text would leave the title cut by the window frame.
class TitledMessageBox : public QMessageBox {
public:
    TitledMessageBox(Icon icon, const QString& caption, const QString& text, QWidget* parent)
        : QMessageBox(icon, caption, text, NoButton, parent) {}

protected:
    bool event(QEvent* e) override {
        const bool done = QMessageBox::event(e);
        if (e->type() == QEvent::Show || e->type() == QEvent::LayoutRequest) {
            const int wide = WidthForTitle(windowTitle());
            if (width() < wide) setFixedWidth(wide);
        }
        return done;
    }
};

} // namespace

int WidthForTitle(const QString& title) {
    QFont font = QApplication::font();
    font.setBold(true);
    return QFontMetrics(font).horizontalAdvance(title) + 120;
}

MsgResult QtPrompts::messageBox(const QString& caption, const QString& text, MsgKind kind,
                                MsgButtons buttons) {
    TitledMessageBox box(iconFor(kind), caption, shownMessageText(text),
                         QApplication::activeWindow());
    box.setTextFormat(Qt::PlainText);
    switch (buttons) {
    case MsgButtons::Ok:
        box.setStandardButtons(QMessageBox::Ok);
        break;
    case MsgButtons::YesNo:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        break;
    case MsgButtons::YesNoDefaultNo:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(QMessageBox::No);
        break;
    case MsgButtons::YesNoCancel:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        break;
    case MsgButtons::YesNoAll:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::YesToAll);
        box.button(QMessageBox::YesToAll)->setText(QObject::tr("&All"));
        break;
    }
    switch (box.exec()) {
    case QMessageBox::Yes:
        return MsgResult::Yes;
    case QMessageBox::No:
        return MsgResult::No;
    case QMessageBox::YesToAll:
        return MsgResult::All;
    case QMessageBox::Ok:
        return MsgResult::Ok;
    default:
        // Closing the box with Escape or its close box: the safest answer of its set.
        return buttons == MsgButtons::Ok            ? MsgResult::Ok
               : buttons == MsgButtons::YesNoCancel ? MsgResult::Cancel
                                                    : MsgResult::No;
    }
}

std::optional<QString> QtPrompts::inputBox(const QString& caption, const QString& prompt,
                                           const QString& initial) {
    QInputDialog dialog(QApplication::activeWindow());
    dialog.setWindowTitle(caption);
    dialog.setLabelText(prompt);
    dialog.setTextValue(initial);
    // The dialog is as wide as its field, which is made wide enough for the title.
    if (auto* field = dialog.findChild<QLineEdit*>())
        field->setMinimumWidth(WidthForTitle(caption) - 16);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.textValue();
}

std::optional<QColor> QtPrompts::chooseColor(QList<QColor>& customColors) {
    for (int i = 0; i < QColorDialog::customCount() && i < customColors.size(); ++i)
        QColorDialog::setCustomColor(i, customColors[i]);
    const QColor chosen = QColorDialog::getColor(Qt::black, QApplication::activeWindow());
    for (int i = 0; i < QColorDialog::customCount() && i < customColors.size(); ++i)
        customColors[i] = QColorDialog::customColor(i);
    if (!chosen.isValid()) return std::nullopt;
    return chosen;
}

std::optional<QString> QtPrompts::fileName(bool save, const QString& title, const QString& filter,
                                           const QString& initialName, const QString& folder) {
    QFileDialog dialog(QApplication::activeWindow(), title);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::AnyFile); // a missing file is reported by the caller
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    // The filter names already say their patterns ("HTML files (*.htm,*.html)").
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setNameFilter(dialogFilter(filter));
    dialog.setDirectory(folder.isEmpty() ? QDir::homePath() : folder);
    dialog.selectFile(initialName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().first();
}

std::optional<QString> QtPrompts::openFileName(const QString& title, const QString& filter,
                                               const QString& initialName, const QString& folder) {
    return fileName(false, title, filter, initialName, folder);
}

std::optional<QString> QtPrompts::saveFileName(const QString& title, const QString& filter,
                                               const QString& initialName, const QString& folder) {
    return fileName(true, title, filter, initialName, folder);
}

std::optional<QString> QtPrompts::chooseFolder(const QString& title, const QString& folder) {
    const QString chosen = QFileDialog::getExistingDirectory(
        QApplication::activeWindow(), title, folder.isEmpty() ? QDir::homePath() : folder,
        QFileDialog::ShowDirsOnly);
    if (chosen.isEmpty()) return std::nullopt;
    return chosen;
}

std::optional<QFont> QtPrompts::chooseFixedFont(const QFont& initial) {
    // Qt's own dialog: the desktop's may not keep to fixed-pitch faces.
    QFontDialog dialog(QApplication::activeWindow());
    dialog.setOptions(QFontDialog::MonospacedFonts | QFontDialog::DontUseNativeDialog);
    // Preset after the options, which narrow the list, and by the family a name such as
    // "Courier New" resolves to, which is the one the list shows.
    QFont preset = initial;
    preset.setFamily(QFontInfo(initial).family());
    dialog.setCurrentFont(preset);
    // No effects: the editor draws in its own colours, without underline or strike-out.
    // The sample shares their row, whose height they gave: it keeps that height.
    const QList<QGroupBox*> groups = dialog.findChildren<QGroupBox*>();
    int effectsHeight = 0;
    for (QGroupBox* group : groups)
        if (!group->findChildren<QCheckBox*>().isEmpty()) {
            effectsHeight = std::max(effectsHeight, group->sizeHint().height());
            group->hide();
        }
    for (QGroupBox* group : groups)
        if (!group->isHidden()) group->setMinimumHeight(effectsHeight);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    QFont chosen = dialog.selectedFont();
    chosen.setUnderline(false);
    chosen.setStrikeOut(false);
    return chosen;
}

} // namespace platform
