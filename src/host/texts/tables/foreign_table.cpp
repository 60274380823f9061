#include "host/texts/tables/foreign_texts.h"

namespace ostrel {

const std::vector<ForeignTexts>& foreignTable()
{
    static const std::vector<ForeignTexts> table{
        {QStringLiteral("ko"), buildTextTable({koreanTexts(), koreanRootTexts(), koreanActivityTexts(), koreanOrdersPageTexts(), koreanPaymentTexts(), koreanTablesTexts(), koreanReportsTexts()})},
        {QStringLiteral("ja"), buildTextTable({japaneseTexts(), japaneseRootTexts(), japaneseActivityTexts(), japaneseOrdersPageTexts(), japanesePaymentTexts(), japaneseTablesTexts(), japaneseReportsTexts()})},
        {QStringLiteral("zh"), buildTextTable({chineseTexts(), chineseRootTexts(), chineseActivityTexts(), chineseOrdersPageTexts(), chinesePaymentTexts(), chineseTablesTexts(), chineseReportsTexts()})},
        {QStringLiteral("ru"), buildTextTable({russianTexts(), russianRootTexts(), russianActivityTexts(), russianOrdersPageTexts(), russianPaymentTexts(), russianTablesTexts(), russianReportsTexts()})},
        {QStringLiteral("de"), buildTextTable({germanTexts(), germanRootTexts(), germanActivityTexts(), germanOrdersPageTexts(), germanPaymentTexts(), germanTablesTexts(), germanReportsTexts()})},
        {QStringLiteral("es"), buildTextTable({spanishTexts(), spanishRootTexts(), spanishActivityTexts(), spanishOrdersPageTexts(), spanishPaymentTexts(), spanishTablesTexts(), spanishReportsTexts()})},
        {QStringLiteral("it"), buildTextTable({italianTexts(), italianRootTexts(), italianActivityTexts(), italianOrdersPageTexts(), italianPaymentTexts(), italianTablesTexts(), italianReportsTexts()})},
    };
    return table;
}

} // namespace ostrel
