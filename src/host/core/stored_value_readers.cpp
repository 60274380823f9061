/*
 * Ties setting keys and a table column to functions that parse the stored text. A reader reports a
 * bad value by throwing; what it parses is not kept. The host's start calls this once, ahead of
 * its damage check.
 */
#include "host/core/stored_value_readers.h"

#include "host/db/sql/sql_error.h"
#include "host/db/tables/schema.h"
#include "host/db/tables/settings_staff_tables.h"
#include "host/printing/print_settings.h"
#include "host/services/guests/guest_service.h"
#include "host/services/menu/promotion_service.h"
#include "host/services/staff/pin_hash.h"
#include "host/trivia/trivia_service.h"

namespace ostrel {

void readStoredValuesAsTheirOwners()
{
    readSettingAs(GuestService::kGuestCodesKey, &GuestService::readStoredCodes);
    readSettingAs(PrintSettings::kKey,
                  [](const QString& stored) { (void)PrintSettings::parse(stored, QStringLiteral("en")); });
    readSettingAs(PromotionService::kPromotionsKey, &PromotionService::readStored);
    readSettingAs(TriviaService::kQuestionsKey, &TriviaService::readStored);
    readColumnAs(StaffRow::table().name(), "pin_hash", [](const QString& stored) {
        // isWholePinHash answers with a bool, so a false has to be turned into the error that
        // marks the row as unreadable.
        if (!isWholePinHash(stored))
            throw RowReadError("a PIN hash cut or garbled");
    });
}

} // namespace ostrel
