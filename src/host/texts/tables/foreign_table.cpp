#include "host/texts/tables/foreign_texts.h"

namespace ostrel {

const std::vector<ForeignTexts>& foreignTable()
{
    static const std::vector<ForeignTexts> table{
        {QStringLiteral("ko"), buildTextTable({koreanTexts(), koreanRootTexts(), koreanActivityTexts(), koreanOrdersPageTexts(), koreanPaymentTexts(), koreanTablesTexts(), koreanTableDetailTexts(), koreanMenuPageTexts(), koreanReportsTexts(), koreanSocialPageTexts(), koreanFloorEditorTexts(), koreanPrintersTexts(), koreanMusicTexts(), koreanPromotionsTexts(), koreanSettingsTexts()})},
        {QStringLiteral("ja"), buildTextTable({japaneseTexts(), japaneseRootTexts(), japaneseActivityTexts(), japaneseOrdersPageTexts(), japanesePaymentTexts(), japaneseTablesTexts(), japaneseTableDetailTexts(), japaneseMenuPageTexts(), japaneseReportsTexts(), japaneseSocialPageTexts(), japaneseFloorEditorTexts(), japanesePrintersTexts(), japaneseMusicTexts(), japanesePromotionsTexts(), japaneseSettingsTexts()})},
        {QStringLiteral("zh"), buildTextTable({chineseTexts(), chineseRootTexts(), chineseActivityTexts(), chineseOrdersPageTexts(), chinesePaymentTexts(), chineseTablesTexts(), chineseTableDetailTexts(), chineseMenuPageTexts(), chineseReportsTexts(), chineseSocialPageTexts(), chineseFloorEditorTexts(), chinesePrintersTexts(), chineseMusicTexts(), chinesePromotionsTexts(), chineseSettingsTexts()})},
        {QStringLiteral("ru"), buildTextTable({russianTexts(), russianRootTexts(), russianActivityTexts(), russianOrdersPageTexts(), russianPaymentTexts(), russianTablesTexts(), russianTableDetailTexts(), russianMenuPageTexts(), russianReportsTexts(), russianSocialPageTexts(), russianFloorEditorTexts(), russianPrintersTexts(), russianMusicTexts(), russianPromotionsTexts(), russianSettingsTexts()})},
        {QStringLiteral("de"), buildTextTable({germanTexts(), germanRootTexts(), germanActivityTexts(), germanOrdersPageTexts(), germanPaymentTexts(), germanTablesTexts(), germanTableDetailTexts(), germanMenuPageTexts(), germanReportsTexts(), germanSocialPageTexts(), germanFloorEditorTexts(), germanPrintersTexts(), germanMusicTexts(), germanPromotionsTexts(), germanSettingsTexts()})},
        {QStringLiteral("es"), buildTextTable({spanishTexts(), spanishRootTexts(), spanishActivityTexts(), spanishOrdersPageTexts(), spanishPaymentTexts(), spanishTablesTexts(), spanishTableDetailTexts(), spanishMenuPageTexts(), spanishReportsTexts(), spanishSocialPageTexts(), spanishFloorEditorTexts(), spanishPrintersTexts(), spanishMusicTexts(), spanishPromotionsTexts(), spanishSettingsTexts()})},
        {QStringLiteral("it"), buildTextTable({italianTexts(), italianRootTexts(), italianActivityTexts(), italianOrdersPageTexts(), italianPaymentTexts(), italianTablesTexts(), italianTableDetailTexts(), italianMenuPageTexts(), italianReportsTexts(), italianSocialPageTexts(), italianFloorEditorTexts(), italianPrintersTexts(), italianMusicTexts(), italianPromotionsTexts(), italianSettingsTexts()})},
    };
    return table;
}

} // namespace ostrel
