#pragma once

#include "host/texts/text_arg.h"

#include <QString>

#include <cstdint>

namespace ostrel {

// The text staff read for an English key, in the current staff language: the table's text or
// the key itself, plural blocks ("{n, plural, one{# dish} other{# dishes}}") chosen by the
// language's rules, then "{name}" placeholders filled from the named values and "{site}" and
// "{email}" from the build. Values are inserted as they are and never read as placeholders.
[[nodiscard]] QString hs(const QString& key, const TextArgs& args = {});

// A translated text with its plural blocks chosen by the language's rules and its placeholders
// filled, in one pass; what `hs` does after the lookup.
[[nodiscard]] QString fillText(const QString& text, const TextArgs& args, const QString& language);

// "one", "few", "many" or "other": the plural form a language takes for a count. A language
// without staff texts shows English and takes the English forms.
[[nodiscard]] QString pluralCategory(const QString& language, std::int64_t n);

// The process-wide staff language that `hs` translates into; Mongolian until the UI root sets it.
[[nodiscard]] const QString& currentStaffLanguage();
void setCurrentStaffLanguage(const QString& code);

} // namespace ostrel
