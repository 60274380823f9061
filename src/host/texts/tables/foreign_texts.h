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
// The activity log.
[[nodiscard]] TextRows koreanActivityTexts();
[[nodiscard]] TextRows japaneseActivityTexts();
[[nodiscard]] TextRows chineseActivityTexts();
[[nodiscard]] TextRows russianActivityTexts();
[[nodiscard]] TextRows germanActivityTexts();
[[nodiscard]] TextRows spanishActivityTexts();
[[nodiscard]] TextRows italianActivityTexts();

// The Orders page: order cards, the board and the pause switch.
[[nodiscard]] TextRows koreanOrdersPageTexts();
[[nodiscard]] TextRows japaneseOrdersPageTexts();
[[nodiscard]] TextRows chineseOrdersPageTexts();
[[nodiscard]] TextRows russianOrdersPageTexts();
[[nodiscard]] TextRows germanOrdersPageTexts();
[[nodiscard]] TextRows spanishOrdersPageTexts();
[[nodiscard]] TextRows italianOrdersPageTexts();

// The bill's payment, discount and payment-list dialogs.
[[nodiscard]] TextRows koreanPaymentTexts();
[[nodiscard]] TextRows japanesePaymentTexts();
[[nodiscard]] TextRows chinesePaymentTexts();
[[nodiscard]] TextRows russianPaymentTexts();
[[nodiscard]] TextRows germanPaymentTexts();
[[nodiscard]] TextRows spanishPaymentTexts();
[[nodiscard]] TextRows italianPaymentTexts();

// The tables page.
[[nodiscard]] TextRows koreanTablesTexts();
[[nodiscard]] TextRows japaneseTablesTexts();
[[nodiscard]] TextRows chineseTablesTexts();
[[nodiscard]] TextRows russianTablesTexts();
[[nodiscard]] TextRows germanTablesTexts();
[[nodiscard]] TextRows spanishTablesTexts();
[[nodiscard]] TextRows italianTablesTexts();
[[nodiscard]] TextRows koreanReportsTexts();
[[nodiscard]] TextRows japaneseReportsTexts();
[[nodiscard]] TextRows chineseReportsTexts();
[[nodiscard]] TextRows russianReportsTexts();
[[nodiscard]] TextRows germanReportsTexts();
[[nodiscard]] TextRows spanishReportsTexts();
[[nodiscard]] TextRows italianReportsTexts();

// The table detail, its bill panel and the join and move dialogs.
[[nodiscard]] TextRows koreanTableDetailTexts();
[[nodiscard]] TextRows japaneseTableDetailTexts();
[[nodiscard]] TextRows chineseTableDetailTexts();
[[nodiscard]] TextRows russianTableDetailTexts();
[[nodiscard]] TextRows germanTableDetailTexts();
[[nodiscard]] TextRows spanishTableDetailTexts();
[[nodiscard]] TextRows italianTableDetailTexts();

// The Social page.
[[nodiscard]] TextRows koreanSocialPageTexts();
[[nodiscard]] TextRows japaneseSocialPageTexts();
[[nodiscard]] TextRows chineseSocialPageTexts();
[[nodiscard]] TextRows russianSocialPageTexts();
[[nodiscard]] TextRows germanSocialPageTexts();
[[nodiscard]] TextRows spanishSocialPageTexts();
[[nodiscard]] TextRows italianSocialPageTexts();

// The floor editor.
[[nodiscard]] TextRows koreanFloorEditorTexts();
[[nodiscard]] TextRows japaneseFloorEditorTexts();
[[nodiscard]] TextRows chineseFloorEditorTexts();
[[nodiscard]] TextRows russianFloorEditorTexts();
[[nodiscard]] TextRows germanFloorEditorTexts();
[[nodiscard]] TextRows spanishFloorEditorTexts();
[[nodiscard]] TextRows italianFloorEditorTexts();

struct ForeignTexts {
    QString code;
    TextTable texts;
};

// The seven foreign staff languages in the order offered to staff.
[[nodiscard]] const std::vector<ForeignTexts>& foreignTable();

// The Menu page and its dialogs.
[[nodiscard]] TextRows koreanMenuPageTexts();
[[nodiscard]] TextRows japaneseMenuPageTexts();
[[nodiscard]] TextRows chineseMenuPageTexts();
[[nodiscard]] TextRows russianMenuPageTexts();
[[nodiscard]] TextRows germanMenuPageTexts();
[[nodiscard]] TextRows spanishMenuPageTexts();
[[nodiscard]] TextRows italianMenuPageTexts();

// The printers section, the printer dialog and the QR codes tab.
[[nodiscard]] TextRows koreanPrintersTexts();
[[nodiscard]] TextRows japanesePrintersTexts();
[[nodiscard]] TextRows chinesePrintersTexts();
[[nodiscard]] TextRows russianPrintersTexts();
[[nodiscard]] TextRows germanPrintersTexts();
[[nodiscard]] TextRows spanishPrintersTexts();
[[nodiscard]] TextRows italianPrintersTexts();
// The Social page's Music and Trivia tabs.
[[nodiscard]] TextRows koreanMusicTexts();
[[nodiscard]] TextRows japaneseMusicTexts();
[[nodiscard]] TextRows chineseMusicTexts();
[[nodiscard]] TextRows russianMusicTexts();
[[nodiscard]] TextRows germanMusicTexts();
[[nodiscard]] TextRows spanishMusicTexts();
[[nodiscard]] TextRows italianMusicTexts();
// The Promotions and Option groups tabs and their dialogs.
[[nodiscard]] TextRows koreanPromotionsTexts();
[[nodiscard]] TextRows japanesePromotionsTexts();
[[nodiscard]] TextRows chinesePromotionsTexts();
[[nodiscard]] TextRows russianPromotionsTexts();
[[nodiscard]] TextRows germanPromotionsTexts();
[[nodiscard]] TextRows spanishPromotionsTexts();
[[nodiscard]] TextRows italianPromotionsTexts();
[[nodiscard]] TextRows koreanSettingsTexts();
[[nodiscard]] TextRows japaneseSettingsTexts();
[[nodiscard]] TextRows chineseSettingsTexts();
[[nodiscard]] TextRows russianSettingsTexts();
[[nodiscard]] TextRows germanSettingsTexts();
[[nodiscard]] TextRows spanishSettingsTexts();
[[nodiscard]] TextRows italianSettingsTexts();
// The This computer sections and the backup banner.
[[nodiscard]] TextRows koreanSystemTexts();
[[nodiscard]] TextRows japaneseSystemTexts();
[[nodiscard]] TextRows chineseSystemTexts();
[[nodiscard]] TextRows russianSystemTexts();
[[nodiscard]] TextRows germanSystemTexts();
[[nodiscard]] TextRows spanishSystemTexts();
[[nodiscard]] TextRows italianSystemTexts();

} // namespace ostrel
