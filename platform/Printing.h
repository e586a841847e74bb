#pragma once
// Printing: the print dialog and the printer set-up dialog. With no printer set up on the
// machine, printing goes to a PDF file the user names.

#include <QString>

class QPrinter;

namespace platform {

class Printing {
public:
    virtual ~Printing() = default;
    // Lets the user choose where the job goes; false when cancelled. documentName suggests the
    // PDF file's name when there is no printer.
    virtual bool choosePrinter(QPrinter& printer, const QString& documentName) = 0;
    // The printer set-up dialog; its choices apply to the next print.
    virtual void printerSetup(QPrinter& printer) = 0;
};

Printing& printing();
// Installs p (not owned) and returns what was installed; nullptr restores the Qt one.
Printing* setPrinting(Printing* p);

} // namespace platform
