#pragma once
// Helpers shared by the engine tests: building a store from paragraphs and reading it back.

#include "editor/Controller.h"
#include "editor/CustomEditor.h"
#include "editor/ParaList.h"

#include <memory>

#include <string>
#include <vector>

namespace enginetest {

using Paras = std::vector<std::string>;

inline Paras paras(qed::TParaList& l) {
    Paras out;
    for (std::int32_t p = 1; p <= l.ParaCount(); ++p) {
        const qed::TParaNode* n = l.GetPara(p);
        out.emplace_back(n->chars(), n->Length);
    }
    return out;
}

// Fills a new store with exactly these paragraphs, as unmodified text without history.
inline void fill(qed::TParaList& l, const Paras& ps) {
    std::string text;
    for (std::size_t i = 0; i < ps.size(); ++i)
        text += (i ? "\r\n" : "") + ps[i];
    std::int32_t para = 1, pos = 1;
    if (!text.empty()) l.InsertText(para, pos, text.c_str());
    l.UndoBuffer().Clear();
    l.SetModified(false);
}

// A view that records what the store tells it and owns positions the store keeps in step.
class RecordingView : public qed::TQedParaView {
public:
    std::vector<qed::TParaPos> positions;
    std::vector<std::pair<std::int32_t, std::int32_t>> changes;
    int repositions = 0;
    int busy = 0;

    int TrackedPositionCount() const override { return int(positions.size()); }
    qed::TParaPos& TrackedPosition(int i) override { return positions[std::size_t(i)]; }
    void LinesChanged(std::int32_t f, std::int32_t l) override { changes.emplace_back(f, l); }
    void Reposition() override { ++repositions; }
    void BeginBusy() override { ++busy; }
};

// A platform timer that never ticks on its own.
class IdleTimer : public qed::TQedPlatformTimer {
public:
    bool Start(std::uint32_t) override { return true; }
    void Stop() override {}
    std::uint32_t TickCount() const override { return 0; }
};

// What an editor asks of its window, recorded.
class RecordingHost : public qed::TQedEditorHost {
public:
    std::string clipboard;
    bool clipboardWorks = true;
    int beeps = 0, statusPosts = 0, busy = 0, invalidations = 0;
    int caretX = 0, caretY = 0;
    bool caretVisible = false;
    void InvalidateLines(std::int32_t, std::int32_t) override { ++invalidations; }
    void InvalidateAll() override {}
    void PlaceCaret(int x, int y, bool visible) override {
        caretX = x;
        caretY = y;
        caretVisible = visible;
    }
    void CaretShapeChanged() override {}
    void ScrollBarsChanged() override {}
    void PostStatus() override { ++statusPosts; }
    void Beep() override { ++beeps; }
    bool ClipboardText(std::string& text) override {
        text = clipboard;
        return clipboardWorks;
    }
    bool SetClipboardText(const std::string& text) override {
        if (!clipboardWorks) return false;
        clipboard = text;
        return true;
    }
    void BeginBusy() override { ++busy; }
    void EndBusy() override {}
    int BookmarkGlyphWidth() const override { return 10; }
    int BookmarkGlyphHeight() const override { return 10; }
};

// The paragraphs of an editor's text, joined by "\n".
inline std::string TextOf(qed::TQedCustomEditor& ed) {
    std::string out;
    for (std::int32_t p = 1; p <= ed.ParaCount(); ++p) {
        if (p > 1) out += '\n';
        out += ed.GetPara(p);
    }
    return out;
}

// An editor of 20 visible columns and 10 visible rows, characters 8 x 16 pixels, with the
// built-in key tables, holding `text` (paragraphs split at "\n") unmodified and without history.
struct EditorFixture {
    RecordingHost host;
    std::unique_ptr<qed::TQedController> controller =
        std::make_unique<qed::TQedController>(std::make_unique<IdleTimer>());
    qed::TQedCustomEditor ed;

    explicit EditorFixture(const std::string& text = "") {
        ed.SetHost(&host);
        ed.SetController(controller.get());
        ed.SetFontMetrics(8, 16);
        ed.SetClientSize(8 * 20 + 30, 16 * 10);
        Load(text);
    }
    void Load(const std::string& text) {
        ed.Clear();
        std::string crlf;
        for (char c : text)
            crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
        ed.InsertString(crlf);
        ed.Store().UndoBuffer().Clear();
        ed.SetModified(false);
        ed.SetCaretPosition(1, 1);
    }
    std::string Text() { return TextOf(ed); }
    qed::TQedDisplayPos Caret() const { return ed.Caret(); }
};

} // namespace enginetest
