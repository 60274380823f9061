#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace ostrel {

// Object members keep their order: stored and sent JSON has a fixed key order.
using Json = nlohmann::ordered_json;

// A JSON value that does not have the shape a record needs.
class JsonFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

[[nodiscard]] inline std::string utf8(const QString& text)
{
    return text.toStdString();
}
[[nodiscard]] inline QString fromUtf8(const std::string& text)
{
    return QString::fromStdString(text);
}

// Compact text form; non-Latin text is written as itself, not escaped.
[[nodiscard]] std::string dumpJson(const Json& value);
// The deepest nesting of lists and objects a JSON text read from outside or from storage may have.
inline constexpr int kMaxJsonDepth = 64;

// Parses a JSON text; throws JsonFormatError when it is not JSON, holds a number beyond the
// range of a double, or nests deeper than kMaxJsonDepth.
[[nodiscard]] Json parseJson(const std::string& text);

// Times travel as whole milliseconds since the Unix epoch.
[[nodiscard]] inline Json msJson(const QDateTime& time)
{
    return time.toMSecsSinceEpoch();
}
[[nodiscard]] inline Json msJson(const std::optional<QDateTime>& time)
{
    return time ? msJson(*time) : Json(nullptr);
}
// The range of a JavaScript Date on the phones; times further from the epoch are refused.
inline constexpr std::int64_t kMaxTimeMs = 8'640'000'000'000'000;

[[nodiscard]] inline QDateTime fromMs(std::int64_t ms)
{
    return QDateTime::fromMSecsSinceEpoch(ms);
}

// A value that is none is written as null.
[[nodiscard]] inline Json textJson(const std::optional<QString>& text)
{
    return text ? Json(utf8(*text)) : Json(nullptr);
}
[[nodiscard]] inline Json integerJson(const std::optional<std::int64_t>& number)
{
    return number ? Json(*number) : Json(nullptr);
}

[[nodiscard]] Json textListJson(const QStringList& texts);

// The list's records, each by its own toJson, in list order.
template <typename Record>
[[nodiscard]] Json recordsJson(const std::vector<Record>& records)
{
    Json out = Json::array();
    for (const auto& record : records)
        out.push_back(record.toJson());
    return out;
}

// Reads the members of one JSON object by the records' rules: an absent or null member takes
// the default, a required member that is absent fails, a present value of the wrong kind
// (a text for a number, a fraction for a whole number, a non-list for a list) fails.
class JsonFields {
public:
    // Fails unless the value is an object; `what` names the record in the error.
    JsonFields(const Json& value, const char* what);

    [[nodiscard]] bool has(const char* key) const;
    // The member's value, or nullptr when absent or null.
    [[nodiscard]] const Json* find(const char* key) const;
    // The member's value as it stands, null when absent; for readers that never fail.
    [[nodiscard]] const Json& member(const char* key) const;

    [[nodiscard]] QString text(const char* key, const QString& fallback = {}) const;
    [[nodiscard]] std::optional<QString> optText(const char* key) const;
    [[nodiscard]] QString requiredText(const char* key) const;

    [[nodiscard]] std::int64_t integer(const char* key, std::int64_t fallback = 0) const;
    [[nodiscard]] std::optional<std::int64_t> optInteger(const char* key) const;
    [[nodiscard]] std::int64_t requiredInteger(const char* key) const;
    // A whole number that must also fit an int (minutes, weekdays, digits).
    [[nodiscard]] std::optional<int> optInt(const char* key) const;

    [[nodiscard]] double number(const char* key, double fallback = 0) const;
    [[nodiscard]] bool boolean(const char* key, bool fallback = false) const;

    // Milliseconds since the epoch, within kMaxTimeMs of it, as a local date-time.
    [[nodiscard]] std::optional<QDateTime> optTime(const char* key) const;

    // An object member: absent or null gives nullptr; required fails when absent.
    [[nodiscard]] const Json* optObject(const char* key) const;
    [[nodiscard]] const Json& requiredObject(const char* key) const;

    [[nodiscard]] QStringList textList(const char* key) const;
    [[nodiscard]] std::vector<std::int64_t> integerList(const char* key) const;
    [[nodiscard]] std::vector<int> intList(const char* key) const;

    // A list member read element by element; absent or null gives an empty list.
    template <typename ReadElement>
    [[nodiscard]] auto list(const char* key, ReadElement read) const
    {
        std::vector<decltype(read(std::declval<const Json&>()))> out;
        if (const Json* v = find(key)) {
            if (!v->is_array())
                fail(key, "a list");
            out.reserve(v->size());
            for (const auto& element : *v)
                out.push_back(read(element));
        }
        return out;
    }

    // A list of records, more forgiving than `list`: anything but a list gives an empty list.
    // Every element must be an object and is read by `read`.
    template <typename ReadRecord>
    [[nodiscard]] auto recordList(const char* key, ReadRecord read) const
    {
        std::vector<decltype(read(std::declval<const Json&>()))> out;
        const Json* v = find(key);
        if (!v || !v->is_array())
            return out;
        out.reserve(v->size());
        for (const auto& element : *v) {
            if (!element.is_object())
                fail(key, "a list of objects");
            out.push_back(read(element));
        }
        return out;
    }

    [[noreturn]] void fail(const char* key, const char* expected) const;

private:
    const Json& m_value;
    const char* m_what;
};

// Element readers for JsonFields::list and single values.
[[nodiscard]] QString jsonText(const Json& value);
[[nodiscard]] std::int64_t jsonInteger(const Json& value);
[[nodiscard]] bool isJsonInteger(const Json& value);

} // namespace ostrel
