#pragma once

#include "host/texts/tables/text_table.h"

#include <QLocale>
#include <QString>
#include <QStringList>

namespace ostrel {

// The languages staff can choose for the host's screens.
class StaffLanguages {
public:
    // In the order offered to staff: English, Mongolian, then the foreign table's languages.
    [[nodiscard]] static const QStringList& all();
    [[nodiscard]] static bool supports(const QString& code);
};

// The translations of one staff language; none for English (the keys are English) and for
// languages without texts.
[[nodiscard]] const TextTable* staffTexts(const QString& code);

// The UI toolkit's locale for a staff language, from the language code alone. Qt fills in the
// language's likely country and script; bcp47Name() stays the bare code.
[[nodiscard]] QLocale staffLocale(const QString& code);

} // namespace ostrel
