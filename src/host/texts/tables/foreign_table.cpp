#include "host/texts/tables/foreign_texts.h"

namespace ostrel {

const std::vector<ForeignTexts>& foreignTable()
{
    static const std::vector<ForeignTexts> table{
        {QStringLiteral("ko"), buildTextTable({koreanTexts(), koreanRootTexts(), koreanActivityTexts(), koreanOrdersPageTexts(), koreanPaymentTexts(), koreanTablesTexts(), koreanTableDetailTexts()})},
        {QStringLiteral("ja"), buildTextTable({japaneseTexts(), japaneseRootTexts(), japaneseActivityTexts(), japaneseOrdersPageTexts(), japanesePaymentTexts(), japaneseTablesTexts(), japaneseTableDetailTexts()})},
        {QStringLiteral("zh"), buildTextTable({chineseTexts(), chineseRootTexts(), chineseActivityTexts(), chineseOrdersPageTexts(), chinesePaymentTexts(), chineseTablesTexts(), chineseTableDetailTexts()})},
        {QStringLiteral("ru"), buildTextTable({russianTexts(), russianRootTexts(), russianActivityTexts(), russianOrdersPageTexts(), russianPaymentTexts(), russianTablesTexts(), russianTableDetailTexts()})},
        {QStringLiteral("de"), buildTextTable({germanTexts(), germanRootTexts(), germanActivityTexts(), germanOrdersPageTexts(), germanPaymentTexts(), germanTablesTexts(), germanTableDetailTexts()})},
        {QStringLiteral("es"), buildTextTable({spanishTexts(), spanishRootTexts(), spanishActivityTexts(), spanishOrdersPageTexts(), spanishPaymentTexts(), spanishTablesTexts(), spanishTableDetailTexts()})},
        {QStringLiteral("it"), buildTextTable({italianTexts(), italianRootTexts(), italianActivityTexts(), italianOrdersPageTexts(), italianPaymentTexts(), italianTablesTexts(), italianTableDetailTexts()})},
    };
    return table;
}

} // namespace ostrel
