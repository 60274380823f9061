/*
 * Joins two constant text tables into one lookup table and answers text requests from it. The
 * first table fixes the keys and their order and brings five languages a row; the second adds four
 * more languages, matched by key. guestStrings() builds the result at its first call, and tr()
 * then finds the key, picks a language and fills in the placeholders.
 */
#include "shared/strings/guest_strings.h"

#include "shared/strings/guest_texts.h"

#include <algorithm>
#include <span>
#include <string_view>
#include <unordered_map>

namespace ostrel {
namespace {

using guest_texts::BaseRow;
using guest_texts::KeyedText;

struct LanguageTexts {
    QString code;
    std::unordered_map<std::string_view, const char*> byKey;
};

LanguageTexts languageTexts(const char* code, std::span<const KeyedText> texts)
{
    LanguageTexts out{QString::fromLatin1(code), {}};
    // emplace leaves an existing entry alone, so the first of two texts with the same key counts.
    // The map's keys are views, so the tables' characters must outlive it.
    for (const KeyedText& text : texts)
        out.byKey.emplace(text.key, text.text);
    return out;
}

GuestStrings buildGuestStrings()
{
    // The second table's languages, in the order their texts follow the first table's.
    const std::vector<LanguageTexts> secondTable{
        languageTexts("ja", guest_texts::japaneseTexts()),
        languageTexts("de", guest_texts::germanTexts()),
        languageTexts("es", guest_texts::spanishTexts()),
        languageTexts("it", guest_texts::italianTexts()),
    };
    std::vector<GuestStrings::Row> rows;
    for (const auto part : {guest_texts::baseRowsA(), guest_texts::baseRowsB(), guest_texts::baseRowsC()}) {
        for (const BaseRow& row : part) {
            std::vector<LText::Entry> texts;
            texts.reserve(kLanguageCount);
            for (std::size_t i = 0; i < guest_texts::kBaseLanguageCount; ++i)
                texts.emplace_back(QString::fromLatin1(guest_texts::kBaseLanguages[i]), QString::fromUtf8(row.texts[i]));
            for (const LanguageTexts& language : secondTable) {
                // A key without a text in this language adds no entry, which is what lets tr()
                // fall back to English; an empty entry would count as the text.
                if (const auto found = language.byKey.find(row.key); found != language.byKey.end())
                    texts.emplace_back(language.code, QString::fromUtf8(found->second));
            }
            rows.emplace_back(QString::fromLatin1(row.key), LText(std::move(texts)));
        }
    }
    return GuestStrings(std::move(rows));
}

// Exact match only: unlike LText::of, an empty text here is still the language's text.
const QString* textOf(const LText& texts, const QString& language)
{
    const auto& entries = texts.entries();
    const auto found = std::find_if(entries.begin(), entries.end(),
                                    [&](const LText::Entry& e) { return e.first == language; });
    return found == entries.end() ? nullptr : &found->second;
}

} // namespace

GuestStrings::GuestStrings(std::vector<Row> rows)
    : m_rows(std::move(rows))
{
    // The index holds positions in m_rows, so the rows must keep their order. For a key given
    // twice the last row wins, as insert replaces the value.
    for (std::size_t i = 0; i < m_rows.size(); ++i)
        m_index.insert(m_rows[i].first, i);
}

const LText* GuestStrings::find(const QString& key) const
{
    const auto found = m_index.constFind(key);
    return found == m_index.constEnd() ? nullptr : &m_rows[*found].second;
}

Json GuestStrings::toJson() const
{
    Json out = Json::object();
    for (const auto& [key, texts] : m_rows)
        out[utf8(key)] = texts.toJson();
    return out;
}

const GuestStrings& guestStrings()
{
    // A local static is initialised once even when several threads make the first call together.
    static const GuestStrings table = buildGuestStrings();
    return table;
}

QString tr(const QString& language, const QString& key, const PlaceholderValues& values)
{
    QString text = key;
    if (const LText* texts = guestStrings().find(key)) {
        const QString* own = textOf(*texts, language);
        if (!own)
            own = textOf(*texts, QStringLiteral("en"));
        if (own)
            text = *own;
    }
    for (const auto& [name, value] : values)
        text.replace(QLatin1Char('{') + name + QLatin1Char('}'), value.toString());
    return text;
}

} // namespace ostrel
