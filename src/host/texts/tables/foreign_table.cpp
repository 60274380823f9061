#include "host/texts/tables/foreign_texts.h"

namespace ostrel {

const std::vector<ForeignTexts>& foreignTable()
{
    static const std::vector<ForeignTexts> table{
        {QStringLiteral("ko"), buildTextTable({koreanTexts(), koreanRootTexts(), koreanActivityTexts(), koreanOrdersPageTexts(), koreanPaymentTexts(), koreanTablesTexts(), koreanSocialPageTexts()})},
        {QStringLiteral("ja"), buildTextTable({japaneseTexts(), japaneseRootTexts(), japaneseActivityTexts(), japaneseOrdersPageTexts(), japanesePaymentTexts(), japaneseTablesTexts(), japaneseSocialPageTexts()})},
        {QStringLiteral("zh"), buildTextTable({chineseTexts(), chineseRootTexts(), chineseActivityTexts(), chineseOrdersPageTexts(), chinesePaymentTexts(), chineseTablesTexts(), chineseSocialPageTexts()})},
        {QStringLiteral("ru"), buildTextTable({russianTexts(), russianRootTexts(), russianActivityTexts(), russianOrdersPageTexts(), russianPaymentTexts(), russianTablesTexts(), russianSocialPageTexts()})},
        {QStringLiteral("de"), buildTextTable({germanTexts(), germanRootTexts(), germanActivityTexts(), germanOrdersPageTexts(), germanPaymentTexts(), germanTablesTexts(), germanSocialPageTexts()})},
        {QStringLiteral("es"), buildTextTable({spanishTexts(), spanishRootTexts(), spanishActivityTexts(), spanishOrdersPageTexts(), spanishPaymentTexts(), spanishTablesTexts(), spanishSocialPageTexts()})},
        {QStringLiteral("it"), buildTextTable({italianTexts(), italianRootTexts(), italianActivityTexts(), italianOrdersPageTexts(), italianPaymentTexts(), italianTablesTexts(), italianSocialPageTexts()})},
    };
    return table;
}

} // namespace ostrel
