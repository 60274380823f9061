/*
 * Refusals leave here as exceptions that carry their unfilled wording beside the message. Each
 * refuse overload throws through the matching constructor; where the caller gives no message, the
 * wording filled in English becomes the message, and the wording itself is kept for readers who
 * fill it in another language.
 */
#include "core/worded_refusal.h"

#include <type_traits>

namespace ostrel {
namespace {

QString inEnglish(const Wording& wording)
{
    QString text = wording.text;
    for (const auto& [name, value] : wording.args) {
        const QString shown = std::visit(
            [](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, std::int64_t>)
                    return QString::number(v);
                else if constexpr (std::is_same_v<T, LText>)
                    return v.of(QStringLiteral("en"));
                else
                    return v;
            },
            value);
        // Replaces every occurrence, so "{n} of {n}" with n = 3 reads "3 of 3"; a placeholder
        // without a value stays as written.
        text.replace(QLatin1Char('{') + name + QLatin1Char('}'), shown);
    }
    return text;
}

} // namespace

// The wording is copied into its argument, not moved: arguments are evaluated in no fixed order,
// and a move could empty it before inEnglish reads it.
WordedRefusal::WordedRefusal(QString code, Wording wording, std::optional<Json> details)
    : WordedRefusal(std::move(code), wording, inEnglish(wording), std::move(details))
{
}

WordedRefusal::WordedRefusal(QString code, Wording wording, QString message, std::optional<Json> details)
    : ProtocolException(std::move(code), std::move(message), std::move(details)), m_wording(std::move(wording))
{
}

void refuse(const char* code, Wording wording, std::optional<Json> details)
{
    throw WordedRefusal(QString::fromLatin1(code), std::move(wording), std::move(details));
}

void refuse(const char* code, Wording wording, QString message, std::optional<Json> details)
{
    throw WordedRefusal(QString::fromLatin1(code), std::move(wording), std::move(message), std::move(details));
}

} // namespace ostrel
