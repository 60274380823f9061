#pragma once

#include <cstdint>
#include <stdexcept>

namespace ostrel {

// A staff action that the current state does not allow. Its message is the English text staff
// see (translated where it is shown); it is an answer, not a fault, so it stays out of the
// error log. Invalid input is refused with std::invalid_argument instead.
class RefusedAction : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A file refused for its size before it is read. Its text names the file's size as "{size}" and
// the largest size taken as "{max}".
class FileTooLarge : public RefusedAction {
public:
    FileTooLarge(const char* text, std::int64_t size, std::int64_t limit) : RefusedAction(text), m_size(size), m_limit(limit) {}

    [[nodiscard]] std::int64_t size() const { return m_size; }
    [[nodiscard]] std::int64_t limit() const { return m_limit; }

private:
    std::int64_t m_size;
    std::int64_t m_limit;
};

} // namespace ostrel
