#pragma once

#include <QString>

#include <concepts>
#include <cstdint>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

namespace ostrel {

// The value of one named placeholder of a staff text: a text, a number, or nothing. It converts
// implicitly so that calls read hs(key, {{"table", label}, {"n", seats}}).
class TextArg {
public:
    TextArg() = default;
    template <std::integral T>
        requires(!std::same_as<T, bool>)
    TextArg(T number) : m_value(static_cast<std::int64_t>(number))
    {
    }
    TextArg(double number) : m_value(number) {}
    TextArg(QString text) : m_value(std::move(text)) {}
    TextArg(const char* text) : m_value(QString::fromUtf8(text)) {}

    [[nodiscard]] bool isNull() const { return std::holds_alternative<std::monostate>(m_value); }
    // Numbers in decimal, a text as it is, nothing as "null".
    [[nodiscard]] QString toString() const;
    // The count a plural block takes: a whole number, or a text that reads as one.
    [[nodiscard]] std::optional<std::int64_t> wholeNumber() const;

private:
    std::variant<std::monostate, std::int64_t, double, QString> m_value;
};

// Named values for a staff text's placeholders; when a name is given twice the first counts.
using TextArgs = std::vector<std::pair<QString, TextArg>>;

} // namespace ostrel
