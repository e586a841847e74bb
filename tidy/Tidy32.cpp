// libTIDY32.so: the program's HTML Tidy link, one exported call over libtidy.
//
// HTMLTidy reads the file in, cleans it and writes the result to out. The document's
// encoding comes in options ("utf8" anywhere in it means UTF-8; otherwise Windows-1252, the
// program's code page) and is used for reading and writing, so that no character changes on
// the way. The configuration file is applied after that when it exists, so a user's tidy.ini
// still has the last word. The output is written even when Tidy finds errors, and Tidy's
// report is kept in memory: it never reaches the program's standard error. flags is unused.

#include <tidy.h>
#include <tidybuffio.h>

#include <cstring>
#include <unistd.h>

extern "C" __attribute__((visibility("default"))) int
HTMLTidy(const char* in, const char* out, const char* config, const char* options, unsigned flags) {
    (void)flags;
    if (!in || !out) return -1;
    TidyDoc doc = tidyCreate();
    TidyBuffer report;
    tidyBufInit(&report);
    tidySetErrorBuffer(doc, &report);
    const char* encoding = options && std::strstr(options, "utf8") ? "utf8" : "win1252";
    tidySetInCharEncoding(doc, encoding);
    tidySetOutCharEncoding(doc, encoding);
    int rc = 0;
    if (config && *config && ::access(config, R_OK) == 0) rc = tidyLoadConfig(doc, config);
    tidyOptSetBool(doc, TidyForceOutput, yes);
    if (rc >= 0) rc = tidyParseFile(doc, in);
    if (rc >= 0) rc = tidyCleanAndRepair(doc);
    if (rc >= 0) rc = tidyRunDiagnostics(doc);
    if (rc >= 0) rc = tidySaveFile(doc, out);
    tidyBufFree(&report);
    tidyRelease(doc);
    return rc;
}
