// The typed reader of phone message payloads.
#include "host/server/payload.h"

#include "core/protocol.h"

#include <cmath>

namespace ostrel {
namespace {

// Reads the members of a message payload as typed values and refuses those that do not fit. The
// readers share value(), for which a payload that is no object, a missing member and a JSON null
// are all the same: absent. Absent then becomes none, the fallback or an empty value, while a
// wrong type ends the read through refuseField(). Only flag() is lenient and takes a wrong type as
// false.
constexpr double kIntegerBound = 1e15;

[[noreturn]] void refuseField(const char* key, const char* problem)
{
    refuse(refusals::kBadRequest, QString::fromUtf8(key) + QString::fromLatin1(problem));
}

} // namespace

const Json* Payload::value(const char* key) const
{
    if (!m_object.is_object())
        return nullptr;
    const auto found = m_object.find(key);
    if (found == m_object.end() || found->is_null())
        return nullptr;
    return &*found;
}

std::optional<std::int64_t> Payload::intOrNull(const char* key) const
{
    const Json* v = value(key);
    if (!v)
        return std::nullopt;
    if (v->is_number_integer())
        return v->get<std::int64_t>();
    if (v->is_number_unsigned() && v->get<std::uint64_t>() <= std::uint64_t(INT64_MAX))
        return std::int64_t(v->get<std::uint64_t>());
    if (v->is_number_float()) {
        const double d = v->get<double>();
        // 5.0 reads as 5, while 5.5 is refused. The bound is checked before the conversion, which
        // is undefined for a double outside the integer's range.
        if (std::isfinite(d) && std::trunc(d) == d && d > -kIntegerBound && d < kIntegerBound)
            return std::int64_t(d);
    }
    refuseField(key, " could not be read");
}

std::int64_t Payload::integer(const char* key, std::int64_t fallback) const
{
    return intOrNull(key).value_or(fallback);
}

std::optional<QString> Payload::stringOrNull(const char* key, qsizetype maxLength) const
{
    const Json* v = value(key);
    if (!v)
        return std::nullopt;
    if (!v->is_string())
        refuseField(key, " could not be read");
    QString text = fromUtf8(v->get<std::string>());
    // The length counts UTF-16 units, so an emoji outside the basic plane takes two.
    if (text.size() > maxLength)
        refuseField(key, " is too long");
    return text;
}

QString Payload::string(const char* key, qsizetype max) const
{
    return stringOrNull(key, max).value_or(QString());
}

bool Payload::flag(const char* key) const
{
    const Json* v = value(key);
    return v && v->is_boolean() && v->get<bool>();
}

Json Payload::map(const char* key, bool required) const
{
    const Json* v = value(key);
    // `required` matters only for an absent member; one that is present but no object is refused
    // either way.
    if (!v) {
        if (required)
            refuseField(key, " could not be read");
        return Json::object();
    }
    if (!v->is_object())
        refuseField(key, " could not be read");
    return *v;
}

} // namespace ostrel
