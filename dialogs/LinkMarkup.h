#pragma once
// Composing a link from the fields of the link dialog: plain values in, text out.

#include <QString>

// The URL from its parts: type + host + "/" + file, or type + file without a host.
QString ComposeURL(const QString& type, const QString& host, const QString& file);
// "<A HREF=\"url\">", with TARGET="target" when a target is given.
QString AnchorStartTag(const QString& url, const QString& target);

// The folder links from a document start in; empty for an untitled one.
QString DocumentFolderOf(const QString& documentName);
// A local file as a link from the document names it: relative to the document's folder when
// it lies there or below, else its bare name. Names keep their case and are not encoded.
QString LocalLinkName(const QString& file, const QString& documentFolder);
// The file text a chosen file gives: with the local path, its "file://" address less the
// "file://" (the type box then says "file://"); without, its local link name.
QString BrowsedFileText(const QString& file, bool includeLocalPath, const QString& documentFolder);
