#pragma once
// Command tables: keys, or sequences of two keys, with their shift states mapped to command
// codes; and the processor that translates key-downs through an ordered list of tables.

#include "editor/Commands.h"
#include "editor/VirtualKeys.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace qed {

// One binding; 6 bytes in the stored form.
struct TQedCommandRecord {
    TQedKey Key1 = 0;
    std::uint8_t SS1 = 0;
    TQedKey Key2 = 0; // 0 for a one-key command
    std::uint8_t SS2 = 0;
    TQedCommand Cmd = ccNone;

    // The first four bytes read as one little-endian number.
    std::uint32_t KeySequence() const {
        return std::uint32_t(Key1) | std::uint32_t(SS1) << 8 | std::uint32_t(Key2) << 16 |
               std::uint32_t(SS2) << 24;
    }
    static TQedCommandRecord FromSequence(std::uint32_t sequence, TQedCommand cmd) {
        return {TQedKey(sequence), std::uint8_t(sequence >> 8), TQedKey(sequence >> 16),
                std::uint8_t(sequence >> 24), cmd};
    }
    bool operator==(const TQedCommandRecord&) const = default;
};

class TQedCommandTable {
public:
    explicit TQedCommandTable(std::string name = "(Unknown)", bool active = true)
        : TableName(std::move(name)), Active(active) {}

    std::string TableName;
    bool Active;

    const std::vector<TQedCommandRecord>& Records() const { return records_; }
    // Raises EDuplicateCommand when the key sequence is bound already.
    void Add(const TQedCommandRecord& record);
    // The record bound to a key sequence, or null.
    const TQedCommandRecord* Find(std::uint32_t sequence) const;
    // Binds a key sequence to another command; 0 unbinds it. Adds it when new.
    void Rebind(std::uint32_t sequence, TQedCommand cmd);
    void Clear() { records_.clear(); }

private:
    std::vector<TQedCommandRecord> records_;
};

// The records of the built-in tables, by name ("Default", "WordStar", "Grid", any case);
// empty for any other name.
const std::vector<TQedCommandRecord>& BuiltInRecords(const std::string& tableName);
bool IsBuiltInTable(const std::string& tableName);

class TQedCommandProcessor {
public:
    // Holds the three built-in tables: "Default" active, "WordStar" and "Grid" inactive.
    TQedCommandProcessor();

    // The command for a key-down; shift is a set of TQedShiftState bits.
    TQedCommand Translate(TQedKey key, unsigned shift);
    // A key pressed with Alt arrives as a system key: the Alt bit alone counts.
    TQedCommand TranslateSystemKey(TQedKey key) { return Translate(key, ssAlt); }
    // A character message: its key, with the shift state the keyboard reports now.
    TQedCommand TranslateChar(char ch, unsigned keyboardShift);
    // Forgets a half-typed sequence and the literal-next state.
    void Reset() { state_ = State::Idle; }

    int TableCount() const { return int(tables_.size()); }
    TQedCommandTable& Table(int index);
    const TQedCommandTable& Table(int index) const;
    // Looked up without regard to case; ETableNotFound when there is none.
    TQedCommandTable& Table(const std::string& name);
    int IndexOf(const std::string& name) const; // -1 when missing

    // Adds a table; a name in use gets a number, "(Unknown)" stands for no name.
    TQedCommandTable& CreateCommandTable(const std::string& name, bool active);
    void RemoveTable(int index);
    void RemoveTable(const std::string& name) { RemoveTable(indexOrThrow(name)); }
    void ClearTables() { tables_.clear(); }
    void AddCommand(const std::string& tableName, const TQedCommandRecord& record);

private:
    enum class State { Idle, SecondKey, Literal };
    int indexOrThrow(const std::string& name) const;
    TQedCommand lookup(const TQedCommandTable& table, TQedKey key, std::uint8_t shift);

    std::vector<std::unique_ptr<TQedCommandTable>> tables_;
    State state_ = State::Idle;
    TQedKey firstKey_ = 0;
    std::uint8_t firstShift_ = 0;
};

} // namespace qed
