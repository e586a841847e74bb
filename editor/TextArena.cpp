#include "editor/TextArena.h"

#include <cstdlib>
#include <new>

namespace qed {

TextArena::~TextArena() {
    for (char* c : chunks_)
        std::free(c);
}

char* TextArena::allocate(std::uint32_t size) {
    if (size > kLargest) {
        void* p = std::malloc(size);
        if (!p) throw std::bad_alloc();
        return static_cast<char*>(p);
    }
    void*& head = freeLists_[size / 8];
    if (head) {
        void* p = head;
        head = *static_cast<void**>(p);
        return static_cast<char*>(p);
    }
    if (bumpLeft_ < size) {
        char* chunk = static_cast<char*>(std::malloc(kChunkSize));
        if (!chunk) throw std::bad_alloc();
        chunks_.push_back(chunk);
        // The tail of the old chunk is not wasted: it is too small for this size, so it
        // goes to the free list of its own size.
        if (bumpLeft_ >= 8) release(bump_, std::uint32_t(bumpLeft_ & ~std::size_t(7)));
        bump_ = chunk;
        bumpLeft_ = kChunkSize;
    }
    char* p = bump_;
    bump_ += size;
    bumpLeft_ -= size;
    return p;
}

void TextArena::release(char* p, std::uint32_t size) noexcept {
    if (!p) return;
    if (size > kLargest) {
        std::free(p);
        return;
    }
    void*& head = freeLists_[size / 8];
    *reinterpret_cast<void**>(p) = head;
    head = p;
}

} // namespace qed
