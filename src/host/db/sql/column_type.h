#pragma once

#include "core/json.h"
#include "host/db/sql/json_converters.h"
#include "host/db/sql/result_row.h"
#include "host/db/sql/sql_error.h"
#include "host/db/sql/sql_value.h"

#include <QDateTime>
#include <QAnyStringView>
#include <QString>
#include <QUtf8StringView>

#include <concepts>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace ostrel {

// What a column holds; the kind fixes the SQL type, the bound value and the JSON form.
enum class ColumnKind { integer, text, boolean, dateTime, converted, enumByName };

// How a field type is written to, read from and shown for its column. Nullable columns are
// std::optional of one of these.
template <typename T>
struct ColumnType;

template <>
struct ColumnType<std::int64_t> {
    static constexpr ColumnKind kind = ColumnKind::integer;
    [[nodiscard]] static SqlValue value(std::int64_t v) { return v; }
    [[nodiscard]] static std::int64_t read(const ResultRow& row, int position) { return row.integer(position); }
    [[nodiscard]] static Json json(std::int64_t v) { return v; }
};

template <>
struct ColumnType<QString> {
    static constexpr ColumnKind kind = ColumnKind::text;
    [[nodiscard]] static SqlValue value(const QString& v) { return utf8(v); }
    [[nodiscard]] static QString read(const ResultRow& row, int position) { return row.text(position); }
    [[nodiscard]] static Json json(const QString& v) { return utf8(v); }
};

template <>
struct ColumnType<bool> {
    static constexpr ColumnKind kind = ColumnKind::boolean;
    [[nodiscard]] static SqlValue value(bool v) { return std::int64_t{v ? 1 : 0}; }
    // 0 is false, any other stored number true.
    [[nodiscard]] static bool read(const ResultRow& row, int position) { return row.integer(position) != 0; }
    [[nodiscard]] static Json json(bool v) { return v; }
};

// Whole seconds since the epoch; the part of a second is dropped (rounded down).
template <>
struct ColumnType<QDateTime> {
    static constexpr ColumnKind kind = ColumnKind::dateTime;
    static constexpr std::int64_t kMsPerSecond = 1000;
    [[nodiscard]] static SqlValue value(const QDateTime& v)
    {
        const std::int64_t ms = v.toMSecsSinceEpoch();
        return ms / kMsPerSecond - (ms % kMsPerSecond < 0 ? 1 : 0);
    }
    // Seconds whose milliseconds would not fit 64 bits fail the read.
    [[nodiscard]] static QDateTime read(const ResultRow& row, int position)
    {
        const std::int64_t seconds = row.integer(position);
        if (seconds > std::numeric_limits<std::int64_t>::max() / kMsPerSecond
            || seconds < std::numeric_limits<std::int64_t>::min() / kMsPerSecond)
            throw RowReadError("time out of range: " + std::to_string(seconds));
        return fromMs(seconds * kMsPerSecond);
    }
    [[nodiscard]] static Json json(const QDateTime& v) { return msJson(v); }
};

// A stored whole number used where an int is expected (a minute of the day, a weekday); one
// outside int's range fails the read, as it fails the JSON reader.
[[nodiscard]] inline int storedInt(std::int64_t value)
{
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        throw RowReadError("whole number out of range: " + std::to_string(value));
    return static_cast<int>(value);
}

// The converter of a field type stored as JSON text.
template <typename T>
struct ConverterOf {};
template <>
struct ConverterOf<LText> {
    using type = LTextConverter;
};
template <>
struct ConverterOf<std::vector<LText>> {
    using type = LTextListConverter;
};
template <>
struct ConverterOf<std::vector<std::int64_t>> {
    using type = IntListConverter;
};

// Stored like any list of whole numbers; one outside int's range fails the read.
struct StoredIntListConverter : JsonConverter<StoredIntListConverter, std::vector<int>> {
    [[nodiscard]] static Json toJson(const std::vector<int>& value) { return Json(value); }
    [[nodiscard]] static std::vector<int> fromJson(const Json& json)
    {
        std::vector<int> out;
        for (const std::int64_t value : IntListConverter::fromJson(json))
            out.push_back(storedInt(value));
        return out;
    }
};
template <>
struct ConverterOf<std::vector<int>> {
    using type = StoredIntListConverter;
};
template <>
struct ConverterOf<QStringList> {
    using type = StringListConverter;
};

template <typename R>
concept JsonRecord = requires(const R& record, const Json& json) {
    { record.toJson() } -> std::convertible_to<Json>;
    { R::fromJson(json) } -> std::same_as<R>;
};
template <JsonRecord R>
struct ConverterOf<std::vector<R>> {
    using type = RecordListConverter<R>;
};

template <typename T>
concept Converted = requires { typename ConverterOf<T>::type; };

template <Converted T>
struct ColumnType<T> {
    using Converter = typename ConverterOf<T>::type;
    static constexpr ColumnKind kind = ColumnKind::converted;
    [[nodiscard]] static SqlValue value(const T& v) { return Converter::encode(v); }
    [[nodiscard]] static T read(const ResultRow& row, int position) { return Converter::decode(row.utf8(position)); }
    [[nodiscard]] static Json json(const T& v) { return Converter::toJson(v); }
};

// Specialised for an enum stored by name, as `StoredByName<nameOf, fromName>`.
template <typename E>
struct EnumByName;

// The stored names of an enum, given by its two name functions.
template <auto NameOf, auto FromName>
struct StoredByName {
    [[nodiscard]] static QString name(auto value) { return NameOf(value); }
    [[nodiscard]] static auto fromName(QAnyStringView name) { return FromName(name); }
};

template <typename E>
concept NamedEnum = std::is_enum_v<E> && requires(E value) { EnumByName<E>::name(value); };

template <NamedEnum E>
struct ColumnType<E> {
    static constexpr ColumnKind kind = ColumnKind::enumByName;
    [[nodiscard]] static SqlValue value(E v) { return utf8(EnumByName<E>::name(v)); }
    // Names match exactly, case included; an unknown name fails the read.
    [[nodiscard]] static E read(const ResultRow& row, int position)
    {
        const std::string_view stored = row.utf8(position);
        if (const std::optional<E> value = EnumByName<E>::fromName(QUtf8StringView(stored.data(), static_cast<qsizetype>(stored.size()))))
            return *value;
        throw RowReadError("unknown name: " + std::string(stored));
    }
    [[nodiscard]] static Json json(E v) { return utf8(EnumByName<E>::name(v)); }
};

} // namespace ostrel
