// The guest Wi-Fi record, its JSON and its QR text.
#include "host/services/guests/guest_wifi.h"

namespace ostrel {
namespace {

// The characters that have a meaning of their own in a Wi-Fi QR text.
constexpr QStringView kQrSpecials = u"\\;,:\"";

QString escapedForQr(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (kQrSpecials.contains(c))
            out += u'\\';
        out += c;
    }
    return out;
}

} // namespace

Json GuestWifi::toJson() const
{
    return Json{{"name", utf8(name)}, {"password", utf8(password)}, {"address", utf8(address)}, {"reserved", reserved}};
}

GuestWifi GuestWifi::fromJson(const Json& value)
{
    const JsonFields f(value, "GuestWifi");
    return {.name = f.text("name"),
            .password = f.text("password"),
            .address = f.text("address"),
            .reserved = f.boolean("reserved")};
}

GuestWifi GuestWifi::parse(const std::optional<QString>& stored)
{
    if (!stored)
        return {};
    return fromJson(parseJson(utf8(*stored)));
}

std::optional<QString> GuestWifi::qrData() const
{
    if (name.trimmed().isEmpty())
        return std::nullopt;
    const QString network = escapedForQr(name);
    if (password.isEmpty())
        return QStringLiteral("WIFI:T:nopass;S:") + network + QStringLiteral(";;");
    return QStringLiteral("WIFI:T:WPA;S:") + network + QStringLiteral(";P:") + escapedForQr(password)
           + QStringLiteral(";;");
}

} // namespace ostrel
