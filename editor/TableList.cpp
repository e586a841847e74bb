/*
 * Converts a command processor's tables to and from a stored list and its text form of one line
 * per table. Writing keeps only each table's differences from the built-in records for its name.
 * Reading rebuilds every table from those built-ins and replays the stored pairs. The text parser
 * checks every field and raises ECmdProcessorError with the line number on anything unexpected.
 */
#include "editor/TableList.h"

#include "editor/QedExceptions.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>

namespace qed {

TQedTableList WriteTableList(const TQedCommandProcessor& processor) {
    TQedTableList list;
    for (int i = 0; i < processor.TableCount(); ++i) {
        const TQedCommandTable& table = processor.Table(i);
        TQedStoredTable stored{table.TableName, table.Active, {}};
        const auto& builtIn = BuiltInRecords(table.TableName);
        for (const TQedCommandRecord& b : builtIn)
            if (!table.Find(b.KeySequence())) stored.Pairs.emplace_back(b.KeySequence(), ccNone);
        for (const TQedCommandRecord& r : table.Records()) {
            const TQedCommandRecord* b = nullptr;
            for (const TQedCommandRecord& candidate : builtIn)
                if (candidate.KeySequence() == r.KeySequence()) b = &candidate;
            // A binding equal to its built-in one is left out; a sequence with no built-in match,
            // or with a different command, is stored.
            if (!b || b->Cmd != r.Cmd) stored.Pairs.emplace_back(r.KeySequence(), r.Cmd);
        }
        list.push_back(std::move(stored));
    }
    return list;
}

void ReadTableList(TQedCommandProcessor& processor, const TQedTableList& list) {
    processor.ClearTables();
    processor.Reset();
    for (const TQedStoredTable& stored : list) {
        TQedCommandTable& table = processor.CreateCommandTable(stored.Name, stored.Active);
        // Built-in records go in first, so the stored differences replayed next override them.
        for (const TQedCommandRecord& r : BuiltInRecords(stored.Name))
            table.Add(r);
        for (auto [sequence, cmd] : stored.Pairs)
            table.Rebind(sequence, cmd);
    }
}

std::string TableListToText(const TQedTableList& list) {
    std::string out;
    for (const TQedStoredTable& t : list) {
        out += '"';
        for (char c : t.Name) {
            // Quotes and backslashes in the name are escaped with a backslash, which parseLine
            // undoes.
            if (c == '"' || c == '\\') out += '\\';
            out += c;
        }
        out += t.Active ? "\" 1" : "\" 0";
        for (auto [sequence, cmd] : t.Pairs) {
            char pair[32];
            // The sequence is written as eight hex digits and the command in decimal: sequence
            // 0x4B00 with command 5 gives " 00004B00=5".
            std::snprintf(pair, sizeof pair, " %08X=%u", sequence, unsigned(cmd));
            out += pair;
        }
        out += '\n';
    }
    return out;
}

namespace {

[[noreturn]] void malformed(int line) {
    throw ECmdProcessorError("Command table list damaged at line " + std::to_string(line));
}

TQedStoredTable parseLine(std::string_view s, int lineNo) {
    TQedStoredTable t;
    std::size_t i = 0;
    if (s.empty() || s[0] != '"') malformed(lineNo);
    for (i = 1; i < s.size() && s[i] != '"'; ++i) {
        // A backslash makes the next character literal, so an escaped quote does not end the name.
        if (s[i] == '\\' && i + 1 < s.size()) ++i;
        t.Name += s[i];
    }
    // Running off the end of the line means the closing quote is missing.
    if (i >= s.size()) malformed(lineNo);
    ++i;
    if (s.substr(i, 2) == " 1")
        t.Active = true;
    else if (s.substr(i, 2) == " 0")
        t.Active = false;
    else
        malformed(lineNo);
    i += 2;
    while (i < s.size()) {
        if (s[i] != ' ') malformed(lineNo);
        const std::size_t end = std::min(s.find(' ', i + 1), s.size());
        const std::string item(s.substr(i + 1, end - i - 1));
        const std::size_t eq = item.find('=');
        char* stop = nullptr;
        // More than eight hex digits could not fit a 32-bit sequence, so such an item is refused.
        if (eq == std::string::npos || eq == 0 || eq > 8) malformed(lineNo);
        const std::string sequenceText = item.substr(0, eq);
        const unsigned long sequence = std::strtoul(sequenceText.c_str(), &stop, 16);
        // strtoul skips leading blanks and accepts a sign, so the first character must also be a
        // hex digit.
        if (*stop || !std::isxdigit(static_cast<unsigned char>(sequenceText[0]))) malformed(lineNo);
        const std::string cmdText = item.substr(eq + 1);
        const unsigned long cmd = std::strtoul(cmdText.c_str(), &stop, 10);
        if (cmdText.empty() || !std::isdigit(static_cast<unsigned char>(cmdText[0])) || *stop ||
            cmd > 0xFFFF)
            malformed(lineNo);
        t.Pairs.emplace_back(std::uint32_t(sequence), TQedCommand(cmd));
        i = end;
    }
    return t;
}

} // namespace

TQedTableList TableListFromText(std::string_view text) {
    TQedTableList list;
    int lineNo = 0;
    while (!text.empty()) {
        const std::size_t nl = text.find('\n');
        std::string_view line = text.substr(0, nl);
        text = nl == std::string_view::npos ? std::string_view{} : text.substr(nl + 1);
        ++lineNo;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        // Blank lines are skipped but still counted, so error messages name the right line of the
        // text.
        if (line.empty()) continue;
        list.push_back(parseLine(line, lineNo));
    }
    return list;
}

} // namespace qed
