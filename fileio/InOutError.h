#pragma once

#include <stdexcept>
#include <string>

namespace qed {

// A file could not be read or written. Code() is the system's error number (errno), 0 when
// the file itself is at fault (a text file holding NUL bytes).
class EInOutError : public std::runtime_error {
public:
    EInOutError(const std::string& message, int code) : std::runtime_error(message), code_(code) {}
    int Code() const { return code_; }

private:
    int code_;
};

} // namespace qed
