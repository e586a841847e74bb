#include "app/TextPrinting.h"

#include "editor/Cp1252.h"
#include "editor/QedExceptions.h"
#include "editor/TextFile.h"
#include "editor/Wrap.h"

#include <QFile>
#include <QFontMetrics>
#include <QPainter>
#include <QPrinter>

void PrintTextFile(QPrinter& printer, const QString& fileName) {
    QFile in(fileName);
    if (!in.open(QIODevice::ReadOnly))
        throw qed::EInOutError("Cannot open \"" + fileName.toStdString() +
                                   "\": " + in.errorString().toStdString(),
                               EIO);
    const QByteArray bytes = in.readAll();
    QPainter painter;
    if (!painter.begin(&printer))
        throw qed::EInOutError("The printer could not start the job.", EIO);
    const QFontMetrics fm(painter.font(), &printer);
    const int lineHeight = fm.lineSpacing();
    const int pageHeight = printer.pageLayout().paintRectPixels(printer.resolution()).height();
    int y = 0;
    qed::ForEachLine(std::string_view(bytes.constData(), std::size_t(bytes.size())), false,
                     [&](const char* line, std::int32_t len) {
                         if (y + lineHeight > pageHeight && y > 0) {
                             printer.newPage();
                             y = 0;
                         }
                         const std::string shown = qed::ExpandTabs(line, len, 8);
                         QString text;
                         text.reserve(qsizetype(shown.size()));
                         for (char c : shown)
                             text += QChar(
                                 char16_t(qed::Cp1252ToUnicode(static_cast<unsigned char>(c))));
                         painter.drawText(0, y + fm.ascent(), text);
                         y += lineHeight;
                         return true;
                     });
    painter.end();
}
