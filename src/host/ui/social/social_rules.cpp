// How the Social page reads messages, threads and blocked words.
#include "host/ui/social/social_rules.h"

#include "host/texts/host_texts.h"

#include <algorithm>
#include <map>

namespace ostrel {

namespace {

// Gives the shared readings of chat messages that the Social page and a table's chat build their
// rows from. Sticker codes go through one table, and messageText() uses it for both full messages
// and thread previews. The functions keep no state and work only on what they are given, so the
// order of the messages passed in matters to the threads.
struct StickerGlyph {
    const char* code;
    const char16_t* emoji;
};

constexpr StickerGlyph kStickers[] = {
    {"cheers", u"🍻"}, {"toast", u"🥂"}, {"party", u"🥳"},   {"love", u"😍"},
    {"laugh", u"😂"},  {"yum", u"😋"},   {"cool", u"😎"},    {"wow", u"😮"},
    {"clap", u"👏"},   {"thumbs", u"👍"}, {"wave", u"👋"},    {"heart", u"\u2764\uFE0F"},
    {"fire", u"🔥"},   {"cake", u"🎂"},  {"hundred", u"💯"}, {"thanks", u"🙏"},
};

} // namespace

QString stickerEmoji(const QString& code)
{
    const auto* found = std::ranges::find_if(kStickers, [&](const StickerGlyph& s) { return code == QLatin1String(s.code); });
    // fromUtf16() gets no length and reads up to the closing zero, which the literals in the table
    // have.
    return found == std::end(kStickers) ? code : QString::fromUtf16(found->emoji);
}

QString messageText(const ChatMessage& message)
{
    return message.sticker.isEmpty() ? message.text : stickerEmoji(message.sticker);
}

QString tableWho(const QString& label, const QString& nickname)
{
    if (nickname.isEmpty())
        return hs(QStringLiteral("Table {table}"), {{QStringLiteral("table"), label}});
    return hs(QStringLiteral("Table {table} · {nickname}"), {{QStringLiteral("table"), label}, {QStringLiteral("nickname"), nickname}});
}

QString reportTarget(const ChatMessage& message)
{
    if (message.isPublic())
        return hs(QStringLiteral("everyone"));
    return hs(QStringLiteral("table {table}"), {{QStringLiteral("table"), message.toLabel.value_or(QString())}});
}

QString threadPreview(const ChatMessage& newest)
{
    if (newest.fromStaff)
        return hs(QStringLiteral("Staff: {text}"), {{QStringLiteral("text"), messageText(newest)}});
    return messageText(newest);
}

// Grouping keeps the order of the input, so the messages must come in oldest first for back() to
// be each thread's newest. Ids 1 and 3 from table 5 and id 2 from table 3 give table 5's thread
// first, because 3 is greater than 2.
std::vector<std::vector<ChatMessage>> staffThreads(const std::vector<ChatMessage>& messages)
{
    std::map<std::int64_t, std::vector<ChatMessage>> byTable;
    for (const ChatMessage& message : messages)
        byTable[message.fromTableId].push_back(message);
    std::vector<std::vector<ChatMessage>> threads;
    threads.reserve(byTable.size());
    for (auto& entry : byTable)
        threads.push_back(std::move(entry.second));
    std::ranges::sort(threads, [](const auto& a, const auto& b) { return a.back().id > b.back().id; });
    return threads;
}

int unseenCount(const std::vector<ChatMessage>& thread)
{
    // Staff's own replies are left out whatever their seen flag says.
    return int(std::ranges::count_if(thread, [](const ChatMessage& m) { return !m.fromStaff && !m.seen; }));
}

// " wine, ,beer," gives "wine" and "beer". Letter case and repeated words are kept as typed.
QStringList blockedWordsFrom(const QString& text)
{
    QStringList words;
    for (const QString& part : text.split(u','))
        if (const QString word = part.trimmed(); !word.isEmpty())
            words << word;
    return words;
}

QString blockedWordsText(const QStringList& words)
{
    // blockedWordsFrom() trims the space after each comma, so a list it made comes back the same
    // after showing and saving.
    return words.join(QStringLiteral(", "));
}

} // namespace ostrel
