// The main window's two character palettes: building and placing them, showing them at start,
// their buttons' action, and their places kept at shutdown.

#include "app/CharacterPalettes.h"
#include "app/FloatingForm.h"
#include "app/MainForm.h"
#include "app/ProgramOptions.h"
#include "app/SetupManager.h"
#include "document/ChildWin.h"
#include "platform/SystemInfo.h"

#include <QAbstractButton>
#include <QMdiArea>
#include <QMdiSubWindow>

void TMainForm::CreateCharacterPalettes() {
    // The window's bounds as the settings give them; a window that starts maximised has none,
    // and its first bounds serve.
    const QRect main = SetupManager->Maximize()
                           ? geometry()
                           : QRect(SetupManager->WindowLeft(), SetupManager->WindowTop(),
                                   SetupManager->WindowWidth(), SetupManager->WindowHeight());
    auto click = [this](QAbstractButton* b) { SpeedButtonClick(b); };
    extendedPalette_ =
        CreateCharacterPalette(this, QStringLiteral("ExtendedPalette"),
                               QStringLiteral("Extended Characters"), 192, 255, click);
    specialPalette_ = CreateCharacterPalette(this, QStringLiteral("SpecialPalette"),
                                             QStringLiteral("Special Characters"), 160, 191, click);
    const QList<QRect> screens = platform::systemInfo().screenAreas();
    const int left = main.left() + main.width() - extendedPalette_->width() - 4;
    extendedPalette_->move(PalettePlace(
        QPoint(SetupManager->ExtendedLeft(), SetupManager->ExtendedTop()), extendedPalette_->size(),
        QPoint(left, main.top() + kExtendedPaletteOffset), screens));
    specialPalette_->move(PalettePlace(
        QPoint(SetupManager->SpecialLeft(), SetupManager->SpecialTop()), specialPalette_->size(),
        QPoint(left, extendedPalette_->y() + extendedPalette_->height() + 4), screens));
}

void TMainForm::showPalettesAtStart() {
    // A palette belongs over its main window: it shows once the window does.
    extendedPalette_->setVisible(Action("ExtendedToolBar1")->isChecked());
    specialPalette_->setVisible(Action("SpecialToolBar1")->isChecked());
    palettesOut_ = true;
}

void TMainForm::SpeedButtonClick(QAbstractButton* sender) {
    if (!sender || sender->text().isEmpty()) return;
    // A click on a palette may leave no document window active: the one the user was working
    // in is still the current one.
    TMDIChild* doc = ActiveDocument();
    if (!doc)
        if (QMdiSubWindow* sub = mdiArea_->currentSubWindow())
            doc = qobject_cast<TMDIChild*>(sub->widget());
    if (!doc) return;
    const char32_t code = sender->text().toUcs4().front();
    doc->InsertMarkup(PaletteText(code, UseActualCharacters));
    SetLastMarkupControl(sender);
}

void TMainForm::writePalettePositions() {
    // Where the window system alone places windows, the palettes' places are not known: the
    // stored ones stay for a desktop where they are.
    if (platform::systemInfo().programPlacesWindows()) {
        SetupManager->SetExtendedTop(extendedPalette_->y());
        SetupManager->SetExtendedLeft(extendedPalette_->x());
        SetupManager->SetSpecialTop(specialPalette_->y());
        SetupManager->SetSpecialLeft(specialPalette_->x());
    }
    extendedPalette_->hide();
    specialPalette_->hide();
}
