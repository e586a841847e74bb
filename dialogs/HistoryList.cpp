/*
 * Reads, merges and writes history lists, the files behind the combo boxes of earlier entries.
 * Entries stay raw bytes in the document's encoding. They are decoded only to be shown and
 * compared, and the comparison folds case. Saving adds the new entry, rereads the file and puts
 * the disk's entries before the caller's. It then replaces the file, but refuses when the file
 * could not be read whole.
 */
#include "dialogs/HistoryList.h"

#include "app/FileNames.h"
#include "app/WorkDir.h"
#include "editor/qt/QtText.h"
#include "fileio/InOutError.h"
#include "fileio/ReadFile.h"
#include "fileio/ReplaceFile.h"

#include <QComboBox>
#include <QSet>
#include <cerrno>

namespace {

// Far beyond any list a person builds up; a bigger file is not a history list, and reading it
// whole could exhaust memory.
constexpr std::size_t kMaxHistoryBytes = 32u << 20;

QString key(const QString& text) {
    return text.toCaseFolded();
}

bool validUtf8(std::string_view s) {
    for (std::size_t p = 0; p < s.size();) {
        const auto c = static_cast<unsigned char>(s[p]);
        if (c < 0x80) {
            ++p;
            continue;
        }
        const int len = qed::Utf8SequenceLength(
            reinterpret_cast<const unsigned char*>(s.data() + p), s.size() - p);
        // The code treats a length of 0 as no valid sequence at p, and the whole entry then counts
        // as not UTF-8.
        if (len == 0) return false;
        p += std::size_t(len);
    }
    return true;
}

// The file's entries and whether they are all of it; error holds why a file that is there
// could not be read (0 when it could, or is missing).
THistory readHistory(const QString& fileName, bool& whole, std::string* error = nullptr) {
    whole = true;
    try {
        const std::string bytes =
            qed::ReadFileHead(FileNameToBytes(fileName), kMaxHistoryBytes, &whole);
        THistory entries = ParseHistory(bytes);
        // A line cut off at the limit is not an entry.
        if (!whole && !entries.empty()) entries.pop_back();
        return entries;
    } catch (const qed::EInOutError& e) {
        // A missing file (ENOENT) leaves error empty and gives no entries, so it acts as an empty
        // list; any other failure goes into error when the caller asked for it.
        if (error && e.Code() != ENOENT) *error = e.what();
        return {};
    }
}

} // namespace

THistory ParseHistory(std::string_view bytes) {
    THistory entries;
    const std::size_t nul = bytes.find('\0');
    if (nul != std::string_view::npos) bytes = bytes.substr(0, nul);
    std::size_t p = 0;
    while (p < bytes.size()) {
        const std::size_t end = bytes.find_first_of("\r\n", p);
        if (end == std::string_view::npos) {
            entries.emplace_back(bytes.substr(p));
            break;
        }
        entries.emplace_back(bytes.substr(p, end - p));
        p = end + 1;
        // CR LF counts as one break, and a lone CR or LF also ends a line. So "a\r\r\nb" gives
        // "a", "" and "b", and "a\r\n" gives only "a", since a final break adds no entry.
        if (bytes[end] == '\r' && p < bytes.size() && bytes[p] == '\n') ++p;
    }
    return entries;
}

std::string FormatHistory(const THistory& entries) {
    std::string out;
    std::size_t size = 0;
    for (const std::string& e : entries)
        size += e.size() + 2;
    out.reserve(size);
    for (const std::string& e : entries) {
        out += e;
        out += "\r\n";
    }
    return out;
}

QString HistoryEntryText(std::string_view entry) {
    const qed::TQedEncoding enc =
        validUtf8(entry) ? qed::TQedEncoding::Utf8 : qed::TQedEncoding::Windows1252;
    return qedqt::toQString(entry.data(), qsizetype(entry.size()), enc);
}

bool HistoryHas(const THistory& entries, const QString& text) {
    const QString k = key(text);
    for (const std::string& e : entries)
        if (key(HistoryEntryText(e)) == k) return true;
    return false;
}

QString CleanHistoryEntry(const QString& text) {
    QString out = text;
    // CR LF is replaced first so it becomes one blank, not two: "a\r\nb" gives "a b".
    out.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    out.replace(u'\r', u' ');
    out.replace(u'\n', u' ');
    // ParseHistory stops at a NUL, so a NUL left in an entry would hide that entry's rest and
    // every later entry.
    out.remove(QChar(u'\0'));
    return out;
}

THistory MergeHistory(const THistory& onDisk, const THistory& mine) {
    THistory merged;
    merged.reserve(onDisk.size() + mine.size());
    QSet<QString> seen;
    seen.reserve(qsizetype(onDisk.size() + mine.size()));
    // Disk entries come first, then the caller's. Of entries that fold to the same text, only the
    // first is kept, within either list too: onDisk {"a", "B"} and mine {"b", "c"} give {"a", "B",
    // "c"}.
    for (const THistory* list : {&onDisk, &mine})
        for (const std::string& e : *list) {
            const QString k = key(HistoryEntryText(e));
            if (seen.contains(k)) continue;
            seen.insert(k);
            merged.push_back(e);
        }
    return merged;
}

QString HistoryFileName(const char* name) {
    return GetWorkDir() + QString::fromLatin1(name);
}

THistory LoadHistoryFile(const QString& fileName) {
    bool whole = true;
    // With no error pointer, a failed read just gives no entries, and a cut-off file gives its
    // complete lines.
    return readHistory(fileName, whole);
}

void SaveHistoryEntry(const QString& fileName, THistory& list, const QString& text,
                      qed::TQedEncoding encoding) {
    const QString clean = CleanHistoryEntry(text);
    // The list grows before the disk checks, so when this throws the caller's list already holds
    // the new entry.
    if (!HistoryHas(list, clean)) list.push_back(qedqt::fromQString(clean, encoding));
    bool whole = true;
    std::string error;
    const THistory onDisk = readHistory(fileName, whole, &error);
    const std::string name = FileNameToBytes(fileName);
    // A list that cannot be read whole is not replaced: that would lose its entries.
    if (!error.empty()) throw qed::EInOutError(error, EIO);
    if (!whole)
        throw qed::EInOutError("\"" + name +
                                   "\" is too large to be a history list; it was "
                                   "left as it is.",
                               EFBIG);
    // The caller's list becomes the merge, so it also gains the entries already in the file.
    list = MergeHistory(onDisk, list);
    const std::string bytes = FormatHistory(list);
    qed::ReplaceFile(name, [&](qed::TQedFileSink& sink) { sink.Write(bytes); });
}

void FillHistoryCombo(QComboBox* combo, const THistory& entries) {
    QStringList items;
    items.reserve(qsizetype(entries.size()));
    for (const std::string& e : entries)
        items << HistoryEntryText(e);
    combo->clear();
    combo->addItems(items);
    // Adding items to an empty combo selects the first; index -1 and empty edit text leave nothing
    // chosen.
    combo->setCurrentIndex(-1);
    combo->setEditText(QString());
}
