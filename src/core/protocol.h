#pragma once

#include "core/json.h"

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <string_view>

namespace ostrel {

// A new random version-4 UUID: 36 lower-case characters.
[[nodiscard]] QString newId();

// The refusal of a phone's request; the guest server answers it with an "error" frame.
class ProtocolException : public std::exception {
public:
    // `details`, when given, is a JSON object of extra data for the phone.
    ProtocolException(QString code, QString message, std::optional<Json> details = std::nullopt);

    [[nodiscard]] const QString& code() const { return m_code; }
    [[nodiscard]] const QString& message() const { return m_message; }
    [[nodiscard]] const std::optional<Json>& details() const { return m_details; }
    // "code: message"
    [[nodiscard]] QString toString() const;
    [[nodiscard]] const char* what() const noexcept override { return m_what.c_str(); }

private:
    QString m_code;
    QString m_message;
    std::optional<Json> m_details;
    std::string m_what;
};

// The codes phones, the kitchen screen and the music page are refused with; pages react to each.
namespace refusals {
inline constexpr const char* kBadRequest = "bad_request";
inline constexpr const char* kTooFast = "too_fast";
inline constexpr const char* kTooSoon = "too_soon";
inline constexpr const char* kTooLate = "too_late";
inline constexpr const char* kUnknownItem = "unknown_item";
inline constexpr const char* kSoldOut = "sold_out";
inline constexpr const char* kNotAvailable = "not_available";
inline constexpr const char* kPriceChanged = "price_changed";
inline constexpr const char* kOrderingPaused = "ordering_paused";
inline constexpr const char* kNoTable = "no_table";
inline constexpr const char* kTableMoved = "table_moved";
inline constexpr const char* kStaleVisit = "stale_visit";
inline constexpr const char* kTipTooHigh = "tip_too_high";
inline constexpr const char* kFeatureOff = "feature_off";
inline constexpr const char* kChatOff = "chat_off";
inline constexpr const char* kGiftsOff = "gifts_off";
inline constexpr const char* kMuted = "muted";
inline constexpr const char* kBlocked = "blocked";
} // namespace refusals

// A refusal declared once where its service keeps its rules.
struct Refusal {
    const char* code;
    const char* message;
};

// Throws the ProtocolException of this refusal.
[[noreturn]] void refuse(const char* code, QString message, std::optional<Json> details = std::nullopt);
[[noreturn]] void refuse(const Refusal& refusal);

// One WebSocket frame between the host and a phone, kitchen or music page. Members left out of
// a designated initializer take their defaults: a new id, the current time, an empty payload.
struct Envelope {
    std::int64_t v = 1;
    QString type;
    QString id = newId();
    QDateTime ts = QDateTime::currentDateTime();
    Json payload = Json::object();

    // The frame's JSON text, members in the order v, type, id, ts, payload.
    [[nodiscard]] std::string encode() const;
    // The same with `payloadText`, a JSON object's text, in place of `payload`: a large payload
    // can be put together from parts encoded before.
    [[nodiscard]] std::string encode(std::string_view payloadText) const;
    // Throws JsonFormatError when the text is not an object of the envelope's shape.
    [[nodiscard]] static Envelope decode(const std::string& text);

    // The reply to frame `ref`: "ref" first, then the members of the handler's result object.
    [[nodiscard]] static Envelope ack(const QString& ref, const Json& result = Json::object());
    [[nodiscard]] static Envelope error(const QString& ref, const QString& code, const QString& message,
                                        const std::optional<Json>& details = std::nullopt);

    // For diagnostics only.
    [[nodiscard]] QString toString() const;
};

} // namespace ostrel
