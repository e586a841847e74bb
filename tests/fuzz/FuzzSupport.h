#pragma once
// The bytes a fuzzer hands a harness, taken apart into the choices a harness makes. Reading
// past the end gives zeros, so every input, however short, means something.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

// A broken promise: says which, and aborts, which libFuzzer and the replay both report.
#define FUZZ_CHECK(cond, what)                                                                     \
    do {                                                                                           \
        if (!(cond)) {                                                                             \
            std::fprintf(stderr, "%s:%d: check failed: %s: %s\n", __FILE__, __LINE__, #cond,       \
                         std::string(what).c_str());                                               \
            std::abort();                                                                          \
        }                                                                                          \
    } while (0)

namespace fuzz {

class FuzzInput {
public:
    FuzzInput(const std::uint8_t* data, std::size_t size) : p_(data), end_(data + size) {}

    bool Empty() const { return p_ >= end_; }
    std::size_t Left() const { return std::size_t(end_ - p_); }

    std::uint8_t Byte() { return p_ < end_ ? *p_++ : 0; }
    bool Bool() { return Byte() & 1; }
    // A number in lo..hi.
    int Range(int lo, int hi) {
        const unsigned span = unsigned(hi - lo) + 1;
        unsigned v = Byte();
        if (span > 256) v = v << 8 | Byte();
        return lo + int(v % span);
    }
    // Up to maxLen raw bytes.
    std::string Bytes(std::size_t maxLen) {
        const std::size_t n = std::min<std::size_t>(Range(0, int(maxLen)), Left());
        std::string s(reinterpret_cast<const char*>(p_), n);
        p_ += n;
        return s;
    }
    // Everything not read yet.
    std::string Rest() {
        std::string s(reinterpret_cast<const char*>(p_), Left());
        p_ = end_;
        return s;
    }

private:
    const std::uint8_t* p_;
    const std::uint8_t* end_;
};

// A folder of this process for the files a harness writes: in memory where the machine has
// /dev/shm, removed when the process ends.
inline const std::string& ScratchDir() {
    static const std::string dir = [] {
        namespace fs = std::filesystem;
        const fs::path base =
            ::access("/dev/shm", W_OK) == 0 ? fs::path("/dev/shm") : fs::temp_directory_path();
        std::string t = (base / "quillant-fuzz-XXXXXX").string();
        if (!::mkdtemp(t.data())) std::abort();
        static const std::string keep = t;
        std::atexit([] {
            std::error_code ec;
            fs::remove_all(keep, ec);
        });
        return t;
    }();
    return dir;
}

inline void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
}

inline std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

} // namespace fuzz
