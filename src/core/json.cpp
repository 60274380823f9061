/*
 * Writes and parses JSON text and reads typed values out of it, reporting a wrong shape as
 * JsonFormatError. parseJson builds the tree under a depth limit, and JsonFields then reads the
 * members of one object. Its readers go through find, which treats absent and null alike; the
 * required and fallback forms rest on the optional ones, so kind checks sit in one place.
 */
#include "core/json.h"

#include <cmath>
#include <cstddef>
#include <limits>
#include <string>

namespace ostrel {

std::string dumpJson(const Json& value)
{
    // An indent of -1 puts everything on one line, and false leaves non-ASCII characters
    // unescaped. The replace handler writes U+FFFD for invalid UTF-8, where the default would
    // throw.
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

namespace {

// The library's own tree builder, refusing a list or object nested deeper than kMaxJsonDepth
// while parsing, before a deep value exists: copying, comparing or writing one recurses once
// per level and would overflow the stack. Its parser callback sees the depth too, but makes
// every parse more than twice as slow.
class DepthLimitedBuilder : public nlohmann::detail::json_sax_dom_parser<Json> {
public:
    using Builder = nlohmann::detail::json_sax_dom_parser<Json>;
    // The true makes the base throw on errors, which is why parseJson can ignore the result of
    // sax_parse.
    explicit DepthLimitedBuilder(Json& result) : Builder(result, true) {}

    // sax_parse is a template on the handler's type, so this hides the base's method and is called
    // without being virtual.
    bool start_object(std::size_t size)
    {
        // Counted before the base adds the object, so a level too deep is never built.
        enter();
        return Builder::start_object(size);
    }
    bool start_array(std::size_t size)
    {
        enter();
        return Builder::start_array(size);
    }
    bool end_object()
    {
        // Leaving a level gives it back, so only nesting counts and not the number of lists:
        // [[],[]] peaks at 2.
        --m_depth;
        return Builder::end_object();
    }
    bool end_array()
    {
        --m_depth;
        return Builder::end_array();
    }

private:
    void enter()
    {
        // Level 64 still passes; opening the 65th throws.
        if (++m_depth > kMaxJsonDepth)
            throw JsonFormatError("nested deeper than " + std::to_string(kMaxJsonDepth) + " levels");
    }

    int m_depth = 0;
};

} // namespace

Json parseJson(const std::string& text)
{
    Json result;
    DepthLimitedBuilder builder(result);
    try {
        // The error thrown by enter is no Json::exception, so it passes the catch below with its
        // own message.
        Json::sax_parse(text, &builder);
    } catch (const Json::exception& e) {
        // Not only syntax errors: a number beyond a double (1e400) is the library's out_of_range.
        throw JsonFormatError(e.what());
    }
    return result;
}

Json textListJson(const QStringList& texts)
{
    Json out = Json::array();
    for (const auto& t : texts)
        out.push_back(utf8(t));
    return out;
}

bool isJsonInteger(const Json& value)
{
    if (value.is_number_integer())
        return true;
    if (!value.is_number_float())
        return false;
    // 3.0 is a whole number; 3.5 is not.
    const double d = value.get<double>();
    // The bound lies just under 2^63 (about 9.223e18), so the cast in jsonInteger cannot overflow.
    // It also refuses integers too long for 64 bits, which the parser stores as doubles.
    return std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 9.2e18;
}

std::int64_t jsonInteger(const Json& value)
{
    if (!isJsonInteger(value))
        throw JsonFormatError("expected a whole number");
    if (value.is_number_float())
        return static_cast<std::int64_t>(value.get<double>());
    // The parser stores non-negative integers as unsigned; 9223372036854775808 would turn negative
    // in the return below.
    if (value.is_number_unsigned() && value.get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX))
        throw JsonFormatError("whole number out of range");
    return value.get<std::int64_t>();
}

QString jsonText(const Json& value)
{
    if (!value.is_string())
        throw JsonFormatError("expected a text");
    return fromUtf8(value.get_ref<const std::string&>());
}

// Only a reference and a pointer are kept, so the value and the name must outlive this object.
JsonFields::JsonFields(const Json& value, const char* what) : m_value(value), m_what(what)
{
    if (!value.is_object())
        throw JsonFormatError(std::string(what) + ": expected an object");
}

const Json* JsonFields::find(const char* key) const
{
    auto it = m_value.find(key);
    if (it == m_value.end() || it->is_null())
        return nullptr;
    return &*it;
}

const Json& JsonFields::member(const char* key) const
{
    // Static, so that the returned reference stays valid after the call.
    static const Json null;
    const Json* v = find(key);
    return v ? *v : null;
}

bool JsonFields::has(const char* key) const
{
    return find(key) != nullptr;
}

void JsonFields::fail(const char* key, const char* expected) const
{
    // For a record "floor" and key "sort" the message starts "floor.sort: expected".
    throw JsonFormatError(std::string(m_what) + "." + key + ": expected " + expected);
}

std::optional<QString> JsonFields::optText(const char* key) const
{
    const Json* v = find(key);
    if (!v)
        return std::nullopt;
    if (!v->is_string())
        fail(key, "a text");
    return fromUtf8(v->get_ref<const std::string&>());
}

QString JsonFields::text(const char* key, const QString& fallback) const
{
    // The fallback is for absent or null only; an empty text that is present is returned as empty.
    return optText(key).value_or(fallback);
}

QString JsonFields::requiredText(const char* key) const
{
    auto v = optText(key);
    if (!v)
        fail(key, "a text");
    return *v;
}

std::optional<std::int64_t> JsonFields::optInteger(const char* key) const
{
    const Json* v = find(key);
    if (!v)
        return std::nullopt;
    // Checked here first so that the error names the member; jsonInteger alone knows no key.
    if (!isJsonInteger(*v))
        fail(key, "a whole number");
    return jsonInteger(*v);
}

std::int64_t JsonFields::integer(const char* key, std::int64_t fallback) const
{
    return optInteger(key).value_or(fallback);
}

std::int64_t JsonFields::requiredInteger(const char* key) const
{
    auto v = optInteger(key);
    if (!v)
        fail(key, "a whole number");
    return *v;
}

namespace {

bool fitsInt(std::int64_t value)
{
    return value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max();
}

} // namespace

std::optional<int> JsonFields::optInt(const char* key) const
{
    const auto v = optInteger(key);
    if (!v)
        return std::nullopt;
    // The check comes before the narrowing cast: 2147483648 fails instead of becoming another
    // number.
    if (!fitsInt(*v))
        fail(key, "a whole number within the range of int");
    return static_cast<int>(*v);
}

double JsonFields::number(const char* key, double fallback) const
{
    const Json* v = find(key);
    if (!v)
        return fallback;
    // Whole numbers pass too and are converted, so 5 reads as 5.0.
    if (!v->is_number())
        fail(key, "a number");
    return v->get<double>();
}

bool JsonFields::boolean(const char* key, bool fallback) const
{
    const Json* v = find(key);
    if (!v)
        return fallback;
    if (!v->is_boolean())
        fail(key, "true or false");
    return v->get<bool>();
}

std::optional<QDateTime> JsonFields::optTime(const char* key) const
{
    auto ms = optInteger(key);
    if (!ms)
        return std::nullopt;
    // Both limits are themselves allowed.
    if (*ms < -kMaxTimeMs || *ms > kMaxTimeMs)
        fail(key, "a time within 8640000000000000 ms of the epoch");
    return fromMs(*ms);
}

const Json* JsonFields::optObject(const char* key) const
{
    const Json* v = find(key);
    if (v && !v->is_object())
        fail(key, "an object");
    return v;
}

const Json& JsonFields::requiredObject(const char* key) const
{
    const Json* v = optObject(key);
    if (!v)
        fail(key, "an object");
    return *v;
}

QStringList JsonFields::textList(const char* key) const
{
    QStringList out;
    // The loop keeps the temporary list alive until it ends, so its texts can be moved out.
    for (auto& t : list(key, [&](const Json& e) {
             if (!e.is_string())
                 fail(key, "a list of texts");
             return jsonText(e);
         }))
        out.push_back(std::move(t));
    return out;
}

std::vector<std::int64_t> JsonFields::integerList(const char* key) const
{
    return list(key, [&](const Json& e) {
        if (!isJsonInteger(e))
            fail(key, "a list of whole numbers");
        return jsonInteger(e);
    });
}

std::vector<int> JsonFields::intList(const char* key) const
{
    return list(key, [&](const Json& e) {
        // The kind test must come first, because jsonInteger throws an error without the key for
        // anything else. An element 3.0 is accepted as 3.
        if (!isJsonInteger(e) || !fitsInt(jsonInteger(e)))
            fail(key, "a list of whole numbers within the range of int");
        return static_cast<int>(jsonInteger(e));
    });
}

} // namespace ostrel
