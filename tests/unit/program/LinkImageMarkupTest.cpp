// Composing links and image tags, reading a selected tag back, and local files as addresses.

#include "app/FileToURL.h"
#include "dialogs/ImageMarkup.h"
#include "dialogs/LinkMarkup.h"
#include "dialogs/TagAttributes.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Converts to std::string so each expectation compares against a plain string literal and prints
// readable text when it fails.
std::string s(const QString& q) {
    return q.toStdString();
}

} // namespace

// Each case builds a URL from type, host and file and then wraps it in an anchor start tag. The
// cases show that host and file are joined by "/", that an empty target leaves out TARGET, and
// that all-empty input still gives HREF="".
TEST(LinkMarkup, AnchorsAndUrlsAsTheDialogComposesThem) {
    struct Case {
        const char *type, *host, *file, *target, *start;
    } cases[] = {
        {"", "", "index.htm", "_top", "<A HREF=\"index.htm\" TARGET=\"_top\">"},
        {"", "", "index.htm", "", "<A HREF=\"index.htm\">"},
        {"http://", "www.example.org", "pub/a.htm", "",
         "<A HREF=\"http://www.example.org/pub/a.htm\">"},
        {"mailto:", "", "ann@example.org", "", "<A HREF=\"mailto:ann@example.org\">"},
        {"", "", "", "", "<A HREF=\"\">"},
    };
    for (const Case& c : cases) {
        const QString url = ComposeURL(c.type, c.host, c.file);
        EXPECT_EQ(s(AnchorStartTag(url, c.target)), c.start) << c.file;
    }
}

// A file below the folder comes back relative with its case kept, and a trailing "/" on the folder
// makes no difference. A file elsewhere comes back as its bare name, even "/s/sitemap", whose path
// merely starts with "/s/site". A local link gives the percent-encoded path instead.
TEST(LinkMarkup, LocalFilesAsLinksKeepTheirCase) {
    struct Case {
        const char *file, *folder;
        bool local;
        const char* text;
    } cases[] = {
        {"/s/site/Index.HTM", "/s/site", false, "Index.HTM"},
        {"/s/site/sub/Page.htm", "/s/site", false, "sub/Page.htm"},
        {"/s/site/sub/Page.htm", "/s/site/", false, "sub/Page.htm"},
        {"/s/other/Page.htm", "/s/site", false, "Page.htm"},
        {"/s/sitemap/Page.htm", "/s/site", false, "Page.htm"}, // a neighbour, not the folder
        {"/s/site/a b.htm", "", false, "a b.htm"},
        {"/s/a b#.htm", "/s", true, "/s/a%20b%23.htm"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(s(BrowsedFileText(c.file, c.local, c.folder)), c.text) << c.file;
    // A name with no folder part, such as "Untitled", gives an empty folder. A full path gives its
    // folder without a trailing "/".
    EXPECT_EQ(s(DocumentFolderOf("Untitled")), "");
    EXPECT_EQ(s(DocumentFolderOf("/s/site/index.htm")), "/s/site");
}

// Spaces, "#" and "%" are percent-encoded, "~" is kept, "Ä" becomes its two UTF-8 bytes, ".." is
// resolved, and text that already has a scheme comes back unchanged.
TEST(FileToURL, PathsBecomePercentEncodedFileAddresses) {
    const std::pair<const char*, const char*> cases[] = {
        {"/s/a b#.htm", "file:///s/a%20b%23.htm"},
        {"/home/ann/site/~test.htm", "file:///home/ann/site/~test.htm"},
        {"/s/Ä%.htm", "file:///s/%C3%84%25.htm"},
        {"/s/x/../y.htm", "file:///s/y.htm"},
        {"http://example.org/a b", "http://example.org/a b"},
        {"ftp://example.org/a", "ftp://example.org/a"},
    };
    // Each path goes through fromUtf8, so "Ä" reaches FileToURL as one character rather than two
    // Latin-1 ones.
    for (const auto& [path, url] : cases)
        EXPECT_EQ(s(FileToURL(QString::fromUtf8(path))), url) << path;
    // A name made absolute against the current folder.
    EXPECT_EQ(s(FileToURL("a.htm")), s(FileToURL(QDir::currentPath() + "/a.htm")));
}

// Names match whole and in either case, with double, single or no quotes. "DATA-SRC" is not SRC,
// and "WIDTH=9" inside ALT's value does not count. Spaces around "=" and CR LF separators are
// allowed, an unclosed quote runs to the end, and a missing "<" is tolerated.
TEST(TagAttributes, WholeNamesAnyQuotingAndTraps) {
    struct Case {
        const char *tag, *name, *value;
    } cases[] = {
        {"<IMG SRC=\"Logo.GIF\" WIDTH=40>", "WIDTH", "40"},
        {"<IMG SRC=\"Logo.GIF\" WIDTH=40>", "SRC", "Logo.GIF"},
        {"<IMG WIDTH=40 SRC=\"Logo.GIF\">", "WIDTH", "40"},
        {"<IMG SRC='a b.gif' ALT='say \"hi\"'>", "ALT", "say \"hi\""},
        {"<IMG SRC='a b.gif'>", "src", "a b.gif"},
        {"<IMG SRC=\"img/alt/a.gif\" WIDTH=\"4\">", "ALT", ""},
        {"<IMG DATA-SRC=\"x.gif\">", "SRC", ""},
        {"<IMG ALT=\"WIDTH=9\" WIDTH = 7>", "WIDTH", "7"},
        {"<img\r\nsrc=a.gif\r\nusemap=#main>", "USEMAP", "#main"},
        {"<IMG SRC=a.gif/>", "SRC", "a.gif/"},
        {"<IMG SRC=\"unclosed", "SRC", "unclosed"},
        {"IMG SRC=\"x.gif\"", "SRC", "x.gif"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(s(ReadAttribute(c.tag, c.name)), c.value) << c.tag << " " << c.name;
    EXPECT_TRUE(HasAttribute("<IMG SRC=a.gif ISMAP>", "ismap"));
    // "ISMAP" inside the SRC value is not the ISMAP attribute.
    EXPECT_FALSE(HasAttribute("<IMG SRC=\"ISMAP.gif\">", "ISMAP"));
}

TEST(TagAttributes, FindsTheTagAndItsEnd) {
    const QString text = "see <IMGX> and <a href=\"img.htm\"><img src=\"a>b.gif\"> here";
    // The search has to skip "<IMGX>" because its name is longer, and has to find the lowercase
    // "<img".
    const qsizetype at = FindTag(text, "IMG");
    ASSERT_EQ(at, text.indexOf("<img"));
    const TTagText tag = ParseTag(text, at);
    // The end has to pass over the ">" inside the quoted "a>b.gif" value.
    EXPECT_EQ(s(text.mid(at, tag.End - at)), "<img src=\"a>b.gif\">");
    // "IMG" inside a quoted value or in element text is not a tag, so the result is -1.
    EXPECT_EQ(FindTag("<A HREF=\"IMG.htm\">IMG</A>", "IMG"), -1);
    EXPECT_TRUE(ParseTag("<IMG SRC=\"a.gif\" />").SelfClosing);
}

// Set fields come out in a fixed order: SRC, ALT, ALIGN, WIDTH, HEIGHT, BORDER, then ISMAP as a
// bare word. Unset fields are left out.
TEST(ImageMarkup, ComposesTheTagInItsAttributeOrder) {
    TImageFields f;
    f.Src = "Logo.GIF";
    f.Alt = "Logo";
    f.Align = "left";
    f.Width = "40";
    f.Height = "20";
    f.Border = "0";
    f.IsMap = true;
    EXPECT_EQ(s(ComposeImageTag(f)),
              "<IMG SRC=\"Logo.GIF\" ALT=\"Logo\" ALIGN=\"left\" WIDTH=\"40\" HEIGHT=\"20\" "
              "BORDER=\"0\" ISMAP>");
    TImageFields g;
    g.Src = "a.gif";
    g.VSpace = "2";
    g.HSpace = "3";
    g.UseMap = "main";
    // VSPACE comes before HSPACE, and USEMAP gets a "#" in front of the stored map name.
    EXPECT_EQ(s(ComposeImageTag(g)),
              "<IMG SRC=\"a.gif\" VSPACE=\"2\" HSPACE=\"3\" USEMAP=\"#main\">");
    // SRC is written even when empty; every other empty field is dropped.
    EXPECT_EQ(s(ComposeImageTag(TImageFields{})), "<IMG SRC=\"\">");
}

TEST(ImageMarkup, SourcesAsLinks) {
    // Builds a site folder holding img/Logo.GIF, plus Far.gif one level above it, so some cases
    // resolve to real files.
    QTemporaryDir dir;
    const QString site = dir.path() + "/site";
    QDir().mkpath(site + "/img");
    QFile(site + "/img/Logo.GIF").open(QIODevice::WriteOnly);
    QFile(dir.path() + "/Far.gif").open(QIODevice::WriteOnly);
    struct Case {
        QString src;
        bool local;
        QString folder;
        // A file inside the site becomes relative, and one outside becomes its bare name.
        // "/images/a.gif" names no file, so it is kept as a web path. Addresses are kept as given,
        // and with local set a relative source becomes a file URL.
        QString out;
    } cases[] = {
        {site + "/img/Logo.GIF", false, site, "img/Logo.GIF"},
        {dir.path() + "/Far.gif", false, site, "Far.gif"},
        {"img/Logo.GIF", false, site, "img/Logo.GIF"},
        {"/images/a.gif", false, site, "/images/a.gif"}, // the web site's own path, no file
        {"http://example.org/a:b.gif", false, site, "http://example.org/a:b.gif"},
        {"http://example.org/a.gif", true, site, "http://example.org/a.gif"},
        {"img/Logo.GIF", true, site, FileToURL(site + "/img/Logo.GIF")},
        {"/s/a b#.gif", true, site, "file:///s/a%20b%23.gif"},
        {"", true, site, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(s(ImageSource(c.src, c.local, c.folder)), s(c.out)) << s(c.src);
    // A relative source resolves against the folder to a full path; an address gives an empty
    // string.
    EXPECT_EQ(s(PictureFileFor("img/Logo.GIF", site)), s(site + "/img/Logo.GIF"));
    EXPECT_EQ(s(PictureFileFor("http://example.org/a.gif", site)), "");
}

// Reading then composing puts known attributes in the fixed order with double quotes. Unknown ones
// follow exactly as written, the second SRC stays unknown, "/>" is kept, and a value holding a
// double quote keeps its single quotes.
TEST(ImageMarkup, AnUntouchedSelectedTagComesBackWhole) {
    const std::pair<const char*, const char*> cases[] = {
        {"<IMG WIDTH=40 SRC=\"Logo.GIF\">", "<IMG SRC=\"Logo.GIF\" WIDTH=\"40\">"},
        {"<IMG SRC=\"img/alt/a.gif\" WIDTH=\"4\">", "<IMG SRC=\"img/alt/a.gif\" WIDTH=\"4\">"},
        {"<img src='a.gif' class=\"pic\" onClick='go(\"x\")' usemap=\"#main\" ismap>",
         "<IMG SRC=\"a.gif\" USEMAP=\"#main\" ISMAP class=\"pic\" onClick='go(\"x\")'>"},
        {"<IMG SRC=\"a.gif\" data-x=1 />", "<IMG SRC=\"a.gif\" data-x=1 />"},
        {"<IMG SRC=a.gif SRC=b.gif>", "<IMG SRC=\"a.gif\" SRC=b.gif>"},
        // A value holding a double quote keeps the single quotes it came in.
        {"<IMG SRC='a\".gif' ALT='say \"hi\"'>", "<IMG SRC='a\".gif' ALT='say \"hi\"'>"},
    };
    for (const auto& [selected, rebuilt] : cases) {
        const TImageFields f = ReadImageTag(selected);
        EXPECT_EQ(s(ComposeImageTag(f)), rebuilt) << selected;
    }
    // The stored UseMap drops the leading "#", which composing adds back.
    EXPECT_EQ(s(ReadImageTag("<IMG SRC=a.gif USEMAP=\"#main\">").UseMap), "main");
}

// Names come from MAP tags in either case, quoted or not, with several per line, while "<MAPX" is
// skipped. Duplicates stay, and the trailing "|" shows a fourth, empty name.
TEST(ImageMarkup, MapNamesInDocumentOrder) {
    const QStringList lines = {
        "<HTML>", "<MAP NAME=\"main\">", "<area> <map name=nav>", "<MAPX NAME=\"no\">",
        "<MAP>",  "<MAP NAME=\"main\">", "<MAP ID=\"x\">"};
    EXPECT_EQ(MapNames(lines).join(u'|').toStdString(), "main|nav|main|");
}
