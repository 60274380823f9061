/*
 * Flattens translation lists into one hash of owned strings; insert() overwrites, so the later
 * list's text stays.
 */
#include "host/texts/tables/text_table.h"

namespace ostrel {

TextTable buildTextTable(std::initializer_list<TextRows> lists)
{
    TextTable table;
    for (const TextRows rows : lists) {
        for (const auto& [english, text] : rows)
            table.insert(english.toString(), text.toString());
    }
    return table;
}

} // namespace ostrel
