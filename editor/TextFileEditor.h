#pragma once
// The editor control with a named file: loading, saving with an optional backup, and the
// file's name and state.

#include "editor/CustomEditor.h"

#include <optional>
#include <string_view>

namespace qed {

class TQedTextFileReader;

class TQedCustomTextFileEditor : public TQedCustomEditor {
public:
    const std::string& FileName() const { return fileName_; }
    // A single trailing "." is dropped from a name longer than one character; a new name
    // clears IsOpen.
    void SetFileName(const std::string& name);
    bool IsOpen() const { return isOpen_; }
    // On (with a name) loads the file; off clears the text.
    void SetIsOpen(bool open);
    bool MakeBackup = false;
    const std::string& BackupExt() const { return backupExt_; }
    // The encoding a file takes when nothing in its bytes says which it is, and a new text.
    TQedEncoding DefaultEncoding = TQedEncoding::Utf8;
    // What the text's bytes are, and whether the file began with a UTF-8 byte-order mark
    // (taken off the text on load, written back on save).
    TQedEncodingInfo EncodingInfo() const { return {store_->Encoding(), bom_}; }
    void SetEncodingInfo(TQedEncodingInfo info);
    void SetBackupExt(const std::string& ext) { backupExt_ = ext.substr(0, 3); }

    // Raise EInOutError when the file cannot be read or written; on a failed load the text
    // shown before stays as it was.
    virtual void LoadFromFile(const std::string& name);
    // Loads the file as the given encoding, whatever its bytes look like.
    void LoadFromFileAs(const std::string& name, TQedEncoding encoding);
    // Writes the text's characters in another encoding, as one change that Undo takes back.
    // A character Windows-1252 cannot hold becomes "&#N;"; returns how many did. Nothing
    // changes when a paragraph would grow past its limit (the error is reported).
    std::size_t ConvertTo(TQedEncoding to);
    virtual void SaveToFile(const std::string& name);
    // Saves with the given line end after each paragraph (the last only when it is not
    // empty); SaveToFile is this with CR LF.
    void SaveWithLineEnd(const std::string& name, std::string_view lineEnd);

    // The selection as one block with CR LF between paragraphs; nothing when none is
    // selected, and nothing (after error 264) when it exceeds 65520 bytes.
    std::optional<std::string> GetSelectedText();
    // Inserts a text file at the caret, which stays where it was.
    void InsertFile(const std::string& name);

protected:
    // Puts the lines of a file into a fresh store, read in pieces. lfOnly: read as LF-only
    // text when the file looks like one (see LooksLfOnly) and decideLineEnds, else as CR LF
    // text. A file that cannot be read, is not text, or keeps changing while it is read
    // clears IsOpen and leaves the text as it was.
    void loadFile(const std::string& name, bool decideLineEnds, bool& lfOnly);
    ErrorCode readLines(TQedTextFileReader& reader, TParaList& store, bool bom, bool lfOnly);

    std::string fileName_;
    bool isOpen_ = false;
    bool bom_ = false;
    std::optional<TQedEncoding> forcedEncoding_; // for the one load LoadFromFileAs makes
    std::string backupExt_ = "BAK";
};

} // namespace qed
