/*
 * Builds one text table per foreign language on first use, each from two row sets under its
 * language code, and shares the list from then on.
 */
#include "host/ui/texts/tables/foreign_texts.h"

namespace ostrel {

const std::vector<ForeignTexts>& foreignTable()
{
    // A local static is initialised once, even when threads race to it, so later calls skip all
    // seven builds.
    static const std::vector<ForeignTexts> table{
        {QStringLiteral("ko"), buildTextTable({koreanTexts(), koreanRootTexts()})},
        {QStringLiteral("ja"), buildTextTable({japaneseTexts(), japaneseRootTexts()})},
        {QStringLiteral("zh"), buildTextTable({chineseTexts(), chineseRootTexts()})},
        {QStringLiteral("ru"), buildTextTable({russianTexts(), russianRootTexts()})},
        {QStringLiteral("de"), buildTextTable({germanTexts(), germanRootTexts()})},
        {QStringLiteral("es"), buildTextTable({spanishTexts(), spanishRootTexts()})},
        {QStringLiteral("it"), buildTextTable({italianTexts(), italianRootTexts()})},
    };
    return table;
}

} // namespace ostrel
