#pragma once

#include "core/models/settings.h"
#include "core/money.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QStringList>

#include <optional>

namespace ostrel {

class HostCore;

inline constexpr int kMaxSetupTables = 200;
inline constexpr int kTablesFieldDigits = 3;

// The language of a locale name when it is one of the nine menu languages, else none.
[[nodiscard]] std::optional<QString> localMenuLanguage(const QString& localeName);

// What the set-up form starts with on a computer of this locale and staff language.
struct SetupStart {
    Currency currency;
    QStringList languages;
    bool sampleMenu = false;
};
[[nodiscard]] SetupStart setupStart(const QString& localeName, const QString& staffLanguage);

// The form's checks: the staff text to show, empty when the field is fine.
[[nodiscard]] QString requiredFieldCheck(const QString& text);
[[nodiscard]] QString tablesCheck(const QString& text);
[[nodiscard]] QString pinCheck(const QString& pin);
[[nodiscard]] QString repeatPinCheck(const QString& pin, const QString& repeat);

// What the owner typed and chose on the form.
struct SetupInput {
    QString restaurantName;
    int tables = 0;
    Currency currency;
    // Chosen menu languages in any order.
    QStringList languages;
    // The computer's own menu language, if any.
    std::optional<QString> localLanguage;
    bool sampleMenu = false;
    QString ownerName;
    QString pin;
};

// The chosen languages in the menu language table's order.
[[nodiscard]] QStringList orderedLanguages(const QStringList& chosen);
[[nodiscard]] RestaurantSettings setupSettings(const SetupInput& input);

// Stores the set-up in order: settings, tables, owner, sample dishes, the set-up flag. Run again
// after a failure it makes no second set of tables, owner or sample dishes.
QCoro::Task<> saveSetup(HostCore& core, SetupInput input);

} // namespace ostrel
