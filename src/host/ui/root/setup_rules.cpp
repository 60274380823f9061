// The first-run set-up: its starting choices, its checks and the save.
#include "setup_rules.h"

#include "core/i18n.h"
#include "app/device_config.h"
#include "host/core/host_core.h"
#include "host/services/sample_menu.h"
#include "host/ui/texts/host_texts.h"

#include <QRegularExpression>

#include <algorithm>

namespace ostrel {

// Turns the locale and the owner's input into starting choices, field checks and stored settings.
// The checks return a text to show, or an empty one when the field passes, so a caller can both
// display them and test them. Saving first builds the complete settings from the input, then
// writes step by step through the core, each step awaited before the next. An exception in one
// step leaves the later ones undone.
std::optional<QString> localMenuLanguage(const QString& localeName)
{
    const QString language = languageOfLocale(localeName);
    const auto& table = supportedLanguages();
    if (std::ranges::any_of(table, [&](const Language& l) { return l.code == language; }))
        return language;
    return std::nullopt;
}

SetupStart setupStart(const QString& localeName, const QString& staffLanguage)
{
    SetupStart start;
    // The fallback is evaluated even when the locale has a currency, so USD must stay in the
    // currency table.
    start.currency = currencyForLocale(localeName).value_or(*currencyByCode(QStringLiteral("USD")));
    start.languages = {QStringLiteral("en")};
    // English comes first and the local language second; an English locale gives just one entry.
    if (const auto local = localMenuLanguage(localeName); local && !start.languages.contains(*local))
        start.languages.append(*local);
    start.sampleMenu = staffLanguage == u"mn";
    return start;
}

QString requiredFieldCheck(const QString& text)
{
    return text.trimmed().isEmpty() ? hs(QStringLiteral("Required")) : QString();
}

// Accepts 1 to 200 written in plain digits. The digit test turns away "+5", which toInt alone
// would read as 5, while empty text passes that test and is caught by toInt failing.
QString tablesCheck(const QString& text)
{
    bool ok = false;
    const int count = text.toInt(&ok);
    const bool digitsOnly = std::ranges::all_of(text, [](QChar c) { return c >= u'0' && c <= u'9'; });
    if (!ok || !digitsOnly || count < 1 || count > kMaxSetupTables)
        return hs(QStringLiteral("Enter 1–200"));
    return {};
}

QString pinCheck(const QString& pin)
{
    static const QRegularExpression pattern(QStringLiteral(R"(^\d{4,6}$)"));
    return pattern.match(pin).hasMatch() ? QString() : hs(QStringLiteral("Use 4–6 digits"));
}

// Two empty PINs count as a match here; pinCheck is what refuses the empty one.
QString repeatPinCheck(const QString& pin, const QString& repeat)
{
    return pin == repeat ? QString() : hs(QStringLiteral("PINs do not match"));
}

// Walks the language table rather than the choice, so unknown codes and duplicates drop out as
// well.
QStringList orderedLanguages(const QStringList& chosen)
{
    QStringList ordered;
    for (const Language& language : supportedLanguages()) {
        if (chosen.contains(language.code))
            ordered.append(language.code);
    }
    return ordered;
}

RestaurantSettings setupSettings(const SetupInput& input)
{
    RestaurantSettings settings;
    settings.name = input.restaurantName.trimmed();
    settings.currencySymbol = input.currency.symbol;
    settings.currencyCode = input.currency.code;
    settings.currencyDecimals = input.currency.decimals;
    settings.currencySymbolFirst = input.currency.symbolFirst;
    settings.languages = orderedLanguages(input.languages);
    // The computer's language becomes the default only if it is still chosen. With "en" and "mn"
    // chosen on a Mongolian computer the default is "mn"; once "mn" is unselected, it is the first
    // chosen language in table order.
    settings.defaultLanguage = input.localLanguage && settings.languages.contains(*input.localLanguage)
                                   ? *input.localLanguage
                                   : settings.languages.value(0, QStringLiteral("en"));
    // From here on nothing comes from the form: these are the fixed values a new restaurant starts
    // with.
    settings.logoImageId.reset();
    settings.paymentQrImageId.reset();
    settings.paymentQrNote.clear();
    settings.chatEnabled = true;
    settings.privateChatEnabled = true;
    settings.giftsEnabled = true;
    settings.blockedWords.clear();
    settings.freeRequests = RestaurantSettings().freeRequests;
    settings.tipsEnabled = false;
    settings.tipPresets = {5, 10, 15};
    settings.orderingPaused = false;
    settings.orderingPausedMessage.clear();
    settings.staffChatEnabled = true;
    settings.celebrationsEnabled = true;
    settings.songRequestsEnabled = false;
    settings.billFooter.clear();
    return settings;
}

QCoro::Task<> saveSetup(HostCore& core, SetupInput input)
{
    // Written without looking at what is stored, so a repeated run saves the form's latest
    // settings.
    auto saving = core.settings.saveRestaurant(setupSettings(input));
    co_await saving;

    auto readingTables = core.floor.tables();
    // One existing table is enough to skip this step, whatever number was typed.
    if ((co_await readingTables).empty()) {
        auto creating = core.floor.createNumberedTables(input.tables);
        co_await creating;
    }

    auto readingStaff = core.staff.hasStaff();
    if (!co_await readingStaff) {
        auto adding = core.staff.addStaff(input.ownerName, input.pin, StaffRole::owner);
        co_await adding;
    }

    if (input.sampleMenu) {
        auto readingMenu = core.menu.snapshot();
        if ((co_await readingMenu).items.empty()) {
            auto addingDishes = core.menu.addSampleDishes(bundledSamplePhotos(core.images));
            co_await addingDishes;
        }
    }

    // Stays last, so a run that failed earlier never marks the set-up as done.
    auto marking = core.settings.markSetUp();
    co_await marking;
}

} // namespace ostrel
