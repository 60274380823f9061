#include "host/core/stored_value_readers.h"

#include "core/json.h"
#include "core/promotions.h"
#include "host/db/sql/sql_error.h"
#include "host/db/tables/schema.h"
#include "host/db/tables/settings_staff_tables.h"
#include "host/printing/print_settings.h"
#include "host/services/guests/guest_service.h"
#include "host/services/menu/promotion_service.h"
#include "host/services/staff/pin_hash.h"
#include "host/trivia/trivia_question.h"
#include "host/trivia/trivia_service.h"

namespace ostrel {
namespace {

// A stored list whose every element reads as `Record` reads it.
template <typename Record>
void readList(const QString& stored)
{
    const Json list = parseJson(utf8(stored));
    if (!list.is_array())
        throw JsonFormatError("expected a list");
    for (const Json& element : list)
        (void)Record::fromJson(element);
}

} // namespace

void readStoredValuesAsTheirOwners()
{
    readSettingAs(GuestService::kGuestCodesKey, [](const QString& stored) {
        if (!parseJson(utf8(stored)).is_object())
            throw JsonFormatError("expected an object");
    });
    readSettingAs(PrintSettings::kKey,
                  [](const QString& stored) { (void)PrintSettings::parse(stored, QStringLiteral("en")); });
    readSettingAs(PromotionService::kPromotionsKey, &readList<Promotion>);
    readSettingAs(TriviaService::kQuestionsKey, &readList<TriviaQuestion>);
    readColumnAs(StaffRow::table().name(), "pin_hash", [](const QString& stored) {
        if (!isWholePinHash(stored))
            throw RowReadError("a PIN hash cut or garbled");
    });
}

} // namespace ostrel
