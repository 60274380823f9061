#pragma once

#include <stdexcept>
#include <string>

namespace ostrel {

// SQLite refused or failed a statement; `code` is its extended result code.
class SqlError : public std::runtime_error {
public:
    SqlError(int code, const std::string& message);

    [[nodiscard]] int code() const { return m_code; }
    // The low 8 bits of the extended code: SQLITE_CORRUPT, SQLITE_FULL and so on.
    [[nodiscard]] int primaryCode() const { return m_code & kPrimaryCodeMask; }
    // A NOT NULL, CHECK, UNIQUE, PRIMARY KEY or FOREIGN KEY constraint refused the write.
    [[nodiscard]] bool isConstraint() const;

private:
    static constexpr int kPrimaryCodeMask = 0xff;
    int m_code;
};

// A write that the table's integrity check refused before anything reached SQLite.
class InvalidDataError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A stored value that cannot be read as its column's kind.
class RowReadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace ostrel
