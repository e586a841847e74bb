// Random key sequences through the built-in command tables, some of them switched on or off,
// checked against a model of translation: modifier keys are never commands, a key after the
// literal-next command is typed as it is, the first active table that knows a key (or the
// second key of a sequence) decides, and an unknown second key is swallowed.

#include "FuzzSupport.h"
#include "editor/CommandTable.h"

#include <iterator>

using namespace qed;

namespace {

// Model of the command processor: active holds the records of each switched-on table in search
// order, and state records whether the next key is a second key or is to be typed literally.
struct TableModel {
    std::vector<std::vector<TQedCommandRecord>> active; // in list order
    enum { Idle, Second, Literal } state = Idle;
    // The first key and its shift code of a pending two-key sequence; the second key must match
    // both.
    TQedKey firstKey = 0;
    std::uint8_t firstShift = 0;

    // Keys that never make a command; pressing one between the two keys of a sequence leaves the
    // wait open.
    static bool modifier(TQedKey k) {
        return k == VK_SHIFT || k == VK_CONTROL || k == VK_MENU || k == VK_CAPITAL ||
               k == VK_NUMLOCK || k == VK_SCROLL;
    }

    TQedCommand translate(TQedKey key, unsigned shift) {
        // A modifier leaves state as it is, so a pending Literal still applies to the next real
        // key.
        if (modifier(key)) return state == Second ? ccWaitSecond : ccNotCommand;
        if (state == Literal) {
            state = Idle;
            return ccNotCommand;
        }
        // Shift flags as the records code them: Ctrl 4, Shift 2, Alt 8, so Ctrl+Shift gives 6.
        const std::uint8_t ss = std::uint8_t(
            ((shift & ssCtrl) ? 4 : 0) | ((shift & ssShift) ? 2 : 0) | ((shift & ssAlt) ? 8 : 0));
        // Tables are searched in order, and the first record that matches decides, so a key in two
        // active tables takes the earlier table's command.
        for (const auto& records : active)
            for (const TQedCommandRecord& r : records) {
                if (state == Idle) {
                    if (r.Key1 != key || r.SS1 != ss) continue;
                    if (r.Key2 == 0) {
                        // The literal-next command makes the following non-modifier key
                        // ccNotCommand, whatever it is.
                        if (r.Cmd == ccCtrlChar) state = Literal;
                        return r.Cmd;
                    }
                    state = Second;
                    firstKey = key;
                    firstShift = ss;
                    return ccWaitSecond;
                }
                // While waiting, only two-key records with the same first key and shift count, in
                // any active table.
                if (r.Key2 == 0 || r.Key1 != firstKey || r.SS1 != firstShift || r.Key2 != key)
                    continue;
                // 128 as the second shift matches the second key pressed bare or with Ctrl only:
                // ss 0 or 4.
                if (r.SS2 == ss || (r.SS2 == 128 && (ss == 0 || ss == 4))) {
                    state = r.Cmd == ccCtrlChar ? Literal : Idle;
                    return r.Cmd;
                }
            }
        // A key no table knows after a first key is swallowed and ends the wait; otherwise it is
        // plain typing.
        const bool pending = state == Second;
        state = Idle;
        return pending ? ccSwallowed : ccNotCommand;
    }
};

const char* const kTables[] = {"Default", "WordStar", "Grid"};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzInput in(data, size);
    TQedCommandProcessor processor;
    TableModel model;
    // Which tables are on, and in what order they are searched.
    const int order = in.Range(0, 5);
    static const int orders[6][3] = {{0, 1, 2}, {0, 2, 1}, {1, 0, 2},
                                     {1, 2, 0}, {2, 0, 1}, {2, 1, 0}};
    const std::uint8_t on = in.Byte();
    std::vector<TQedCommandTable> tables;
    for (int k = 0; k < 3; ++k) {
        const char* name = kTables[orders[order][k]];
        const bool active = on >> k & 1;
        if (active) model.active.push_back(BuiltInRecords(name));
        // Kept as values in `tables` so that the records survive ClearTables; rebuilding in this
        // order makes the processor search in the same order as the model.
        tables.push_back(processor.Table(name));
        tables.back().Active = active;
    }
    processor.ClearTables();
    for (const TQedCommandTable& t : tables) {
        TQedCommandTable& made = processor.CreateCommandTable(t.TableName, t.Active);
        for (const TQedCommandRecord& r : t.Records())
            made.Add(r);
    }
    // The keys the tables use, and any other.
    std::vector<TQedKey> keys = {VK_SHIFT, VK_CONTROL, VK_MENU, VK_CAPITAL};
    // Every key any built-in table uses, active or not, so that known keys come up often.
    for (const char* name : kTables)
        for (const TQedCommandRecord& r : BuiltInRecords(name)) {
            keys.push_back(r.Key1);
            if (r.Key2) keys.push_back(r.Key2);
        }
    while (!in.Empty()) {
        const int how = in.Range(0, 7);
        // Key and shift are read before the operation is chosen, so each step takes the same bytes
        // for them whatever it does.
        const TQedKey key =
            in.Bool() ? keys[std::size_t(in.Range(0, int(keys.size()) - 1))] : TQedKey(in.Byte());
        const unsigned shift = in.Byte() & (ssShift | ssAlt | ssCtrl);
        TQedCommand got, want;
        if (how == 0) {
            got = processor.TranslateSystemKey(key);
            // A system key is modelled as the key with Alt held.
            want = model.translate(key, ssAlt);
        } else if (how == 1) {
            const char ch = char(in.Byte());
            got = processor.TranslateChar(ch, shift);
            auto c = static_cast<unsigned char>(ch);
            // Control characters 1 to 26 stand for Ctrl plus a letter, so 3 is modelled as 'C';
            // lower case is folded to upper.
            if (c >= 1 && c <= 26)
                c = static_cast<unsigned char>('A' + c - 1);
            else if (c >= 'a' && c <= 'z')
                c = static_cast<unsigned char>(c - 'a' + 'A');
            want = model.translate(TQedKey(c), shift);
        } else if (how == 2) {
            processor.Reset();
            // Reset is checked by putting the model back to Idle and comparing the keys that
            // follow.
            model.state = TableModel::Idle;
            continue;
        } else {
            got = processor.Translate(key, shift);
            want = model.translate(key, shift);
        }
        FUZZ_CHECK(got == want, "key " + std::to_string(key) + " shift " + std::to_string(shift) +
                                    ": " + std::to_string(got) + " for " + std::to_string(want));
        FUZZ_CHECK(got <= ccLastNamed || got == ccWaitSecond || got == ccNotCommand ||
                       got == ccSwallowed,
                   "a command the editor knows");
    }
    return 0;
}
