// The readers of markup, each fed any bytes (the first byte picks the reader and the
// encoding): the document head scanner and rewrite, the attribute reader of a selected tag,
// the entity conversions, the tag stripper, the multi-file replacement of one file and the
// picture-size reader. Each must end, stay inside its text, and keep the promises below.

#include "FuzzSupport.h"
#include "app/TagStripper.h"
#include "dialogs/PageProperties.h"
#include "dialogs/PictureSize.h"
#include "dialogs/TagAttributes.h"
#include "document/DocumentHead.h"
#include "document/Entities.h"
#include "document/EntityConversion.h"
#include "document/MultiFileReplace.h"
#include "document/TextTransforms.h"
#include "editor/qt/QtText.h"
#include "fileio/InOutError.h"

#include <QCoreApplication>

using namespace qed;

namespace {

// Reading the head and writing it back unchanged, then reading it again, gives the same fields.
void headRoundTrip(const std::string& text, TQedEncoding enc, bool lower) {
    const TDocumentParts parts = FindDocumentParts(text);
    FUZZ_CHECK(parts.HeadStart <= parts.HeadEnd && parts.HeadEnd <= text.size(), "head span");
    FUZZ_CHECK(parts.BodyStart <= parts.BodyEnd && parts.BodyEnd <= text.size(), "body span");
    auto part = [&](bool has, std::size_t from, std::size_t to) {
        return has ? qedqt::toQString(text.substr(from, to - from), enc) : QString();
    };
    const QString headText = part(parts.HasHead, parts.HeadStart, parts.HeadEnd);
    const QString bodyTag = part(parts.HasBody, parts.BodyStart, parts.BodyEnd);
    const THeadFields fields = ReadHeadText(headText);
    TDocumentHead head{
        fields.Title,       fields.Keywords,
        fields.Description, fields.Author,
        fields.Owner,       ComposeSoundTag(fields.Sound, fields.LoopInfinite, fields.Loop),
        fields.Kept,        QString()};
    if (parts.HasBody) head.BodyTag = ComposeBodyTag(bodyTag, ReadBodyTag(bodyTag));
    const TRewrittenDocument once = RewriteDocumentHead(text, head, enc, lower);
    FUZZ_CHECK(once.CaretPara >= 1, "caret paragraph");
    const TDocumentParts again = FindDocumentParts(once.Text);
    FUZZ_CHECK(again.HasHead, "a rewritten document has a head");
    const THeadFields reread = ReadHeadText(
        qedqt::toQString(once.Text.substr(again.HeadStart, again.HeadEnd - again.HeadStart), enc));
    // A double quote inside a value is written as "&quot;", which the reader keeps as written.
    auto written = [](QString v) { return v.replace(u'"', QStringLiteral("&quot;")); };
    FUZZ_CHECK(reread.Title == fields.Title, "the title reads back: " + fields.Title.toStdString() +
                                                 " became " + reread.Title.toStdString() + "\n" +
                                                 once.Text);
    FUZZ_CHECK(reread.Keywords == written(fields.Keywords) &&
                   reread.Description == written(fields.Description) &&
                   reread.Author == written(fields.Author) && reread.Owner == written(fields.Owner),
               "the head's values read back: " + fields.Keywords.toStdString() + "|" +
                   fields.Description.toStdString() + "|" + fields.Author.toStdString() +
                   " became " + reread.Keywords.toStdString() + "|" +
                   reread.Description.toStdString() + "|" + reread.Author.toStdString() + "\n" +
                   once.Text);
}

// Every attribute the reader finds is written so that the reader finds it again.
void tagAttributes(const QString& text) {
    const TTagText tag = ParseTag(text);
    FUZZ_CHECK(tag.Start >= -1 && tag.Start < text.size() + 1 && tag.End <= text.size(),
               "tag span");
    QString written = QStringLiteral("<X");
    for (const TTagAttribute& a : tag.Attributes) {
        (void)ReadAttribute(text, a.Name);
        (void)HasAttribute(text, a.Name);
        if (!a.HasValue || a.Name.isEmpty()) continue;
        (void)QuotedValue(a.Value);
        written += WrittenAttribute(a);
    }
    written += u'>';
    const TTagText back = ParseTag(written);
    std::size_t k = 0;
    for (const TTagAttribute& a : tag.Attributes) {
        if (!a.HasValue || a.Name.isEmpty()) continue;
        FUZZ_CHECK(k < back.Attributes.size(), "written attribute read back");
        FUZZ_CHECK(back.Attributes[k].Name == a.Name && back.Attributes[k].Value == a.Value,
                   "attribute read back the same: " + written.toStdString());
        ++k;
    }
    (void)FindTag(text, tag.Name);
}

// The entity scanners move forward, stay inside the text, and a character's entity reads back.
void entities(const std::string& text, TQedEncoding enc) {
    for (std::size_t at = 0; at <= text.size();) {
        const std::optional<TByteSpan> e = FindEntity(text, at);
        if (!e) break;
        FUZZ_CHECK(e->Begin >= at && e->Begin < e->End && e->End <= text.size(), "entity span");
        (void)CharacterBytesForEntity(std::string_view(text).substr(e->Begin, e->End - e->Begin),
                                      enc);
        at = e->End;
    }
    for (std::size_t at = 0; at <= text.size();) {
        const std::optional<TCandidate> c = NextCandidate(text, at, enc);
        if (!c) break;
        FUZZ_CHECK(c->Span.Begin >= at && c->Span.Begin < c->Span.End && c->Span.End <= text.size(),
                   "candidate span");
        const std::string entity = EntityForCharacter(c->Code);
        if (!entity.empty()) FUZZ_CHECK(CharacterForEntity(entity) == c->Code, "entity reads back");
        at = c->Span.End;
    }
    (void)CharacterForEntity(text);
}

void stripTags(const std::string& text) {
    const std::string in = fuzz::ScratchDir() + "/strip.htm",
                      out = fuzz::ScratchDir() + "/strip.txt";
    fuzz::WriteBytes(in, text);
    try {
        StripTagsToFile(QString::fromStdString(in), QString::fromStdString(out));
        const std::string stripped = fuzz::ReadBytes(out);
        FUZZ_CHECK(stripped == StripTags(text), "the file holds the stripped text");
        FUZZ_CHECK(stripped.find('<') == std::string::npos, "no tag start is left");
    } catch (const EInOutError&) {
        // A text that cannot be read (a NUL in it) is refused with a message.
    }
}

// Replacing in a file changes it exactly as replacing in its text does.
void replaceInFile(fuzz::FuzzInput& in, TQedEncoding enc) {
    const std::u32string find = DecodeText(enc, in.Bytes(4)),
                         replace = DecodeText(enc, in.Bytes(4));
    const bool matchCase = in.Bool();
    std::string text = in.Rest();
    const std::string path = fuzz::ScratchDir() + "/replace.htm";
    fuzz::WriteBytes(path, text);
    int count = -1;
    try {
        count = ReplaceInFile(path, find, replace, matchCase, enc);
    } catch (const EInOutError&) {
        FUZZ_CHECK(fuzz::ReadBytes(path) == text, "a refused file stays as it was");
        return;
    }
    const std::string after = fuzz::ReadBytes(path);
    if (count <= 0) FUZZ_CHECK(after == text, "a file without matches stays as it was");
    std::string replaced = text;
    const int want =
        find.empty() || replace.empty()
            ? 0
            : ReplaceInText(replaced, DetectEncoding(text, enc).Encoding, find, replace, matchCase);
    FUZZ_CHECK(count == want, "replacements in the file: " + std::to_string(count) + ", not " +
                                  std::to_string(want));
    FUZZ_CHECK(after == replaced, "the file holds the text with the replacements");
}

void pictureSize(fuzz::FuzzInput& in) {
    static const char* const exts[] = {".gif", ".png", ".jpg", ".jpeg", ".bmp", ""};
    const QString ext = QString::fromLatin1(exts[in.Range(0, 5)]);
    const std::string bytes = in.Rest();
    const std::optional<QSize> size =
        PictureSizeFromHead(QByteArray(bytes.data(), qsizetype(bytes.size())), ext);
    if (size) FUZZ_CHECK(size->width() > 0 && size->height() > 0, "a size has both sides");
    (void)PictureExtension(QString::fromStdString(bytes));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static int argc = 1;
    static char name[] = "fuzz_markup_readers";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv); // the image reader wants one
    fuzz::FuzzInput in(data, size);
    const std::uint8_t pick = in.Byte();
    const TQedEncoding enc = pick & 0x80 ? TQedEncoding::Windows1252 : TQedEncoding::Utf8;
    // A document's text never holds a NUL: a file with one is refused, typing one ends the text.
    auto documentText = [&in] {
        std::string t = in.Rest();
        std::erase(t, '\0');
        return t;
    };
    switch (pick % 6) {
    case 0: {
        const bool lower = in.Bool();
        headRoundTrip(documentText(), enc, lower);
        break;
    }
    case 1:
        tagAttributes(qedqt::toQString(documentText(), enc));
        break;
    case 2:
        entities(in.Rest(), enc);
        break;
    case 3:
        stripTags(in.Rest());
        break;
    case 4:
        replaceInFile(in, enc);
        break;
    default:
        pictureSize(in);
        break;
    }
    return 0;
}
