#include "host/texts/tables/foreign_texts.h"

namespace ostrel {

const std::vector<ForeignTexts>& foreignTable()
{
    static const std::vector<ForeignTexts> table{
        {QStringLiteral("ko"), buildTextTable({koreanTexts()})},
        {QStringLiteral("ja"), buildTextTable({japaneseTexts()})},
        {QStringLiteral("zh"), buildTextTable({chineseTexts()})},
        {QStringLiteral("ru"), buildTextTable({russianTexts()})},
        {QStringLiteral("de"), buildTextTable({germanTexts()})},
        {QStringLiteral("es"), buildTextTable({spanishTexts()})},
        {QStringLiteral("it"), buildTextTable({italianTexts()})},
    };
    return table;
}

} // namespace ostrel
