#pragma once

#include "host/texts/tables/text_table.h"

#include <QString>

#include <vector>

namespace ostrel {

// The translations of the staff screens and the printed tickets; every language lists the
// same English texts.
[[nodiscard]] TextRows koreanTexts();
[[nodiscard]] TextRows japaneseTexts();
[[nodiscard]] TextRows chineseTexts();
[[nodiscard]] TextRows russianTexts();
[[nodiscard]] TextRows germanTexts();
[[nodiscard]] TextRows spanishTexts();
[[nodiscard]] TextRows italianTexts();
// The host's start-up, set-up, lock and shell screens.
[[nodiscard]] TextRows koreanRootTexts();
[[nodiscard]] TextRows japaneseRootTexts();
[[nodiscard]] TextRows chineseRootTexts();
[[nodiscard]] TextRows russianRootTexts();
[[nodiscard]] TextRows germanRootTexts();
[[nodiscard]] TextRows spanishRootTexts();
[[nodiscard]] TextRows italianRootTexts();

// The tables page.
[[nodiscard]] TextRows koreanTablesTexts();
[[nodiscard]] TextRows japaneseTablesTexts();
[[nodiscard]] TextRows chineseTablesTexts();
[[nodiscard]] TextRows russianTablesTexts();
[[nodiscard]] TextRows germanTablesTexts();
[[nodiscard]] TextRows spanishTablesTexts();
[[nodiscard]] TextRows italianTablesTexts();

struct ForeignTexts {
    QString code;
    TextTable texts;
};

// The seven foreign staff languages in the order offered to staff.
[[nodiscard]] const std::vector<ForeignTexts>& foreignTable();

} // namespace ostrel
