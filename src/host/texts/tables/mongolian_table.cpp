/*
 * Merges the Mongolian rows of all listed areas into one shared lookup table.
 */
#include "host/texts/tables/mongolian_texts.h"

namespace ostrel {

// Callers share one table through the reference, which stays valid until static objects are
// destroyed at exit.
const TextTable& mongolianTable()
{
    // The static local is built once, even if threads race on the first call. An area missing from
    // this list adds no texts; its position decides who wins on duplicates.
    static const TextTable table = buildTextTable({
        mongolianShellTexts(),
        mongolianOrderTexts(),
        mongolianMenuTexts(),
        mongolianBillTexts(),
        mongolianOtherTexts(),
        mongolianSocialTexts(),
        mongolianPrintingTexts(),
        mongolianControlTexts(),
        mongolianRootTexts(),
        mongolianActivityTexts(),
        mongolianPaymentTexts(),
        mongolianTablesTexts(),
        mongolianTableDetailTexts(),
        mongolianMenuPageTexts(),
        mongolianReportsTexts(),
        mongolianFloorEditorTexts(),
        mongolianPrintersTexts(),
        mongolianMusicTexts(),
        mongolianPromotionsTexts(),
        mongolianSettingsTexts(),
        mongolianSystemTexts(),
    });
    return table;
}

} // namespace ostrel
