/*
 * Declares the Qt printing service: printer choice with a PDF file fallback, and page setup.
 */
#pragma once

#include "platform/Printing.h"

namespace platform {

class QtPrinting : public Printing {
public:
    bool choosePrinter(QPrinter& printer, const QString& documentName) override;
    void printerSetup(QPrinter& printer) override;
};

} // namespace platform
