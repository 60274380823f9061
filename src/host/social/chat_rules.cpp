// Chat's body, rate and excerpt rules.
#include "host/social/chat_rules.h"

#include "core/models/social.h"
#include "core/guest_text.h"
#include "core/text.h"
#include "host/social/social_refusals.h"

#include <algorithm>
#include <stdexcept>

namespace ostrel::social {

std::optional<QString> stickerEmoji(const QString& name)
{
    for (const Sticker& sticker : stickers()) {
        if (sticker.name == name)
            return sticker.emoji;
    }
    return std::nullopt;
}

QString checkedBody(const QString& text, const QString& sticker)
{
    if (!sticker.isEmpty()) {
        if (!stickerEmoji(sticker))
            refuse(kUnknownSticker);
        return {};
    }
    // Length is judged after cleaning, so the limit applies to the text that would be stored.
    QString body = cleanGuestText(text);
    if (body.isEmpty() || body.size() > kMaxMessageLength)
        refuse(kBadLength);
    return body;
}

QString checkedStaffText(const QString& text)
{
    QString body = text.trimmed();
    if (body.isEmpty() || body.size() > kMaxMessageLength)
        throw std::invalid_argument(kWriteMessage);
    return body;
}

bool takeSendSlot(std::vector<QDateTime>& sendTimes, const QDateTime& now)
{
    // Old sends are dropped even when the call then refuses. With 8 sends at 0 ms, a try at 30,000
    // ms is refused and one at 30,001 ms passes.
    std::erase_if(sendTimes, [&](const QDateTime& sent) { return sent.msecsTo(now) > kRateWindowMs; });
    if (sendTimes.size() >= kMaxMessagesPerWindow)
        return false;
    sendTimes.push_back(now);
    return true;
}

QString excerpt(const QString& body)
{
    qsizetype units = 0;
    qsizetype codePoints = 0;
    while (units < body.size() && codePoints < kExcerptCodePoints) {
        // A surrogate pair is two units but one code point. The bounds test makes a lone high
        // surrogate at the end count as one unit, so the loop can't step past the body.
        units += body.at(units).isHighSurrogate() && units + 1 < body.size() ? 2 : 1;
        ++codePoints;
    }
    // Forty emoji of two units each end at unit 80 and come back whole; a forty-first is cut off.
    if (units == body.size())
        return body;
    QString cut = firstChars(body, units);
    while (!cut.isEmpty() && cut.back().isSpace())
        cut.chop(1);
    return cut + QChar(0x2026);
}

} // namespace ostrel::social
