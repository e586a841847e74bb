// HTML Tidy over the document: the text goes to a temporary file, the Tidy library writes its
// result to another, and the result opens in a new untitled window. The document itself is
// not changed, not even its Modified flag.

#include "document/ChildWin.h"

#include "app/FileNames.h"
#include "app/Settings.h"
#include "app/WorkDir.h"
#include "document/DocumentCopy.h"
#include "document/MainWindowLink.h"
#include "platform/BusyCursor.h"
#include "platform/DynamicLibrary.h"
#include "platform/Prompts.h"
#include "platform/TempFiles.h"

#include <cerrno>
#include <cstring>
#include <exception>
#include <unistd.h>

using platform::MsgButtons;
using platform::MsgKind;

namespace {

using TidyProc = int (*)(const char* in, const char* out, const char* config, const char* options,
                         unsigned flags);

// A temporary file that is removed on every way out.
struct TempFile {
    std::string name;
    ~TempFile() {
        if (!name.empty()) ::unlink(name.c_str());
    }
};

void tell(const QString& text, MsgKind kind = MsgKind::Information) {
    platform::prompts().messageBox(QStringLiteral("Quillant32"), text, kind, MsgButtons::Ok);
}

} // namespace

void TMDIChild::Tidy1Click() {
    platform::BusyCursor busy;
    const QString name =
        TSettingsStore(TidyKeyPath()).ReadString("Files", "TidyDLL", QStringLiteral("TIDY32"));
    platform::DynamicLibrary library;
    if (!library.load(name)) {
        tell(QStringLiteral("LoadLibrary failure: ") + name);
        return;
    }
    const auto tidy = reinterpret_cast<TidyProc>(library.symbol("HTMLTidy"));
    if (!tidy) {
        tell(QStringLiteral("No TidyProc"));
        return;
    }
    TempFile in, out;
    for (TempFile* f : {&in, &out}) {
        const std::optional<std::string> made = platform::MakeTempFile("tid");
        if (!made) {
            tell(QStringLiteral("Cannot make a temporary file in ") +
                     FileNameFromBytes(platform::TempFolder()) + QStringLiteral(": ") +
                     QString::fromLocal8Bit(std::strerror(errno)),
                 MsgKind::Error);
            return;
        }
        f->name = *made;
    }
    try {
        WriteDocumentCopy(Editor(), in.name);
    } catch (const std::exception& e) {
        tell(QString::fromStdString(e.what()), MsgKind::Error);
        return;
    }
    const std::string config = FileNameToBytes(GetWorkDir() + QStringLiteral("tidy.ini"));
    // Windows-1252 documents keep the options as they always were; others name their encoding.
    const char* options = Encoding() == qed::TQedEncoding::Utf8 ? "SPT utf8" : "SPT";
    tidy(in.name.c_str(), out.name.c_str(), config.c_str(), options, 0x80000000u);

    // An empty result from a text that was not empty is Tidy failing, not an empty page.
    const QString result = FileNameFromBytes(out.name);
    std::string bytes;
    try {
        bytes = ReadFileBytes(result);
    } catch (const std::exception&) {
    }
    if (bytes.empty() && Editor().ByteCount() > 0) {
        tell(QStringLiteral("HTML Tidy gave no output for this document."), MsgKind::Error);
        return;
    }
    if (!MainForm) return;
    if (TMDIChild* window = MainForm->OpenDocument(QStringLiteral("Untitled"), true))
        window->LoadTextFrom(result);
}
