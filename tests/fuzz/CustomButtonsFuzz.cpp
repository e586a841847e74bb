// The custom buttons file (CUSTOM.HTB): any bytes are read, and the records read, written and
// read again, are the same records. The reader sees the fuzzer's own buffer, so a read past the
// end of the bytes is an AddressSanitizer report.

#include "FuzzSupport.h"
#include "app/CustomButtonFile.h"

#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const TCustomButtonFile file = ParseCustomButtons(bytes);
    FUZZ_CHECK(file.Records.size() <= kMaxCustomButtons, "at most the bar's buttons");
    const std::string written = SerializeCustomButtons(file.Records);
    // Only the blanks after a caption are not kept: a file read whole keeps its size.
    if (file.Error.empty())
        FUZZ_CHECK(written.size() == size, "a file read whole is written back the same size");
    const TCustomButtonFile again = ParseCustomButtons(written);
    FUZZ_CHECK(again.Error.empty(), "written records read back without an error: " + again.Error);
    FUZZ_CHECK(again.Records == file.Records, "written records read back the same");
    // The editing dialog's text (LF line breaks) is stored and shown again unchanged.
    for (const TCustomButtonRecord& r : file.Records) {
        std::string edited;
        for (char c : r.BeforeText)
            if (c != '\r') edited += c;
        FUZZ_CHECK(TextForEditor(TextFromEditor(edited)) == edited, "edited text stored and shown");
    }
    return 0;
}
