#include "document/DocumentHead.h"

#include "dialogs/TagAttributes.h"
#include "document/MarkupCore.h"
#include "editor/qt/QtText.h"

#include <algorithm>
#include <cctype>

namespace {

// The first place at or after from where needle (ASCII) stands in any letter case.
std::size_t findNoCase(const std::string& text, std::string_view needle, std::size_t from = 0) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c + 32) : c; };
    const auto it = std::search(text.begin() + std::ptrdiff_t(std::min(from, text.size())),
                                text.end(), needle.begin(), needle.end(),
                                [&](char a, char b) { return lower(a) == lower(b); });
    return it == text.end() ? std::string::npos : std::size_t(it - text.begin());
}

bool holds(const std::string& text, std::string_view needle) {
    return findNoCase(text, needle) != std::string::npos;
}

bool startsNoCase(const std::string& text, std::size_t at, std::string_view word) {
    return at <= text.size() && text.size() - at >= word.size() &&
           findNoCase(text.substr(at, word.size()), word) == 0;
}

// Just after the end tag of the head that starts at start, or npos when it has none. The end
// tag is looked for the way the head is read: never inside a comment, a quoted value or the
// text of the title, a script or a style, where the user's words may hold "</HEAD>". Should
// that find none (a broken head), the first "/HEAD>" ends it.
std::size_t headEndAfter(const std::string& text, std::size_t start) {
    const std::size_t first = findNoCase(text, "/HEAD>", start);
    if (first == std::string::npos) return first;
    for (std::size_t i = text.find('<', start + 1); i != std::string::npos;
         i = text.find('<', i)) {
        if (text.compare(i, 4, "<!--") == 0) {
            const std::size_t close = text.find("-->", i + 4);
            i = close == std::string::npos ? TagEndAt(text, i) : close + 3;
            continue;
        }
        if (startsNoCase(text, i + 1, "/HEAD>")) return i + 7;
        // The text of these elements runs to their end tag (a title without one, to the next
        // tag).
        std::string_view element;
        for (const std::string_view name : {"TITLE", "SCRIPT", "STYLE"}) {
            const std::size_t after = i + 1 + name.size();
            if (startsNoCase(text, i + 1, name) &&
                (after >= text.size() || !std::isalnum(static_cast<unsigned char>(text[after]))))
                element = name;
        }
        i = TagEndAt(text, i);
        if (!element.empty())
            if (const std::size_t close = findNoCase(text, "</" + std::string(element), i);
                close != std::string::npos)
                i = close;
    }
    return first + 6;
}

// The body tag with the tag case: its name and attribute names change, but never a value, quoted
// or not, since the values the user wrote are scripts, class names and styles.
QString bodyTagCase(const QString& tag, bool lowerCase) {
    if (!lowerCase || tag.isEmpty()) return tag;
    const TTagText parsed = ParseTag(tag);
    QString out = u'<' + parsed.Name.toLower();
    for (TTagAttribute a : parsed.Attributes) {
        a.Name = a.Name.toLower();
        out += WrittenAttribute(a);
    }
    return out + (parsed.SelfClosing ? QStringLiteral("/>") : QStringLiteral(">"));
}

} // namespace

TDocumentParts FindDocumentParts(const std::string& text) {
    TDocumentParts p;
    p.Frameset = holds(text, "<FRAMESET");
    if (const std::size_t start = findNoCase(text, "<HEAD"); start != std::string::npos)
        if (const std::size_t end = headEndAfter(text, start); end != std::string::npos) {
            p.HasHead = true;
            p.HeadStart = start;
            p.HeadEnd = end;
        }
    // The body follows the head: a "<BODY" inside the head is part of what the head keeps.
    if (!p.Frameset)
        if (const std::size_t start = findNoCase(text, "<BODY", p.HasHead ? p.HeadEnd : 0);
            start != std::string::npos)
            if (const std::size_t end = text.find('>', start); end != std::string::npos) {
                p.HasBody = true;
                p.BodyStart = start;
                p.BodyEnd = end + 1;
            }
    return p;
}

TRewrittenDocument RewriteDocumentHead(const std::string& text, const TDocumentHead& head,
                                       qed::TQedEncoding encoding, bool lowerCaseTags) {
    const std::string crLf = "\r\n";
    auto markup = [&](const QString& s) {
        return ApplyTagCase(qedqt::fromQString(s, encoding), lowerCaseTags);
    };
    auto bytes = [&](const QString& s) { return qedqt::fromQString(s, encoding); };
    // The user's values go in as typed; only the tags around them take the tag case.
    auto meta = [&](const char* name, const QString& content) {
        return markup(QStringLiteral("<META NAME=\"%1\" CONTENT=").arg(QLatin1String(name))) +
               bytes(QuotedValue(content)) + markup(QStringLiteral(">")) + crLf;
    };

    const TDocumentParts parts = FindDocumentParts(text);
    std::string newHead = markup(QStringLiteral("<HEAD>")) + crLf;
    newHead += markup(QStringLiteral("<TITLE>")) + bytes(head.Title) +
               markup(QStringLiteral("</TITLE>")) + crLf;
    newHead += meta("Generator", QStringLiteral("Quillant32 Version 2.0c"));
    const std::pair<const char*, const QString*> metas[] = {{"Keywords", &head.Keywords},
                                                            {"Description", &head.Description},
                                                            {"Author", &head.Author},
                                                            {"Owner", &head.Owner}};
    for (const auto& [name, value] : metas)
        if (!value->isEmpty()) newHead += meta(name, *value);
    if (!head.SoundTag.isEmpty()) newHead += markup(head.SoundTag) + crLf;
    for (const QString& item : head.Kept)
        newHead += bytes(item) + crLf;
    newHead += markup(QStringLiteral("</HEAD>"));
    if (!parts.HasHead) newHead += crLf;

    // A missing or unfinished head: the new one goes at the top, the old fragment stays.
    std::string out = text;
    const std::size_t headAt = parts.HasHead ? parts.HeadStart : 0;
    out.replace(headAt, parts.HasHead ? parts.HeadEnd - parts.HeadStart : 0, newHead);

    if (!parts.Frameset) {
        const TDocumentParts now = FindDocumentParts(out);
        const std::string bodyTag = bytes(bodyTagCase(head.BodyTag, lowerCaseTags));
        if (now.HasBody)
            out.replace(now.BodyStart, now.BodyEnd - now.BodyStart, bodyTag);
        else
            out.insert(headAt + newHead.size(), bodyTag + crLf);
        if (!holds(out, "</BODY")) {
            if (const std::size_t endHtml = findNoCase(out, "</HTML"); endHtml != std::string::npos)
                out.insert(endHtml, markup(QStringLiteral("</BODY>")) + crLf);
            else
                out += crLf + markup(QStringLiteral("</BODY>")) + crLf;
        }
    }
    if (!holds(out, "<HTML"))
        out.insert(0, markup(QStringLiteral(
                          "<!DOCTYPE HTML PUBLIC \"-//IETF//DTD HTML 3.2//EN\">\r\n<HTML>\r\n")));
    if (!holds(out, "</HTML")) out += crLf + markup(QStringLiteral("</HTML>"));

    TRewrittenDocument result{out, 1};
    // The caret goes to the paragraph after the body start tag's, or stays on the last.
    if (const std::size_t body = findNoCase(out, "<BODY"); body != std::string::npos) {
        std::int32_t para = 1;
        for (std::size_t k = out.find('\n'); k < body; k = out.find('\n', k + 1))
            ++para;
        const auto paras = std::int32_t(std::count(out.begin(), out.end(), '\n')) + 1;
        result.CaretPara = std::min(para + 1, paras);
    }
    return result;
}
