#pragma once

#include <array>
#include <cstddef>
#include <span>

// The two constant tables that the guests' string table is built from. Texts are UTF-8.
namespace ostrel::guest_texts {

inline constexpr std::size_t kBaseLanguageCount = 5;
// The languages of the first table, in the order of each row's texts.
inline constexpr std::array<const char*, kBaseLanguageCount> kBaseLanguages{"en", "mn", "ru", "zh", "ko"};

struct BaseRow {
    const char* key;
    std::array<const char*, kBaseLanguageCount> texts;
};

struct KeyedText {
    const char* key;
    const char* text;
};

// The first table holds every key in the table's order; it comes in three consecutive parts
// only to keep each file a readable size.
[[nodiscard]] std::span<const BaseRow> baseRowsA();
[[nodiscard]] std::span<const BaseRow> baseRowsB();
[[nodiscard]] std::span<const BaseRow> baseRowsC();

// The second table: the texts of one more language each, by key.
[[nodiscard]] std::span<const KeyedText> japaneseTexts();
[[nodiscard]] std::span<const KeyedText> germanTexts();
[[nodiscard]] std::span<const KeyedText> spanishTexts();
[[nodiscard]] std::span<const KeyedText> italianTexts();

} // namespace ostrel::guest_texts
