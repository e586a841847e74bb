/*
 * Asks the user for a printer through Qt's print dialog. On a machine without printers it asks
 * instead for a PDF file name through the installed prompts. Page setup uses Qt's page setup
 * dialog.
 */
#include "platform/qt/QtPrinting.h"

#include "platform/Prompts.h"

#include <QApplication>
#include <QFileInfo>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace platform {

bool QtPrinting::choosePrinter(QPrinter& printer, const QString& documentName) {
    if (!QPrinterInfo::availablePrinters().isEmpty()) {
        QPrintDialog dialog(&printer, QApplication::activeWindow());
        // Only whole-document printing is offered, because the selection and page range choices
        // are switched off.
        dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
        dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
        return dialog.exec() == QDialog::Accepted;
    }
    // No printer on this machine: the pages go to a PDF file.
    const QString suggested = QFileInfo(documentName).completeBaseName() + QStringLiteral(".pdf");
    const std::optional<QString> name = prompts().saveFileName(
        QStringLiteral("Print to PDF File"), QStringLiteral("PDF files (*.pdf)|*.pdf|"), suggested);
    if (!name) return false;
    // With PDF output set, the caller prints as it would to a printer, and the pages land in that
    // file.
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(*name);
    return true;
}

void QtPrinting::printerSetup(QPrinter& printer) {
    QPageSetupDialog dialog(&printer, QApplication::activeWindow());
    // The result is not needed: on acceptance the dialog applies its settings to printer itself.
    dialog.exec();
}

} // namespace platform
