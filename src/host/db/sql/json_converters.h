#pragma once

#include "core/i18n.h"
#include "core/json.h"
#include "core/models/orders.h"

#include <QStringList>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ostrel {

// A column that stores its value as JSON text: encode on every write, decode on every read.
// Encoding is compact and writes non-Latin text as itself; a text that is not JSON, or JSON
// of the wrong shape, fails to decode with JsonFormatError.
template <typename Self, typename T>
struct JsonConverter {
    using Value = T;

    [[nodiscard]] static std::string encode(const T& value) { return dumpJson(Self::toJson(value)); }
    [[nodiscard]] static T decode(std::string_view text) { return Self::fromJson(parseJson(std::string(text))); }
};

// Fails unless the value is a JSON array; `what` names the expected list in the error.
const Json& requireJsonArray(const Json& json, const char* what);

// A list of records with `toJson` and a static `fromJson`, stored as an array of objects;
// every element must be an object.
template <typename Record>
struct RecordListConverter : JsonConverter<RecordListConverter<Record>, std::vector<Record>> {
    [[nodiscard]] static Json toJson(const std::vector<Record>& value)
    {
        Json out = Json::array();
        for (const auto& record : value)
            out.push_back(record.toJson());
        return out;
    }
    [[nodiscard]] static std::vector<Record> fromJson(const Json& json)
    {
        std::vector<Record> out;
        for (const auto& element : requireJsonArray(json, "a list of objects")) {
            if (!element.is_object())
                throw JsonFormatError("expected a list of objects");
            out.push_back(Record::fromJson(element));
        }
        return out;
    }
};

struct LTextConverter : JsonConverter<LTextConverter, LText> {
    [[nodiscard]] static Json toJson(const LText& value) { return value.toJson(); }
    // Never fails on valid JSON: anything but an object is the empty text.
    [[nodiscard]] static LText fromJson(const Json& json) { return LText::fromJson(json); }
};

struct LTextListConverter : JsonConverter<LTextListConverter, std::vector<LText>> {
    [[nodiscard]] static Json toJson(const std::vector<LText>& value)
    {
        return RecordListConverter<LText>::toJson(value);
    }
    // An element that is not an object becomes an empty text, so the list keeps its length.
    [[nodiscard]] static std::vector<LText> fromJson(const Json& json);
};

struct IntListConverter : JsonConverter<IntListConverter, std::vector<std::int64_t>> {
    [[nodiscard]] static Json toJson(const std::vector<std::int64_t>& value);
    [[nodiscard]] static std::vector<std::int64_t> fromJson(const Json& json);
};

struct StringListConverter : JsonConverter<StringListConverter, QStringList> {
    [[nodiscard]] static Json toJson(const QStringList& value) { return textListJson(value); }
    [[nodiscard]] static QStringList fromJson(const Json& json);
};

// The options chosen on an order line.
using ModifiersConverter = RecordListConverter<SelectedModifier>;

} // namespace ostrel
