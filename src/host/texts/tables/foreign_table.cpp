#include "host/texts/tables/foreign_texts.h"

namespace ostrel {

const std::vector<ForeignTexts>& foreignTable()
{
    static const std::vector<ForeignTexts> table{
        {QStringLiteral("ko"), buildTextTable({koreanTexts(), koreanRootTexts(), koreanActivityTexts(), koreanOrdersPageTexts(), koreanPaymentTexts(), koreanTablesTexts(), koreanTableDetailTexts(), koreanMenuPageTexts()})},
        {QStringLiteral("ja"), buildTextTable({japaneseTexts(), japaneseRootTexts(), japaneseActivityTexts(), japaneseOrdersPageTexts(), japanesePaymentTexts(), japaneseTablesTexts(), japaneseTableDetailTexts(), japaneseMenuPageTexts()})},
        {QStringLiteral("zh"), buildTextTable({chineseTexts(), chineseRootTexts(), chineseActivityTexts(), chineseOrdersPageTexts(), chinesePaymentTexts(), chineseTablesTexts(), chineseTableDetailTexts(), chineseMenuPageTexts()})},
        {QStringLiteral("ru"), buildTextTable({russianTexts(), russianRootTexts(), russianActivityTexts(), russianOrdersPageTexts(), russianPaymentTexts(), russianTablesTexts(), russianTableDetailTexts(), russianMenuPageTexts()})},
        {QStringLiteral("de"), buildTextTable({germanTexts(), germanRootTexts(), germanActivityTexts(), germanOrdersPageTexts(), germanPaymentTexts(), germanTablesTexts(), germanTableDetailTexts(), germanMenuPageTexts()})},
        {QStringLiteral("es"), buildTextTable({spanishTexts(), spanishRootTexts(), spanishActivityTexts(), spanishOrdersPageTexts(), spanishPaymentTexts(), spanishTablesTexts(), spanishTableDetailTexts(), spanishMenuPageTexts()})},
        {QStringLiteral("it"), buildTextTable({italianTexts(), italianRootTexts(), italianActivityTexts(), italianOrdersPageTexts(), italianPaymentTexts(), italianTablesTexts(), italianTableDetailTexts(), italianMenuPageTexts()})},
    };
    return table;
}

} // namespace ostrel
