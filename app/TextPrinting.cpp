/*
 * Reads the whole file first, then lays it out line by line on the printer's pages.
 */
#include "app/TextPrinting.h"

#include "app/FileNames.h"

#include "editor/QedExceptions.h"
#include "editor/TextFile.h"
#include "editor/Wrap.h"
#include "editor/qt/QtText.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPrinter>

void PrintTextFile(QPrinter& printer, const QString& fileName, qed::TQedEncoding encoding) {
    const std::string bytes = ReadFileBytes(fileName);
    QPainter painter;
    if (!painter.begin(&printer))
        throw qed::EInOutError("The printer could not start the job.", EIO);
    // Metrics made for the printer device measure in printer pixels, the same units as pageHeight.
    const QFontMetrics fm(painter.font(), &printer);
    const int lineHeight = fm.lineSpacing();
    const int pageHeight = printer.pageLayout().paintRectPixels(printer.resolution()).height();
    int y = 0;
    qed::ForEachLine(bytes, false, [&](const char* line, std::int32_t len) {
        // The y > 0 test means a line taller than a page is printed on the current empty page
        // instead of starting new pages without end.
        if (y + lineHeight > pageHeight && y > 0) {
            printer.newPage();
            y = 0;
        }
        // Tabs are widened to stops every 8 columns before drawing, since drawText would not line
        // them up.
        const std::string shown = qed::ExpandTabs(line, len, 8, encoding);
        painter.drawText(0, y + fm.ascent(), qedqt::toQString(shown, encoding));
        y += lineHeight;
        return true;
    });
    painter.end();
}
