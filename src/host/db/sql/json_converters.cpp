/*
 * Turns parsed JSON into typed lists, and a list of whole numbers back into JSON. Each fromJson
 * checks its input with requireJsonArray first, so a value that is not an array throws instead of
 * reading as an empty list.
 */
#include "host/db/sql/json_converters.h"

namespace ostrel {

// Returns its own argument, not a copy, so the argument must outlive the loop over it.
const Json& requireJsonArray(const Json& json, const char* what)
{
    if (!json.is_array())
        throw JsonFormatError(std::string("expected ") + what);
    return json;
}

std::vector<LText> LTextListConverter::fromJson(const Json& json)
{
    std::vector<LText> out;
    for (const auto& element : requireJsonArray(json, "a list of texts in several languages"))
        out.push_back(LText::fromJson(element));
    return out;
}

Json IntListConverter::toJson(const std::vector<std::int64_t>& value)
{
    return Json(value);
}

std::vector<std::int64_t> IntListConverter::fromJson(const Json& json)
{
    std::vector<std::int64_t> out;
    for (const auto& element : requireJsonArray(json, "a list of whole numbers"))
        out.push_back(jsonInteger(element));
    return out;
}

QStringList StringListConverter::fromJson(const Json& json)
{
    QStringList out;
    for (const auto& element : requireJsonArray(json, "a list of texts"))
        out.push_back(jsonText(element));
    return out;
}

} // namespace ostrel
