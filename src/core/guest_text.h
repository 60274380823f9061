#pragma once

#include <QString>

namespace ostrel {

// The most combining marks kept on one character: enough for the scripts guests write in (a Thai
// vowel and tone, an emoji's presentation and keycap), too few to stack over the lines around.
inline constexpr int kMaxCombiningMarks = 3;

// What a guest typed, as it is stored and shown to staff, the kitchen, tickets and other tables:
// without bidirectional controls (which reorder what is shown around them), control characters
// (line breaks become spaces) and zero-width characters (joiners stay between two visible
// characters, where emoji and scripts need them), with at most kMaxCombiningMarks marks on a
// character, and trimmed. A text blank after that is empty.
[[nodiscard]] QString cleanGuestText(const QString& text);
// The same cut to its first `maxUnits` UTF-16 units.
[[nodiscard]] QString cleanGuestText(const QString& text, qsizetype maxUnits);

// True when the text holds a character that cleaning takes out or turns into a space: a name a
// machine matches (an order id) is refused rather than changed.
[[nodiscard]] bool hasHiddenCharacters(const QString& text);

} // namespace ostrel
