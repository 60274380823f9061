#pragma once

#include <QString>
#include <QStringList>

namespace ostrel {

// Masks every blocked word, the built-in ones and then `extraWords`, with one "*" per letter
// or digit of the matched part of `text`. Matching ignores case, invisible format characters,
// full-width forms and Cyrillic look-alikes of Latin letters, and also catches a word spread out
// with one repeated separator ("f.u.c.k"). A word written "^word" only matches where a word
// starts. Gives back the very same text when nothing matches; never fails.
// The cost grows with the text's length (about 0.1 µs per character), so callers cut chat
// messages and names to their limits before filtering.
[[nodiscard]] QString filterWords(const QString& text, const QStringList& extraWords = {});

// How many compiled word patterns are kept between calls: the built-in words' and those of the
// last list of extra words; for diagnostics.
[[nodiscard]] qsizetype heldWordPatterns();

} // namespace ostrel
