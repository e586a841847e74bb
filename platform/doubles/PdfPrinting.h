#pragma once
// Test double for printing: every print goes to the given PDF file, or is cancelled when the
// file name is empty. While it lives, it is the installed printing.

#include "platform/Printing.h"

#include <QPrinter>

namespace platform {

class PdfPrinting final : public Printing {
public:
    explicit PdfPrinting(QString pdfFile)
        : file_(std::move(pdfFile)), previous_(setPrinting(this)) {}
    ~PdfPrinting() override { setPrinting(previous_); }
    PdfPrinting(const PdfPrinting&) = delete;
    PdfPrinting& operator=(const PdfPrinting&) = delete;

    int asked = 0, setups = 0;

    bool choosePrinter(QPrinter& printer, const QString&) override {
        ++asked;
        if (file_.isEmpty()) return false;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file_);
        return true;
    }
    void printerSetup(QPrinter&) override { ++setups; }

private:
    QString file_;
    Printing* previous_;
};

} // namespace platform
