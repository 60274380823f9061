/*
 * Builds the translations of the seven foreign staff languages, one entry per language code, each
 * put together from sixteen lists of rows. StaffLanguages::all() takes the codes from here in this
 * order, after English and Mongolian. staffTexts() searches the same entries by code, and hs then
 * looks up the English key in the texts it found.
 */
#include "host/texts/tables/foreign_texts.h"

namespace ostrel {

// The first call builds all the tables and later calls return the same vector. staffTexts() hands
// out pointers to the texts inside it, so the entries must stay in place and unchanged once built.
const std::vector<ForeignTexts>& foreignTable()
{
    // A new list of rows has to be added for each language; where it is left out, hs finds no
    // translation and shows the English key. A new language also needs a look at pluralCategory: a
    // supported code that is neither "ru" nor in kOneOtherLanguages takes "other" for every count.
    // So 1 gives "other" for "ko" but "one" for "de", and 3 gives "few" for "ru".
    static const std::vector<ForeignTexts> table{
        {QStringLiteral("ko"), buildTextTable({koreanTexts(), koreanRootTexts(), koreanActivityTexts(), koreanOrdersPageTexts(), koreanPaymentTexts(), koreanTablesTexts(), koreanTableDetailTexts(), koreanMenuPageTexts(), koreanReportsTexts(), koreanSocialPageTexts(), koreanFloorEditorTexts(), koreanPrintersTexts(), koreanMusicTexts(), koreanPromotionsTexts(), koreanSettingsTexts(), koreanSystemTexts()})},
        {QStringLiteral("ja"), buildTextTable({japaneseTexts(), japaneseRootTexts(), japaneseActivityTexts(), japaneseOrdersPageTexts(), japanesePaymentTexts(), japaneseTablesTexts(), japaneseTableDetailTexts(), japaneseMenuPageTexts(), japaneseReportsTexts(), japaneseSocialPageTexts(), japaneseFloorEditorTexts(), japanesePrintersTexts(), japaneseMusicTexts(), japanesePromotionsTexts(), japaneseSettingsTexts(), japaneseSystemTexts()})},
        {QStringLiteral("zh"), buildTextTable({chineseTexts(), chineseRootTexts(), chineseActivityTexts(), chineseOrdersPageTexts(), chinesePaymentTexts(), chineseTablesTexts(), chineseTableDetailTexts(), chineseMenuPageTexts(), chineseReportsTexts(), chineseSocialPageTexts(), chineseFloorEditorTexts(), chinesePrintersTexts(), chineseMusicTexts(), chinesePromotionsTexts(), chineseSettingsTexts(), chineseSystemTexts()})},
        {QStringLiteral("ru"), buildTextTable({russianTexts(), russianRootTexts(), russianActivityTexts(), russianOrdersPageTexts(), russianPaymentTexts(), russianTablesTexts(), russianTableDetailTexts(), russianMenuPageTexts(), russianReportsTexts(), russianSocialPageTexts(), russianFloorEditorTexts(), russianPrintersTexts(), russianMusicTexts(), russianPromotionsTexts(), russianSettingsTexts(), russianSystemTexts()})},
        {QStringLiteral("de"), buildTextTable({germanTexts(), germanRootTexts(), germanActivityTexts(), germanOrdersPageTexts(), germanPaymentTexts(), germanTablesTexts(), germanTableDetailTexts(), germanMenuPageTexts(), germanReportsTexts(), germanSocialPageTexts(), germanFloorEditorTexts(), germanPrintersTexts(), germanMusicTexts(), germanPromotionsTexts(), germanSettingsTexts(), germanSystemTexts()})},
        {QStringLiteral("es"), buildTextTable({spanishTexts(), spanishRootTexts(), spanishActivityTexts(), spanishOrdersPageTexts(), spanishPaymentTexts(), spanishTablesTexts(), spanishTableDetailTexts(), spanishMenuPageTexts(), spanishReportsTexts(), spanishSocialPageTexts(), spanishFloorEditorTexts(), spanishPrintersTexts(), spanishMusicTexts(), spanishPromotionsTexts(), spanishSettingsTexts(), spanishSystemTexts()})},
        {QStringLiteral("it"), buildTextTable({italianTexts(), italianRootTexts(), italianActivityTexts(), italianOrdersPageTexts(), italianPaymentTexts(), italianTablesTexts(), italianTableDetailTexts(), italianMenuPageTexts(), italianReportsTexts(), italianSocialPageTexts(), italianFloorEditorTexts(), italianPrintersTexts(), italianMusicTexts(), italianPromotionsTexts(), italianSettingsTexts(), italianSystemTexts()})},
    };
    return table;
}

} // namespace ostrel
