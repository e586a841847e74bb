#pragma once
// The page the home page builder writes, composed from the builder's entries.

#include "editor/Encoding.h"

#include <QString>
#include <QStringList>
#include <array>

// Where the credit line at the foot of every built page points.
inline constexpr const char* kQuillantWebPage = "https://quillant32.example.org/";

struct THomePage {
    QString Title;
    QString SubHeading;
    bool HRAfterHeadings = true;
    bool CenterHeadings = false;
    QString ImageFileName;
    bool CenterImage = false;
    QStringList Paragraph; // one entry per line of text
    bool CenterParagraph = false;
    std::array<QString, 3> LinkText;
    std::array<QString, 3> LinkURL;
};

// The page's lines in order, the user's texts written as they stand (no escaping, no tag
// case): the links block only when the first link has a text, within it each link that has
// both a text and an address.
QStringList HomePageLines(const THomePage& page);
// The lines of a memo as a list reads them: a final line break starts no further line.
QStringList MemoLines(const QString& text);
// Writes the page's lines, each ended by CR LF, in encoding to the file name, never
// destroying an old file there before the new one is complete; raises qed::EInOutError when
// it cannot.
void WriteHomePage(const QString& name, const THomePage& page, qed::TQedEncoding encoding);
