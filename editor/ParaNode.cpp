/*
 * Hands out paragraph nodes by handle: destroyed nodes are chained through Next and reused first;
 * otherwise handles are taken in order, and a 256-node chunk is added as each one fills.
 */
#include "editor/ParaNode.h"

#include <new>

namespace qed {

NodeHandle NodePool::create() {
    NodeHandle h;
    if (freeHead_ != kNoNode) {
        h = freeHead_;
        freeHead_ = (*this)[h].Next;
    } else {
        if ((nextUnused_ >> kShift) >= chunks_.size()) {
            if (nextUnused_ == 0) throw std::bad_alloc(); // every handle in use
            chunks_.push_back(std::make_unique<TParaNode[]>(std::size_t(1) << kShift));
        }
        h = nextUnused_++;
    }
    (*this)[h] = TParaNode{};
    return h;
}

void NodePool::destroy(NodeHandle h) noexcept {
    TParaNode& n = (*this)[h];
    n = TParaNode{};
    n.Next = freeHead_;
    freeHead_ = h;
}

} // namespace qed
