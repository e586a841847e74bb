#include "editor/TextFileEditor.h"

#include "editor/TextFile.h"
#include "editor/TextFileReader.h"
#include "fileio/InOutError.h"

#include <algorithm>
#include <cerrno>
#include <vector>

namespace qed {

void TQedCustomTextFileEditor::SetFileName(const std::string& name) {
    std::string n = name;
    if (n.size() > 1 && n.back() == '.') n.pop_back();
    // File names differ by case on this system, so the comparison keeps case.
    if (n == fileName_) return;
    isOpen_ = false;
    fileName_ = n;
}

void TQedCustomTextFileEditor::SetIsOpen(bool open) {
    if (open == isOpen_) return;
    if (open) {
        if (!fileName_.empty()) LoadFromFile(fileName_);
    } else {
        Clear();
        isOpen_ = false;
    }
}

void TQedCustomTextFileEditor::SetEncodingInfo(TQedEncodingInfo info) {
    bom_ = info.Encoding == TQedEncoding::Utf8 && info.Bom;
    store_->SetEncoding(info.Encoding);
    clampCaretToText();
    host_->InvalidateAll();
}

void TQedCustomTextFileEditor::loadFile(const std::string& name, bool decideLineEnds,
                                        bool& lfOnly) {
    // The text is read into a store of its own, which takes the place of the text shown only
    // when the whole file was read as it stood: a load that fails leaves the text, its name,
    // state and undo as they were. A file written to meanwhile is read once more.
    TQedBusyScope busy(*host_);
    std::unique_ptr<TParaList> fresh;
    TQedEncodingInfo info;
    ErrorCode err = kOk;
    try {
        for (int attempt = 1;; ++attempt) {
            TQedTextFileReader reader(name);
            const TQedTextFacts facts = reader.Scan(DefaultEncoding);
            lfOnly = decideLineEnds && facts.LfOnly;
            info = facts.Encoding;
            if (forcedEncoding_)
                info = {*forcedEncoding_, info.Bom && *forcedEncoding_ == TQedEncoding::Utf8};
            fresh = newStore();
            fresh->SetEncoding(info.Encoding);
            err = readLines(reader, *fresh, info.Bom, lfOnly);
            if (reader.Unchanged()) break;
            if (attempt == 2)
                throw EInOutError("\"" + name +
                                      "\" changed while it was being read, and was not opened. "
                                      "Open it again when nothing is writing to it.",
                                  EAGAIN);
        }
    } catch (...) {
        isOpen_ = false;
        throw;
    }
    SetFileName(name);
    bom_ = info.Bom;
    fresh->SetModified(false);
    installStore(std::move(fresh));
    Reposition();
    isOpen_ = err == kOk;
    DoOnError(err);
}

ErrorCode TQedCustomTextFileEditor::readLines(TQedTextFileReader& reader, TParaList& store,
                                              bool bom, bool lfOnly) {
    // Every character of every line is kept: an over-long line becomes several paragraphs.
    ErrorCode err = kOk;
    reader.ForEachLine(
        bom ? kUtf8Bom.size() : 0, lfOnly,
        [&](const char* line, std::int32_t len) {
            err = store.AppendLine(line, len, TrimWhiteSpace);
            return err == kOk;
        },
        [&](const char* line, std::int32_t len) {
            const std::int32_t taken = store.AppendLineHead(line, len, err);
            return err == kOk ? taken : -1;
        });
    return err;
}

void TQedCustomTextFileEditor::LoadFromFile(const std::string& name) {
    bool lfOnly = false;
    loadFile(name, false, lfOnly);
}

void TQedCustomTextFileEditor::LoadFromFileAs(const std::string& name, TQedEncoding encoding) {
    forcedEncoding_ = encoding;
    struct Reset {
        std::optional<TQedEncoding>& e;
        ~Reset() { e.reset(); }
    } reset{forcedEncoding_};
    LoadFromFile(name);
}

std::size_t TQedCustomTextFileEditor::ConvertTo(TQedEncoding to) {
    const TQedEncoding from = Encoding();
    if (to == from || readOnly_) return 0;
    TQedBusyScope busy(*host_);
    std::size_t lost = 0;
    ErrorCode err = kOk;
    bool changed = false;
    {
        TUndoGroupScope group(*store_);
        for (std::int32_t p = 1, count = ParaCount(); p <= count && !err; ++p) {
            const TParaNode* n = store_->GetPara(p);
            const std::string_view text(n->chars(), n->Length);
            const std::string converted = ConvertText(text, from, to, &lost);
            if (converted == text) continue;
            err = store_->ReplaceChars(p, 1, n->Length, converted.data(),
                                       std::int32_t(converted.size()));
            changed = changed || !err;
        }
        if (!err) store_->ChangeEncoding(to);
    }
    if (err) {
        // Nothing is half converted: what the group changed is taken back.
        TParaPos at;
        if (changed) store_->Undo(at);
        DoOnError(err);
        return 0;
    }
    bom_ = false;
    clampCaretToText();
    textChanged();
    return lost;
}

void TQedCustomTextFileEditor::SaveToFile(const std::string& name) {
    SaveWithLineEnd(name, "\r\n");
}

void TQedCustomTextFileEditor::SaveWithLineEnd(const std::string& name, std::string_view lineEnd) {
    if (name.empty()) return;
    TQedBusyScope busy(*host_);
    const std::string backup = MakeBackup ? BackupNameFor(name, backupExt_) : std::string();
    TParaList& store = *store_;
    ReplaceFile(
        name,
        [&](TQedFileSink& out) {
            if (bom_) out.Write(kUtf8Bom);
            store.ForEachPara([&](const TParaNode& n) {
                // The last paragraph ends the file without a line break when it is empty.
                if (n.Next == kNoNode && n.Length == 0) return;
                out.WriteLine(n.chars(), n.Length, n.Continues ? std::string_view() : lineEnd);
            });
        },
        backup);
    SetModified(false);
}

std::optional<std::string> TQedCustomTextFileEditor::GetSelectedText() {
    if (!HasSelection()) return std::nullopt;
    TParaPos from, to;
    selectionOrdered(from, to);
    std::int64_t size = 0;
    for (std::int32_t p = from.Para; p <= to.Para; ++p) {
        const std::int32_t len = store_->ParaLength(p);
        const std::int32_t a = p == from.Para ? std::min(from.Pos, len + 1) : 1;
        const std::int32_t b = p == to.Para ? std::min(to.Pos, len + 1) : len + 1;
        size += std::max(b - a, 0) + (p < to.Para ? 2 : 0);
        if (size > 65520) break;
    }
    if (size > 65520) {
        DoOnError(kErrRegionTooLarge);
        return std::nullopt;
    }
    return SelectionText();
}

void TQedCustomTextFileEditor::InsertFile(const std::string& name) {
    if (readOnly_) return;
    // The inserted file may be in another encoding than the text: its characters are
    // written in the text's own.
    const std::string raw = ReadTextFile(name);
    const TQedEncodingInfo theirs = DetectEncoding(raw, Encoding());
    std::string_view body = raw;
    if (theirs.Bom) body.remove_prefix(kUtf8Bom.size());
    const std::string bytes = ConvertText(body, theirs.Encoding, Encoding());
    const TQedDisplayPos at = caret_;
    const std::int32_t limit = std::max(ParaLengthLimit(), 1);
    std::string text;
    text.reserve(bytes.size() + bytes.size() / 16);
    // Lines longer than a paragraph may be are cut as a loader cuts them; the paragraphs
    // (counted from the first one the insertion touches) whose line goes on are noted.
    std::vector<std::int32_t> continued;
    std::int32_t para = 0;
    ForEachLine(bytes, false, [&](const char* line, std::int32_t len) {
        do {
            const std::int32_t piece = TParaList::PieceLength(line, len, limit, Encoding());
            text.append(line, std::size_t(piece));
            text += "\r\n";
            if (piece < len) continued.push_back(para);
            ++para;
            line += piece;
            len -= piece;
        } while (len > 0);
        return true;
    });
    TParaPos from, to;
    if (HasSelection())
        selectionOrdered(from, to);
    else
        from = caretPP_;
    ErrorCode err;
    {
        TUndoGroupScope group(*store_);
        err = InsertString(text);
        if (!err)
            for (const std::int32_t k : continued)
                store_->SetContinues(from.Para + k, true);
    }
    DoOnError(err);
    moveCaret(at, false);
}

} // namespace qed
