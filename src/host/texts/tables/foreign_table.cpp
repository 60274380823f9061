#include "host/texts/tables/foreign_texts.h"

namespace ostrel {

const std::vector<ForeignTexts>& foreignTable()
{
    static const std::vector<ForeignTexts> table{
        {QStringLiteral("ko"), buildTextTable({koreanTexts(), koreanRootTexts(), koreanActivityTexts(), koreanOrdersPageTexts(), koreanPaymentTexts(), koreanTablesTexts(), koreanMenuPageTexts()})},
        {QStringLiteral("ja"), buildTextTable({japaneseTexts(), japaneseRootTexts(), japaneseActivityTexts(), japaneseOrdersPageTexts(), japanesePaymentTexts(), japaneseTablesTexts(), japaneseMenuPageTexts()})},
        {QStringLiteral("zh"), buildTextTable({chineseTexts(), chineseRootTexts(), chineseActivityTexts(), chineseOrdersPageTexts(), chinesePaymentTexts(), chineseTablesTexts(), chineseMenuPageTexts()})},
        {QStringLiteral("ru"), buildTextTable({russianTexts(), russianRootTexts(), russianActivityTexts(), russianOrdersPageTexts(), russianPaymentTexts(), russianTablesTexts(), russianMenuPageTexts()})},
        {QStringLiteral("de"), buildTextTable({germanTexts(), germanRootTexts(), germanActivityTexts(), germanOrdersPageTexts(), germanPaymentTexts(), germanTablesTexts(), germanMenuPageTexts()})},
        {QStringLiteral("es"), buildTextTable({spanishTexts(), spanishRootTexts(), spanishActivityTexts(), spanishOrdersPageTexts(), spanishPaymentTexts(), spanishTablesTexts(), spanishMenuPageTexts()})},
        {QStringLiteral("it"), buildTextTable({italianTexts(), italianRootTexts(), italianActivityTexts(), italianOrdersPageTexts(), italianPaymentTexts(), italianTablesTexts(), italianMenuPageTexts()})},
    };
    return table;
}

} // namespace ostrel
