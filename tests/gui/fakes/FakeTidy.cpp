// A stand-in for the Tidy library: appends its arguments to the file $FAKE_TIDY_LOG, one per
// line, and writes "TIDIED\r\n" and the input to the output; with $FAKE_TIDY_EMPTY set it
// writes nothing. Built once with the export and once (NO_EXPORT) without.

#include <cstdio>
#include <cstdlib>

#ifndef NO_EXPORT
extern "C" __attribute__((visibility("default"))) int
HTMLTidy(const char* in, const char* out, const char* config, const char* options, unsigned flags) {
    if (const char* log = std::getenv("FAKE_TIDY_LOG"))
        if (FILE* f = std::fopen(log, "a")) {
            std::fprintf(f, "%s\n%s\n%s\n%s\n%u\n", in, out, config, options, flags);
            std::fclose(f);
        }
    if (std::getenv("FAKE_TIDY_EMPTY")) return 0;
    FILE* o = std::fopen(out, "wb");
    FILE* i = std::fopen(in, "rb");
    if (!o || !i) return 2;
    std::fputs("TIDIED\r\n", o);
    for (int c; (c = std::fgetc(i)) != EOF;)
        std::fputc(c, o);
    std::fclose(i);
    std::fclose(o);
    return 0;
}
#else
extern "C" __attribute__((visibility("default"))) int SomethingElse() {
    return 0;
}
#endif
