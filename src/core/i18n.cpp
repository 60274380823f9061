/*
 * Keeps a text per language as a short list of code and text pairs and chooses which one to show.
 * The building paths (single, fromJson, withText) end in the vector constructor, which leaves one
 * entry per code. Lookup, equality and hashing count on that uniqueness. The language table below
 * is separate and fixed, and supplies the fallback row for unknown codes.
 */
#include "core/i18n.h"

#include "core/text.h"

#include <QHash>

namespace ostrel {

// Given en "A", ru "B", en "C", the result is en "C", ru "B": the code keeps its first position
// and takes its last text.
LText::LText(std::vector<Entry> entries)
{
    // Later duplicates replace the earlier text in place, as a map would.
    for (auto& entry : entries) {
        auto same = std::find_if(m_entries.begin(), m_entries.end(),
                                 [&](const Entry& e) { return e.first == entry.first; });
        if (same != m_entries.end())
            same->second = std::move(entry.second);
        else
            m_entries.push_back(std::move(entry));
    }
}

LText LText::single(const QString& language, const QString& text)
{
    return LText({{language, text}});
}

LText LText::fromJson(const Json& value)
{
    if (!value.is_object())
        return {};
    std::vector<Entry> entries;
    for (const auto& [key, member] : value.items()) {
        if (member.is_string())
            entries.emplace_back(fromUtf8(key), fromUtf8(member.get_ref<const std::string&>()));
    }
    return LText(std::move(entries));
}

Json LText::toJson() const
{
    Json out = Json::object();
    for (const auto& [code, text] : m_entries)
        out[utf8(code)] = utf8(text);
    return out;
}

const QString* LText::find(const QString& language) const
{
    for (const auto& [code, text] : m_entries) {
        if (code == language)
            return &text;
    }
    return nullptr;
}

QString LText::of(const QString& language) const
{
    // A blank text counts as missing, so with mn " " and en "Soup", asking for mn gives "Soup".
    if (const QString* own = find(language); own && !isBlank(*own))
        return *own;
    if (const QString* english = find(QStringLiteral("en")); english && !isBlank(*english))
        return *english;
    for (const auto& entry : m_entries) {
        if (!isBlank(entry.second))
            return entry.second;
    }
    return {};
}

bool LText::isEmpty() const
{
    // Also true with no entries at all, since all_of holds for an empty range.
    return std::all_of(m_entries.begin(), m_entries.end(), [](const Entry& e) { return isBlank(e.second); });
}

LText LText::withText(const QString& language, const QString& text) const
{
    auto entries = m_entries;
    // Appending is enough to replace: the constructor folds a repeated code into its earlier
    // place. This object stays unchanged.
    entries.emplace_back(language, text);
    return LText(std::move(entries));
}

size_t LText::hash() const
{
    // A sum does not depend on the order of entries, so equal texts hash alike.
    size_t h = 0;
    for (const auto& [code, text] : m_entries)
        h += qHash(code) * 31 + qHash(text);
    return h;
}

QString LText::toString() const
{
    QStringList parts;
    for (const auto& [code, text] : m_entries)
        parts << code + QStringLiteral(": ") + text;
    return QStringLiteral("LText(") + parts.join(QStringLiteral(", ")) + QStringLiteral(")");
}

bool operator==(const LText& a, const LText& b)
{
    if (a.m_entries.size() != b.m_entries.size())
        return false;
    // With equal sizes and no code held twice, checking one direction is enough: no entry of b can
    // be left over.
    return std::all_of(a.m_entries.begin(), a.m_entries.end(), [&](const LText::Entry& e) {
        const QString* other = b.find(e.first);
        return other && *other == e.second;
    });
}

const std::array<Language, kLanguageCount>& supportedLanguages()
{
    // Built on the first call and kept until the program ends, so references to its rows stay
    // valid.
    static const std::array<Language, kLanguageCount> table{{
        {QStringLiteral("mn"), QStringLiteral("Монгол"), QStringLiteral("🇲🇳")},
        {QStringLiteral("en"), QStringLiteral("English"), QStringLiteral("🇬🇧")},
        {QStringLiteral("ru"), QStringLiteral("Русский"), QStringLiteral("🇷🇺")},
        {QStringLiteral("zh"), QStringLiteral("中文"), QStringLiteral("🇨🇳")},
        {QStringLiteral("ko"), QStringLiteral("한국어"), QStringLiteral("🇰🇷")},
        {QStringLiteral("ja"), QStringLiteral("日本語"), QStringLiteral("🇯🇵")},
        {QStringLiteral("de"), QStringLiteral("Deutsch"), QStringLiteral("🇩🇪")},
        {QStringLiteral("es"), QStringLiteral("Español"), QStringLiteral("🇪🇸")},
        {QStringLiteral("it"), QStringLiteral("Italiano"), QStringLiteral("🇮🇹")},
    }};
    return table;
}

const Language& languageByCode(const QString& code)
{
    for (const auto& language : supportedLanguages()) {
        if (language.code == code)
            return language;
    }
    // The fallback goes by position: English must stay the second row of the table.
    return supportedLanguages()[1];
}

} // namespace ostrel
