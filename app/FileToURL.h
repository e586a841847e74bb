#pragma once
// A local file as an address a browser or a page can use.

#include <QString>

// A text that is an address already ("http:" or "://" anywhere) comes back as it is. Any other
// name is made absolute and becomes "file://" + the path, every byte that is not unreserved
// (letters, digits, "-", ".", "_", "~") percent-encoded and "/" kept:
// "/s/a b#.htm" gives "file:///s/a%20b%23.htm".
QString FileToURL(const QString& path);
