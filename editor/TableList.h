#pragma once
// The stored form of a processor's tables (the TableList property): for each table its name,
// its Active flag and pairs of key sequence and command. A built-in table ("Default",
// "WordStar", "Grid") stores only its differences from the built-in records: a changed or new
// binding, or 0 for a removed one.

#include "editor/CommandTable.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qed {

struct TQedStoredTable {
    std::string Name;
    bool Active = true;
    std::vector<std::pair<std::uint32_t, TQedCommand>> Pairs;
    bool operator==(const TQedStoredTable&) const = default;
};

using TQedTableList = std::vector<TQedStoredTable>;

TQedTableList WriteTableList(const TQedCommandProcessor& processor);
// Replaces every table of the processor with the stored ones.
void ReadTableList(TQedCommandProcessor& processor, const TQedTableList& list);

// The text form: one line per table, `"name" active sequence=command ...`, the sequence in
// hexadecimal. Raises ECmdProcessorError on a line it cannot read.
std::string TableListToText(const TQedTableList& list);
TQedTableList TableListFromText(std::string_view text);

} // namespace qed
