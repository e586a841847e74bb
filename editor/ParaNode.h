#pragma once
// One paragraph of the store, and the pool that owns every paragraph node. Nodes are named by
// 32-bit handles (0 is "no node"): the links between paragraphs and the undo records that keep
// removed paragraphs refer to nodes by handle.

#include <cstdint>
#include <memory>
#include <vector>

namespace qed {

using NodeHandle = std::uint32_t;
inline constexpr NodeHandle kNoNode = 0;

struct TParaNode {
    char* Text = nullptr;                // Length characters and a NUL; null when never filled
    std::uint16_t* LineStarts = nullptr; // 0-based offsets of display lines; null for one line
    NodeHandle Next = kNoNode;
    NodeHandle Prev = kNoNode;
    std::uint16_t Length = 0;
    // Display lines start at distinct 16-bit offsets: at most 65,535 of them.
    std::uint16_t LineCount = 1;
    std::uint16_t LineCap = 0; // entries in LineStarts
    // Bytes in Text, in eighths: buffers come in multiples of 8 bytes, at most 65,536.
    std::uint16_t AllocEighths : 15 = 0;
    // The paragraph ends without a line break: a file line too long for one paragraph goes on
    // in the next, and is written back as one line.
    bool Continues : 1 = false;

    std::uint32_t alloc() const { return std::uint32_t(AllocEighths) * 8; }
    const char* chars() const { return Text ? Text : ""; }
    // Offset of display line k (1-based) within the paragraph.
    std::uint16_t lineStart(std::int32_t k) const { return k <= 1 ? 0 : LineStarts[k - 1]; }
    // Number of characters of display line k, trailing blanks included.
    std::int32_t lineLength(std::int32_t k) const {
        return (k < LineCount ? lineStart(k + 1) : Length) - lineStart(k);
    }
};

// A loaded text holds one node for each line of its file.
static_assert(sizeof(TParaNode) == 32);

class NodePool {
public:
    NodePool() = default;
    NodePool(const NodePool&) = delete;
    NodePool& operator=(const NodePool&) = delete;

    // A fresh, empty node. Throws std::bad_alloc when memory is exhausted.
    NodeHandle create();
    // Returns the node to the pool; its buffers must already be released.
    void destroy(NodeHandle h) noexcept;

    TParaNode& operator[](NodeHandle h) { return chunks_[h >> kShift][h & kMask]; }
    const TParaNode& operator[](NodeHandle h) const { return chunks_[h >> kShift][h & kMask]; }

private:
    // Small chunks: every editor and every load starts a pool, and most texts are short.
    static constexpr unsigned kShift = 8;
    static constexpr NodeHandle kMask = (1u << kShift) - 1;

    std::vector<std::unique_ptr<TParaNode[]>> chunks_;
    NodeHandle nextUnused_ = 1; // handle 0 stays unused
    NodeHandle freeHead_ = kNoNode;
};

} // namespace qed
