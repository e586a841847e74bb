/*
 * Builds the three built-in key tables (Default, WordStar and Grid) and keeps named tables in a
 * processor that turns keystrokes into commands. Translate scans the active tables in order, and
 * the first match wins. A small state machine carries state between keystrokes. Idle looks for
 * first keys. SecondKey remembers the first key of a two-key binding. Literal lets the next key
 * through as text after ccCtrlChar.
 */
#include "editor/CommandTable.h"

#include "editor/QedExceptions.h"

#include <algorithm>
#include <cctype>
#include <strings.h>

namespace qed {

namespace {

// Shorthand for the shift bytes stored in the records.
constexpr std::uint8_t S = kShiftBit, C = kCtrlBit, A = kAltBit, CS = kCtrlBit | kShiftBit;

// A single-key record: its second key and second shift are 0, and lookup reads Key2 == 0 as "no
// second key".
TQedCommandRecord key(TQedKey k, std::uint8_t ss, TQedCommand cmd) {
    return {k, ss, 0, 0, cmd};
}

std::vector<TQedCommandRecord> makeDefault() {
    // Backspace with or without Shift, and Tab with or without Ctrl, are bound to the same
    // command.
    std::vector<TQedCommandRecord> r = {
        key(VK_LEFT, 0, ccLeft),
        key(VK_RIGHT, 0, ccRight),
        key(VK_LEFT, C, ccWordLeft),
        key(VK_RIGHT, C, ccWordRight),
        key(VK_HOME, 0, ccHome),
        key(VK_END, 0, ccEnd),
        key(VK_DELETE, 0, ccDel),
        key(VK_BACK, 0, ccBack),
        key(VK_BACK, S, ccBack),
        key(VK_PRIOR, C, ccTopOfPage),
        key(VK_NEXT, C, ccBotOfPage),
        key(VK_INSERT, 0, ccIns),
        key('Z', C, ccUndo),
        key(VK_BACK, A, ccRestore),
        key(VK_UP, 0, ccUp),
        key(VK_DOWN, 0, ccDown),
        key(VK_RETURN, C, ccNewLine),
        key(VK_LEFT, S, ccExtendLeft),
        key(VK_RIGHT, S, ccExtendRight),
        key(VK_HOME, S, ccExtendHome),
        key(VK_END, S, ccExtendEnd),
        key(VK_LEFT, CS, ccExtWordLeft),
        key(VK_RIGHT, CS, ccExtWordRight),
        key(VK_PRIOR, S, ccExtendPgUp),
        key(VK_NEXT, S, ccExtendPgDn),
        key(VK_UP, S, ccExtendUp),
        key(VK_DOWN, S, ccExtendDown),
        key(VK_HOME, CS, ccExtFirstPage),
        key(VK_END, CS, ccExtLastPage),
        key(VK_PRIOR, CS, ccExtTopOfPage),
        key(VK_NEXT, CS, ccExtBotOfPage),
        key(VK_DELETE, S, ccCut),
        key('X', C, ccCut),
        key(VK_INSERT, C, ccCopy),
        key('C', C, ccCopy),
        key(VK_INSERT, S, ccPaste),
        key('V', C, ccPaste),
        key(VK_PRIOR, 0, ccPrevPage),
        key(VK_NEXT, 0, ccNextPage),
        key(VK_HOME, C, ccFirstPage),
        key(VK_END, C, ccLastPage),
        key(VK_TAB, 0, ccTab),
        key(VK_TAB, C, ccTab),
        key('Z', CS, ccRedo),
    };
    // Ctrl+digit goes to a marker, and Ctrl+Shift+digit sets one. For example, Ctrl+Shift+3 gives
    // ccSetMarker0 + 3.
    for (int i = 0; i < 10; ++i)
        r.push_back(key(TQedKey('0' + i), C, TQedCommand(ccGotoMarker0 + i)));
    for (int i = 0; i < 10; ++i)
        r.push_back(key(TQedKey('0' + i), CS, TQedCommand(ccSetMarker0 + i)));
    return r;
}

std::vector<TQedCommandRecord> makeWordStar() {
    // A two-key binding: Ctrl plus the first key, then the second key. kAnyCtrl lets the second
    // key match with or without Ctrl, so Ctrl+Q then S or Ctrl+S both give ccHome.
    auto second = [](TQedKey first, TQedKey k, TQedCommand cmd) {
        return TQedCommandRecord{first, C, k, kAnyCtrl, cmd};
    };
    std::vector<TQedCommandRecord> r = {
        key('S', C, ccLeft),        key('D', C, ccRight),        key('E', C, ccUp),
        key('X', C, ccDown),        key('R', C, ccPrevPage),     key('C', C, ccNextPage),
        key('W', C, ccScrollUp),    key('Z', C, ccScrollDown),   key('A', C, ccWordLeft),
        key('F', C, ccWordRight),   second('Q', 'S', ccHome),    second('Q', 'D', ccEnd),
        key('G', C, ccDel),         key('H', C, ccBack),         key('Y', C, ccDelLine),
        second('Q', 'Y', ccDelEol), key('V', C, ccIns),          key('T', C, ccDelWord),
        key('P', C, ccCtrlChar),    second('Q', 'L', ccRestore),
    };
    for (int i = 0; i < 10; ++i)
        r.push_back(second('Q', TQedKey('0' + i), TQedCommand(ccGotoMarker0 + i)));
    for (int i = 0; i < 10; ++i)
        r.push_back(second('K', TQedKey('0' + i), TQedCommand(ccSetMarker0 + i)));
    return r;
}

// Keeps the Default records whose KeySequence is in the list, in Default's order, then appends
// Grid's own records. None of Grid's own key and shift pairs is in the kept list, so adding them
// later raises no duplicate.
std::vector<TQedCommandRecord> makeGrid(const std::vector<TQedCommandRecord>& defaults) {
    // The "Default" bindings a grid keeps, then its own.
    static const std::vector<std::uint32_t> kept = [] {
        std::vector<std::uint32_t> k;
        for (auto [vk, ss] : std::initializer_list<std::pair<TQedKey, std::uint8_t>>{
                 {VK_LEFT, 0},  {VK_RIGHT, 0},  {VK_HOME, 0},  {VK_END, 0},    {VK_DELETE, 0},
                 {VK_BACK, 0},  {VK_INSERT, 0}, {VK_UP, 0},    {VK_DOWN, 0},   {VK_LEFT, S},
                 {VK_RIGHT, S}, {VK_HOME, S},   {VK_END, S},   {VK_PRIOR, S},  {VK_NEXT, S},
                 {VK_UP, S},    {VK_DOWN, S},   {VK_LEFT, CS}, {VK_RIGHT, CS}, {VK_HOME, CS},
                 {VK_END, CS},  {VK_PRIOR, CS}, {VK_NEXT, CS}, {'X', C},       {'C', C},
                 {'V', C},      {VK_PRIOR, 0},  {VK_NEXT, 0},  {VK_HOME, C},   {VK_END, C},
                 {VK_PRIOR, C}, {VK_NEXT, C}})
            k.push_back(key(vk, ss, ccNone).KeySequence());
        return k;
    }();
    std::vector<TQedCommandRecord> r;
    for (const TQedCommandRecord& d : defaults)
        if (std::find(kept.begin(), kept.end(), d.KeySequence()) != kept.end()) r.push_back(d);
    for (TQedCommandRecord own : {key(VK_LEFT, C, ccPageLeft), key(VK_RIGHT, C, ccPageRight),
                                  key('Z', C, ccRestore), key(VK_UP, C, ccTopLeftCell),
                                  key(VK_DOWN, C, ccBotRightCell), key(VK_F2, 0, ccTableEdit)})
        r.push_back(own);
    return r;
}

// Table names are compared without case, so "grid" finds "Grid".
bool sameName(const std::string& a, const std::string& b) {
    return strcasecmp(a.c_str(), b.c_str()) == 0;
}

// A modifier pressed alone is never a command key.
bool isModifierKey(TQedKey key) {
    return key == VK_SHIFT || key == VK_CONTROL || key == VK_MENU || key == VK_CAPITAL ||
           key == VK_NUMLOCK || key == VK_SCROLL;
}

// Maps the ss flags to the record bits; any other bit of shift is dropped.
std::uint8_t shiftByte(unsigned shift) {
    return std::uint8_t(((shift & ssCtrl) ? kCtrlBit : 0) | ((shift & ssShift) ? kShiftBit : 0) |
                        ((shift & ssAlt) ? kAltBit : 0));
}

} // namespace

// The three tables are built once, on first call. Grid is built after Default because it copies
// from it. Any other name gets an empty list.
const std::vector<TQedCommandRecord>& BuiltInRecords(const std::string& tableName) {
    static const std::vector<TQedCommandRecord> defaults = makeDefault();
    static const std::vector<TQedCommandRecord> wordStar = makeWordStar();
    static const std::vector<TQedCommandRecord> grid = makeGrid(defaults);
    static const std::vector<TQedCommandRecord> none;
    if (sameName(tableName, "Default")) return defaults;
    if (sameName(tableName, "WordStar")) return wordStar;
    if (sameName(tableName, "Grid")) return grid;
    return none;
}

bool IsBuiltInTable(const std::string& tableName) {
    return sameName(tableName, "Default") || sameName(tableName, "WordStar") ||
           sameName(tableName, "Grid");
}

// Keystrokes are unique within a table: adding a second record for the same sequence throws.
void TQedCommandTable::Add(const TQedCommandRecord& record) {
    if (Find(record.KeySequence())) throw EDuplicateCommand();
    records_.push_back(record);
}

const TQedCommandRecord* TQedCommandTable::Find(std::uint32_t sequence) const {
    for (const TQedCommandRecord& r : records_)
        if (r.KeySequence() == sequence) return &r;
    return nullptr;
}

// Rebinding to ccNone removes the binding, and rebinding an unbound sequence to ccNone does
// nothing. Otherwise the record is added or its command is replaced.
void TQedCommandTable::Rebind(std::uint32_t sequence, TQedCommand cmd) {
    auto it = std::find_if(records_.begin(), records_.end(),
                           [&](const TQedCommandRecord& r) { return r.KeySequence() == sequence; });
    if (it == records_.end()) {
        if (cmd != ccNone) records_.push_back(TQedCommandRecord::FromSequence(sequence, cmd));
    } else if (cmd == ccNone) {
        records_.erase(it);
    } else {
        it->Cmd = cmd;
    }
}

TQedCommandProcessor::TQedCommandProcessor() {
    // Only Default starts active; WordStar and Grid are present but skipped by Translate until
    // activated.
    for (auto [name, active] : {std::pair{"Default", true}, {"WordStar", false}, {"Grid", false}}) {
        TQedCommandTable& t = CreateCommandTable(name, active);
        for (const TQedCommandRecord& r : BuiltInRecords(name))
            t.Add(r);
    }
}

TQedCommandTable& TQedCommandProcessor::Table(int index) {
    // An index outside 0 to TableCount() - 1 throws instead of reading past the list.
    if (index < 0 || index >= TableCount()) throw ETableNotFound();
    return *tables_[std::size_t(index)];
}

const TQedCommandTable& TQedCommandProcessor::Table(int index) const {
    if (index < 0 || index >= TableCount()) throw ETableNotFound();
    return *tables_[std::size_t(index)];
}

TQedCommandTable& TQedCommandProcessor::Table(const std::string& name) {
    return *tables_[std::size_t(indexOrThrow(name))];
}

int TQedCommandProcessor::IndexOf(const std::string& name) const {
    for (std::size_t i = 0; i < tables_.size(); ++i)
        if (sameName(tables_[i]->TableName, name)) return int(i);
    return -1;
}

int TQedCommandProcessor::indexOrThrow(const std::string& name) const {
    const int i = IndexOf(name);
    if (i < 0) throw ETableNotFound();
    return i;
}

// An empty name becomes "(Unknown)". On a clash, trailing digits are stripped and the lowest free
// number is appended. For example, a second "Default" becomes "Default1", and a later "Default1"
// becomes "Default2".
TQedCommandTable& TQedCommandProcessor::CreateCommandTable(const std::string& name, bool active) {
    std::string unique = name.empty() ? std::string("(Unknown)") : name;
    if (IndexOf(unique) >= 0) {
        std::string stem = unique;
        while (!stem.empty() && std::isdigit(static_cast<unsigned char>(stem.back())))
            stem.pop_back();
        for (int n = 1;; ++n) {
            unique = stem + std::to_string(n);
            if (IndexOf(unique) < 0) break;
        }
    }
    tables_.push_back(std::make_unique<TQedCommandTable>(unique, active));
    return *tables_.back();
}

void TQedCommandProcessor::RemoveTable(int index) {
    if (index < 0 || index >= TableCount()) throw ETableNotFound();
    tables_.erase(tables_.begin() + index);
}

void TQedCommandProcessor::AddCommand(const std::string& tableName,
                                      const TQedCommandRecord& record) {
    Table(tableName).Add(record);
}

// In Idle the first record matching the key and shift decides, so record order matters. A
// single-key record returns its command at once. A two-key record stores the first key and returns
// ccWaitSecond. In SecondKey only records with that stored first key are tried.
TQedCommand TQedCommandProcessor::lookup(const TQedCommandTable& table, TQedKey key,
                                         std::uint8_t shift) {
    for (const TQedCommandRecord& r : table.Records()) {
        if (state_ == State::Idle) {
            if (r.Key1 != key || r.SS1 != shift) continue;
            if (r.Key2 == 0) return r.Cmd;
            firstKey_ = key;
            firstShift_ = shift;
            state_ = State::SecondKey;
            return ccWaitSecond;
        }
        if (r.Key1 != firstKey_ || r.SS1 != firstShift_ || r.Key2 != key || r.Key2 == 0) continue;
        // kAnyCtrl accepts no shift or Ctrl alone; Shift or Alt with the second key does not
        // match.
        if (r.SS2 == shift || (r.SS2 == kAnyCtrl && (shift == 0 || shift == kCtrlBit))) {
            state_ = State::Idle;
            return r.Cmd;
        }
    }
    // No match leaves the state unchanged; Translate then tries the next active table in the same
    // state.
    return ccNone;
}

TQedCommand TQedCommandProcessor::Translate(TQedKey key, unsigned shift) {
    // A lone modifier keeps a pending two-key binding waiting instead of breaking it.
    if (isModifierKey(key)) return state_ == State::SecondKey ? ccWaitSecond : ccNotCommand;
    // After ccCtrlChar the next key is always plain input, never a command, and the state goes
    // back to Idle.
    if (state_ == State::Literal) {
        state_ = State::Idle;
        return ccNotCommand;
    }
    const bool wasPending = state_ == State::SecondKey;
    const std::uint8_t ss = shiftByte(shift);
    for (const auto& table : tables_) {
        if (!table->Active) continue;
        const TQedCommand cmd = lookup(*table, key, ss);
        if (cmd == ccNone) continue;
        // The next key will be taken literally.
        if (cmd == ccCtrlChar) state_ = State::Literal;
        return cmd;
    }
    // If no active table matched, the pending binding is dropped. The unmatched second key is
    // swallowed: for example, Ctrl+Q then W in WordStar gives ccSwallowed.
    state_ = State::Idle;
    return wasPending ? ccSwallowed : ccNotCommand;
}

TQedCommand TQedCommandProcessor::TranslateChar(char ch, unsigned keyboardShift) {
    // A control character stands for its letter held with Ctrl; a letter for its key.
    auto c = static_cast<unsigned char>(ch);
    // For example, character 17 becomes 'Q' (as if Ctrl+Q were pressed), and 'q' also becomes 'Q'.
    if (c >= 1 && c <= 26)
        c = static_cast<unsigned char>('A' + c - 1);
    else if (c >= 'a' && c <= 'z')
        c = static_cast<unsigned char>(c - 'a' + 'A');
    return Translate(TQedKey(c), keyboardShift);
}

} // namespace qed
