#pragma once

#include "host/texts/tables/text_table.h"

namespace ostrel {

// Mongolian translations by area of the screens. Printed tickets are not here: printing keeps
// its own Mongolian ticket texts.
[[nodiscard]] TextRows mongolianShellTexts();
[[nodiscard]] TextRows mongolianOrderTexts();
[[nodiscard]] TextRows mongolianMenuTexts();
[[nodiscard]] TextRows mongolianBillTexts();
[[nodiscard]] TextRows mongolianOtherTexts();
[[nodiscard]] TextRows mongolianSocialTexts();
[[nodiscard]] TextRows mongolianPrintingTexts();
[[nodiscard]] TextRows mongolianControlTexts();
[[nodiscard]] TextRows mongolianRootTexts();
[[nodiscard]] TextRows mongolianActivityTexts();
[[nodiscard]] TextRows mongolianPaymentTexts();
[[nodiscard]] TextRows mongolianTablesTexts();
[[nodiscard]] TextRows mongolianTableDetailTexts();
[[nodiscard]] TextRows mongolianMenuPageTexts();
[[nodiscard]] TextRows mongolianReportsTexts();
[[nodiscard]] TextRows mongolianFloorEditorTexts();
[[nodiscard]] TextRows mongolianPrintersTexts();
[[nodiscard]] TextRows mongolianMusicTexts();
[[nodiscard]] TextRows mongolianPromotionsTexts();
[[nodiscard]] TextRows mongolianSettingsTexts();

// All areas in one table, built at first use; an area later in the list overrides earlier ones.
[[nodiscard]] const TextTable& mongolianTable();

// The This computer sections and the backup banner.
[[nodiscard]] TextRows mongolianSystemTexts();

} // namespace ostrel
