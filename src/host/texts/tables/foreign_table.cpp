#include "host/texts/tables/foreign_texts.h"

namespace ostrel {

const std::vector<ForeignTexts>& foreignTable()
{
    static const std::vector<ForeignTexts> table{
        {QStringLiteral("ko"), buildTextTable({koreanTexts(), koreanRootTexts(), koreanActivityTexts(), koreanOrdersPageTexts(), koreanPaymentTexts(), koreanTablesTexts(), koreanTableDetailTexts(), koreanMenuPageTexts(), koreanReportsTexts(), koreanSocialPageTexts(), koreanFloorEditorTexts(), koreanSystemTexts()})},
        {QStringLiteral("ja"), buildTextTable({japaneseTexts(), japaneseRootTexts(), japaneseActivityTexts(), japaneseOrdersPageTexts(), japanesePaymentTexts(), japaneseTablesTexts(), japaneseTableDetailTexts(), japaneseMenuPageTexts(), japaneseReportsTexts(), japaneseSocialPageTexts(), japaneseFloorEditorTexts(), japaneseSystemTexts()})},
        {QStringLiteral("zh"), buildTextTable({chineseTexts(), chineseRootTexts(), chineseActivityTexts(), chineseOrdersPageTexts(), chinesePaymentTexts(), chineseTablesTexts(), chineseTableDetailTexts(), chineseMenuPageTexts(), chineseReportsTexts(), chineseSocialPageTexts(), chineseFloorEditorTexts(), chineseSystemTexts()})},
        {QStringLiteral("ru"), buildTextTable({russianTexts(), russianRootTexts(), russianActivityTexts(), russianOrdersPageTexts(), russianPaymentTexts(), russianTablesTexts(), russianTableDetailTexts(), russianMenuPageTexts(), russianReportsTexts(), russianSocialPageTexts(), russianFloorEditorTexts(), russianSystemTexts()})},
        {QStringLiteral("de"), buildTextTable({germanTexts(), germanRootTexts(), germanActivityTexts(), germanOrdersPageTexts(), germanPaymentTexts(), germanTablesTexts(), germanTableDetailTexts(), germanMenuPageTexts(), germanReportsTexts(), germanSocialPageTexts(), germanFloorEditorTexts(), germanSystemTexts()})},
        {QStringLiteral("es"), buildTextTable({spanishTexts(), spanishRootTexts(), spanishActivityTexts(), spanishOrdersPageTexts(), spanishPaymentTexts(), spanishTablesTexts(), spanishTableDetailTexts(), spanishMenuPageTexts(), spanishReportsTexts(), spanishSocialPageTexts(), spanishFloorEditorTexts(), spanishSystemTexts()})},
        {QStringLiteral("it"), buildTextTable({italianTexts(), italianRootTexts(), italianActivityTexts(), italianOrdersPageTexts(), italianPaymentTexts(), italianTablesTexts(), italianTableDetailTexts(), italianMenuPageTexts(), italianReportsTexts(), italianSocialPageTexts(), italianFloorEditorTexts(), italianSystemTexts()})},
    };
    return table;
}

} // namespace ostrel
