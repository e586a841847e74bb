// What the program stores in files and reads back: the settings file, the stored key tables and
// the history lists. Any bytes read, then written and read again, give the same values. (The
// first byte picks the store.)

#include "FuzzSupport.h"
#include "dialogs/HistoryList.h"
#include "editor/QedExceptions.h"
#include "editor/TableList.h"
#include "platform/Registry.h"

#include <QFile>
#include <QRegularExpression>
#include <map>

using namespace qed;

namespace {

using Values = std::map<std::pair<QString, QString>, std::map<QString, QString>>;

// Every value of every section the file's headers name, as the store reads them: key paths,
// sections and names are known without regard to case, so the first of two headers or names
// that differ only in case is the one that counts.
Values readAll(platform::Registry& reg, const std::string& bytes) {
    Values out;
    for (const QString& line : QString::fromUtf8(bytes.data(), qsizetype(bytes.size()))
                                   .split(QRegularExpression(QStringLiteral("[\r\n]")))) {
        const QString t = line.trimmed();
        if (!t.startsWith(u'[') || !t.endsWith(u']')) continue;
        const std::optional<QString> header =
            platform::Registry::unescapeHeader(t.mid(1, t.size() - 2));
        if (!header) continue;
        const qsizetype cut = header->lastIndexOf(u'\\');
        if (cut < 0) continue;
        const QString key = header->left(cut), section = header->mid(cut + 1);
        for (const QString& nv : reg.sectionLines(key, section)) {
            const QString name = nv.left(nv.indexOf(u'='));
            if (const std::optional<QString> v = reg.value(key, section, name))
                out[{key.toLower(), section.toLower()}].emplace(name.toLower(), *v);
        }
    }
    return out;
}

void settings(const std::string& bytes) {
    const std::string first = fuzz::ScratchDir() + "/registry.ini";
    const std::string second = fuzz::ScratchDir() + "/copy.ini";
    fuzz::WriteBytes(first, bytes);
    QFile::remove(QString::fromStdString(second));
    platform::Registry reg(QString::fromStdString(first));
    const Values values = readAll(reg, bytes);
    // Written value by value into a new file, and read again.
    platform::Registry copy(QString::fromStdString(second));
    std::size_t written = 0;
    for (const auto& [where, named] : values)
        for (const auto& [name, value] : named) {
            if (name.isEmpty() || written++ > 40) continue;
            FUZZ_CHECK(copy.setValue(where.first, where.second, name, value), "value written");
            const std::optional<QString> back = platform::Registry(QString::fromStdString(second))
                                                    .value(where.first, where.second, name);
            FUZZ_CHECK(back && *back == value, "value read back: " + name.toStdString());
        }
    // A write to the file itself keeps every other value.
    if (!values.empty() && !values.begin()->second.empty()) {
        const auto& [where, named] = *values.begin();
        const QString name = named.begin()->first;
        if (!name.isEmpty() &&
            reg.setValue(where.first, where.second, name, QStringLiteral("x y"))) {
            platform::Registry again(QString::fromStdString(first));
            for (const auto& [w, n] : values)
                for (const auto& [nm, v] : n) {
                    if (w == where && nm == name) continue;
                    const std::optional<QString> still = again.value(w.first, w.second, nm);
                    FUZZ_CHECK(still && *still == v,
                               "a write keeps the other values: " + nm.toStdString() + "=" +
                                   v.toStdString() + " became " +
                                   (still ? still->toStdString() : std::string("(none)")));
                }
            FUZZ_CHECK(again.value(where.first, where.second, name) == QStringLiteral("x y"),
                       "the value written");
        }
    }
}

void tables(const std::string& text) {
    TQedTableList list;
    try {
        list = TableListFromText(text);
    } catch (const EQedException&) {
        return; // a line it cannot read is refused
    }
    const std::string written = TableListToText(list);
    FUZZ_CHECK(TableListFromText(written) == list, "key tables read back: " + written);
}

void history(const std::string& bytes) {
    const THistory entries = ParseHistory(bytes);
    const std::string written = FormatHistory(entries);
    FUZZ_CHECK(ParseHistory(written) == entries, "history read back");
    const THistory merged = MergeHistory(entries, ParseHistory(bytes.substr(bytes.size() / 2)));
    (void)merged;
    for (const std::string& e : entries)
        (void)CleanHistoryEntry(HistoryEntryText(e));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzInput in(data, size);
    const int pick = in.Range(0, 2);
    const std::string bytes = in.Rest();
    if (pick == 0) settings(bytes);
    if (pick == 1) tables(bytes);
    if (pick == 2) history(bytes);
    // The custom buttons file (CUSTOM.HTB) has its own harness, custom_buttons.
    return 0;
}
