// Tools > HTML Page Builder: the wizard writes a page; it opens in a window of its own.

#include "app/FileNames.h"
#include "app/MainForm.h"
#include "dialogs/PageWizDlg.h"
#include "document/ChildWin.h"
#include "platform/ModalDialogs.h"

void TMainForm::HTMLPageBuilder1Click() {
    const TMDIChild* doc = ActiveDocument();
    // A new page, so in the encoding new documents take.
    TPageWizDlg wizard(DefaultEncodingSetting(), DialogFolder(doc ? doc->Caption() : QString()),
                       this);
    CenterOverMainWindow(&wizard);
    if (platform::dialogRunner().exec(wizard) != QDialog::Accepted) return;
    OpenDocument(wizard.SavedFileName, false);
}
