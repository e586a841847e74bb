#pragma once
// Helpers shared by the engine tests: building a store from paragraphs and reading it back.

#include "editor/ParaList.h"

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

} // namespace enginetest
