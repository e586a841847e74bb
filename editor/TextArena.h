#pragma once
// Memory for paragraph texts. Paragraph buffers come in sizes that are multiples of 8 bytes,
// so small buffers are carved from large chunks and recycled through one free list per size:
// a loaded text then costs little more than its characters, and typing rarely reaches malloc.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace qed {

class TextArena {
public:
    TextArena() = default;
    ~TextArena();
    TextArena(const TextArena&) = delete;
    TextArena& operator=(const TextArena&) = delete;

    // size must be a positive multiple of 8. Throws std::bad_alloc when memory is exhausted.
    char* allocate(std::uint32_t size);
    void release(char* p, std::uint32_t size) noexcept;

private:
    static constexpr std::uint32_t kLargest = 2048; // bigger buffers go straight to malloc
    static constexpr std::size_t kChunkSize = 256 * 1024;

    std::vector<void*> freeLists_ = std::vector<void*>(kLargest / 8 + 1, nullptr);
    std::vector<char*> chunks_;
    char* bump_ = nullptr;
    std::size_t bumpLeft_ = 0;
};

} // namespace qed
