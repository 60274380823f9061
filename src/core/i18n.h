#pragma once

#include "core/json.h"

#include <QString>

#include <array>
#include <utility>
#include <vector>

namespace ostrel {

// A text in several languages: language code -> text, in the order entries were added.
class LText {
public:
    using Entry = std::pair<QString, QString>;

    LText() = default;
    explicit LText(std::vector<Entry> entries);

    [[nodiscard]] static LText single(const QString& language, const QString& text);
    // Anything but an object is the empty text; members that are not strings are dropped.
    [[nodiscard]] static LText fromJson(const Json& value);
    [[nodiscard]] Json toJson() const;

    // The text to show for a language: its own, else English, else the first visible one.
    [[nodiscard]] QString of(const QString& language) const;
    [[nodiscard]] bool isEmpty() const;
    [[nodiscard]] LText withText(const QString& language, const QString& text) const;

    [[nodiscard]] const std::vector<Entry>& entries() const { return m_entries; }
    [[nodiscard]] size_t hash() const;
    [[nodiscard]] QString toString() const;

    // Equal when both hold the same texts by language, whatever their order.
    friend bool operator==(const LText& a, const LText& b);

private:
    [[nodiscard]] const QString* find(const QString& language) const;

    std::vector<Entry> m_entries;
};

struct Language {
    QString code;
    QString name;
    QString flag;
};

inline constexpr int kLanguageCount = 9;
// The nine languages for guests and menus, in the order screens list them.
[[nodiscard]] const std::array<Language, kLanguageCount>& supportedLanguages();
// The row of a code (exact match), English when there is none.
[[nodiscard]] const Language& languageByCode(const QString& code);

} // namespace ostrel

template <>
struct std::hash<ostrel::LText> {
    size_t operator()(const ostrel::LText& t) const noexcept { return t.hash(); }
};
