/*
 * Builds, writes and reads the JSON frames of the protocol, and raises refusals as exceptions.
 * Both refuse overloads end in a ProtocolException, whose code, message and details match the
 * parameters of Envelope::error. ack and error fill only type and payload, leaving the new id and
 * current time to the defaults, and name the frame they answer in "ref".
 */
#include "core/protocol.h"

#include <QRandomGenerator>
#include <QUuid>

#include <array>
#include <stdexcept>

namespace ostrel {

QString newId()
{
    std::array<quint32, 4> words{};
    QRandomGenerator::system()->fillRange(words.data(), words.size());
    QByteArray bytes(reinterpret_cast<const char*>(words.data()), sizeof words);
    // Keeps the low four random bits and sets the high four: 0xAB becomes 0x4B.
    bytes[6] = static_cast<char>((bytes[6] & 0x0F) | 0x40); // version 4
    bytes[8] = static_cast<char>((bytes[8] & 0x3F) | 0x80); // RFC 4122 variant
    return QUuid::fromRfc4122(bytes).toString(QUuid::WithoutBraces);
}

// m_what is built from m_code and m_message through toString, so it must stay declared after them.
// Storing it keeps the pointer from what() valid as long as the exception lives.
ProtocolException::ProtocolException(QString code, QString message, std::optional<Json> details)
    : m_code(std::move(code)), m_message(std::move(message)), m_details(std::move(details)),
      m_what(utf8(toString()))
{
}

void refuse(const char* code, QString message, std::optional<Json> details)
{
    throw ProtocolException(QString::fromLatin1(code), std::move(message), std::move(details));
}

void refuse(const Refusal& refusal)
{
    refuse(refusal.code, QString::fromUtf8(refusal.message));
}

QString ProtocolException::toString() const
{
    return m_code + QStringLiteral(": ") + m_message;
}

std::string Envelope::encode() const
{
    return encode(dumpJson(payload));
}

std::string Envelope::encode(std::string_view payloadText) const
{
    Json frame = Json::object();
    frame["v"] = v;
    frame["type"] = utf8(type);
    frame["id"] = utf8(id);
    frame["ts"] = msJson(ts);
    // The payload goes last, before the frame's closing brace.
    std::string text = dumpJson(frame);
    // Drops the closing brace so that the payload text can be spliced in unparsed; it must already
    // be a valid JSON object. The comma is right because four members always come before it.
    text.pop_back();
    text.append(R"(,"payload":)").append(payloadText).push_back('}');
    return text;
}

Envelope Envelope::decode(const std::string& text)
{
    const Json frame = parseJson(text);
    const JsonFields fields(frame, "envelope");
    // A missing "ts" reads as the epoch rather than the current time a new Envelope gets, and a
    // missing payload becomes an empty object.
    const Json* payload = fields.optObject("payload");
    return Envelope{
        .v = fields.integer("v", 1),
        .type = fields.requiredText("type"),
        .id = fields.requiredText("id"),
        .ts = fields.optTime("ts").value_or(fromMs(0)),
        .payload = payload ? *payload : Json::object(),
    };
}

Envelope Envelope::ack(const QString& ref, const Json& result)
{
    if (!result.is_object())
        throw std::invalid_argument("an ack's result must be a JSON object");
    Json payload = Json::object();
    payload["ref"] = utf8(ref);
    // A result member named "ref" replaces the value and keeps the first place.
    for (const auto& [key, value] : result.items())
        payload[key] = value;
    return Envelope{.type = QStringLiteral("ack"), .payload = std::move(payload)};
}

Envelope Envelope::error(const QString& ref, const QString& code, const QString& message,
                         const std::optional<Json>& details)
{
    Json payload = Json::object();
    payload["ref"] = utf8(ref);
    payload["code"] = utf8(code);
    payload["message"] = utf8(message);
    if (details)
        payload["details"] = *details;
    return Envelope{.type = QStringLiteral("error"), .payload = std::move(payload)};
}

QString Envelope::toString() const
{
    // One arg call with all three texts replaces them in a single pass, so a "%1" inside the
    // payload stays as it is.
    return QStringLiteral("Envelope(%1, %2, %3)").arg(type, id, fromUtf8(dumpJson(payload)));
}

} // namespace ostrel
