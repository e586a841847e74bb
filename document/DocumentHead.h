#pragma once
// Rewriting a document's head from the properties dialog, as a text in and a text out: the
// document's bytes with CR LF between its lines.

#include "dialogs/PageProperties.h"
#include "editor/Encoding.h"

#include <cstdint>
#include <string>

// Where the parts the dialog reads are; offsets into the text, ends exclusive.
struct TDocumentParts {
    bool Frameset = false; // the text holds "<FRAMESET"
    bool HasHead = false;  // "<HEAD" with a "/HEAD>" after it
    std::size_t HeadStart = 0, HeadEnd = 0;
    bool HasBody = false; // "<BODY" with a ">" after it (never for a frameset)
    std::size_t BodyStart = 0, BodyEnd = 0;
};
// Every search from the top, letters in any case.
TDocumentParts FindDocumentParts(const std::string& text);

struct TRewrittenDocument {
    std::string Text;
    // The paragraph for the caret: the one after the body start tag.
    std::int32_t CaretPara = 1;
};

// The head replaced by the dialog's head, the body start tag by its body tag, and the skeleton
// (DOCTYPE, HTML, BODY end tags) added where it is missing. The generated tags take the tag case;
// kept head items are written exactly as they were.
TRewrittenDocument RewriteDocumentHead(const std::string& text, const TDocumentHead& head,
                                       qed::TQedEncoding encoding, bool lowerCaseTags);
