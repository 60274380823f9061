#pragma once

#include "core/json.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace ostrel {

// Reads the fields of one message payload; every refusal is a "bad_request" ProtocolException.
class Payload {
public:
    static constexpr qsizetype kDefaultMaxLength = 2000;

    explicit Payload(Json object) : m_object(std::move(object)) {}

    // A whole number, or a finite real without fraction strictly inside +-10^15.
    [[nodiscard]] std::optional<std::int64_t> intOrNull(const char* key) const;
    [[nodiscard]] std::int64_t integer(const char* key, std::int64_t fallback = 0) const;
    // At most `maxLength` UTF-16 code units.
    [[nodiscard]] std::optional<QString> stringOrNull(const char* key, qsizetype maxLength) const;
    [[nodiscard]] QString string(const char* key, qsizetype max = kDefaultMaxLength) const;
    // Only the JSON value true is true.
    [[nodiscard]] bool flag(const char* key) const;
    [[nodiscard]] Json map(const char* key, bool required = true) const;

private:
    // None when the key is absent or null.
    [[nodiscard]] const Json* value(const char* key) const;

    Json m_object;
};

} // namespace ostrel
