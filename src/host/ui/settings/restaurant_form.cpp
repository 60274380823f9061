// The Restaurant section's form.
#include "host/ui/settings/restaurant_form.h"

#include "core/async/task.h"
#include "core/i18n.h"
#include "core/money.h"
#include "host/texts/host_texts.h"
#include "host/ui/kit/dialogs.h"
#include "host/ui/kit/guard.h"
#include "host/ui/kit/labels.h"
#include "host/ui/kit/screen_action.h"
#include "host/ui/root/host_providers.h"
#include "host/ui/settings/settings_rules.h"

namespace ostrel {
namespace {

// Holds an editable copy of the restaurant's name, logo, currency, languages and bill footer.
// reset() fills it from the stored settings, the setters and pickers alter it and emit changed,
// and edited() lays the tidied values over the settings last given. Raw input stays in the fields,
// while the language lists and edited() share the same helper functions, so the page shows the
// choice a save would store. saveAsked() stores the result, after a question when the number of
// decimals changes.
constexpr std::int64_t kExampleAmount = 123450;
// Amounts are whole numbers without a decimal point. This one reads as 125.00 with two decimals
// but as 12500 with none, which makes the effect of a change easy to see.
constexpr std::int64_t kConfirmAmount = 12500;

} // namespace

RestaurantForm::RestaurantForm(QObject* parent) : RestaurantForm(HostProviders::instance(), parent) {}

RestaurantForm::RestaurantForm(HostProviders& host, QObject* parent) : SettingsForm(host, parent)
{
    follow();
}

// Takes the values as stored, without trimming or checking the languages; that happens when they
// are read. Edits not yet saved are overwritten.
void RestaurantForm::reset(const RestaurantSettings& settings)
{
    m_name = settings.name;
    m_logo = settings.logoImageId;
    m_currency = settings.currencyCode;
    m_symbol = settings.currencySymbol;
    m_decimals = settings.currencyDecimals;
    m_symbolFirst = settings.currencySymbolFirst;
    m_languages = settings.languages;
    m_defaultLanguage = settings.defaultLanguage;
    m_billFooter = settings.billFooter;
}

void RestaurantForm::setName(const QString& name)
{
    // Setting the same text again emits nothing, so a bound text field does not loop. The text is
    // kept untrimmed, or a space typed before the next word would vanish at once.
    if (name == m_name)
        return;
    m_name = name;
    Q_EMIT changed();
}

QVariantList RestaurantForm::currencies() const
{
    QVariantList list;
    // The namespace is needed: without it the name would mean this method, which would call
    // itself.
    for (const Currency& currency : ostrel::currencies())
        list.append(QVariantMap{{QStringLiteral("code"), currency.code},
                                {QStringLiteral("text"), currency.code + QStringLiteral("  ") + currency.symbol}});
    // A stored code missing from the table gets a row of its own at the end, so the list can still
    // show it as the current choice.
    if (!currencyByCode(m_currency))
        list.append(QVariantMap{{QStringLiteral("code"), m_currency}, {QStringLiteral("text"), m_currency}});
    return list;
}

int RestaurantForm::currencyIndex() const
{
    const auto& table = ostrel::currencies();
    const auto found = std::find_if(table.begin(), table.end(), [&](const Currency& c) { return c.code == m_currency; });
    // For a code not in the table this is the table's size, which is exactly the index of the row
    // currencies() adds. With 3 known currencies, an unknown one sits at index 3.
    return int(found - table.begin());
}

void RestaurantForm::setSymbol(const QString& symbol)
{
    if (symbol == m_symbol)
        return;
    m_symbol = symbol;
    Q_EMIT changed();
}

void RestaurantForm::setSymbolFirst(bool first)
{
    if (!canManage() || first == m_symbolFirst)
        return;
    m_symbolFirst = first;
    Q_EMIT changed();
}

QString RestaurantForm::priceExample() const
{
    // Uses the values being edited, so the example follows the form before a save. With two
    // decimals the amount reads as 1234.50, separators aside.
    const MoneyFormat format{m_symbol.trimmed(), m_decimals, m_symbolFirst};
    return hs(QStringLiteral("Prices look like {example}"), {{"example", format(kExampleAmount)}});
}

QVariantList RestaurantForm::languages() const
{
    QVariantList list;
    for (const Language& language : supportedLanguages())
        list.append(QVariantMap{{QStringLiteral("code"), language.code},
                                {QStringLiteral("name"), language.name},
                                {QStringLiteral("checked"), m_languages.contains(language.code)}});
    return list;
}

QString RestaurantForm::chosenNames() const
{
    QStringList names;
    // Goes through chosenLanguages() as edited() does, so the names shown are those of the
    // languages a save would store.
    for (const QString& code : chosenLanguages(m_languages))
        names << languageByCode(code).name;
    return listText(names);
}

QVariantList RestaurantForm::startChoices() const
{
    QVariantList list;
    for (const QString& code : chosenLanguages(m_languages))
        list.append(QVariantMap{{QStringLiteral("code"), code}, {QStringLiteral("name"), languageByCode(code).name}});
    return list;
}

int RestaurantForm::startIndex() const
{
    const QStringList chosen = chosenLanguages(m_languages);
    // The index fits startChoices() because both build their list from the same call; change one
    // and the other must follow.
    return int(chosen.indexOf(startLanguage(m_defaultLanguage, chosen)));
}

void RestaurantForm::setBillFooter(const QString& footer)
{
    if (footer == m_billFooter)
        return;
    m_billFooter = footer;
    Q_EMIT changed();
}

void RestaurantForm::pickCurrency(const QString& code)
{
    const std::optional<Currency> currency = currencyByCode(code);
    // A code missing from the table is ignored, so picking the extra row of currencies() changes
    // nothing.
    if (!canManage() || !currency)
        return;
    m_currency = currency->code;
    // Symbol, decimals and symbol position all come with the currency, so a symbol typed by hand
    // before is replaced.
    m_symbol = currency->symbol;
    m_decimals = currency->decimals;
    m_symbolFirst = currency->symbolFirst;
    Q_EMIT changed();
}

void RestaurantForm::toggleLanguage(const QString& code)
{
    if (!canManage())
        return;
    // The last language left cannot be switched off; that case returns without a signal. The start
    // language is not adjusted here even when it is the one removed, because startIndex() and
    // edited() settle it against the languages that remain.
    if (!m_languages.contains(code))
        m_languages << code;
    else if (m_languages.size() > 1)
        m_languages.removeAll(code);
    else
        return;
    Q_EMIT changed();
}

void RestaurantForm::setStartLanguage(const QString& code)
{
    if (!canManage() || code.isEmpty())
        return;
    m_defaultLanguage = code;
    Q_EMIT changed();
}

void RestaurantForm::chooseLogo(QQuickItem* context, const QUrl& file)
{
    if (canManage())
        runAction(this, QStringLiteral("chooseLogo"), [=, this] { return pickLogo(context, file); });
}

QCoro::Task<> RestaurantForm::pickLogo(QPointer<QQuickItem> context, QUrl file)
{
    // The form can be gone by the time the picture arrives, so the pointer is checked before the
    // logo is set.
    QPointer<RestaurantForm> self(this);
    auto picking = pickedPicture(std::move(context), std::move(file));
    const std::optional<QString> id = co_await picking;
    if (!id || !self)
        co_return;
    m_logo = id;
    Q_EMIT changed();
}

void RestaurantForm::removeLogo()
{
    if (!canManage())
        return;
    // Only the reference in the form is cleared; the stored settings keep the logo until a save.
    m_logo.reset();
    Q_EMIT changed();
}

RestaurantSettings RestaurantForm::edited() const
{
    // Settings that this form does not show come from the ones last given and are stored again
    // unchanged.
    RestaurantSettings settings = m_given.value_or(RestaurantSettings{});
    const QStringList chosen = chosenLanguages(m_languages);
    settings.name = m_name.trimmed();
    settings.currencySymbol = m_symbol.trimmed();
    settings.currencyCode = m_currency;
    settings.currencyDecimals = m_decimals;
    settings.currencySymbolFirst = m_symbolFirst;
    settings.languages = chosen;
    // Chosen from the same list that is stored as the languages, so the two are settled together.
    settings.defaultLanguage = startLanguage(m_defaultLanguage, chosen);
    settings.logoImageId = m_logo;
    settings.billFooter = m_billFooter.trimmed();
    return settings;
}

void RestaurantForm::save(QQuickItem* context)
{
    if (loaded() && canManage())
        runAction(this, QStringLiteral("save"), [=, this] { return saveAsked(context); });
}

QCoro::Task<> RestaurantForm::saveAsked(QPointer<QQuickItem> context)
{
    if (!m_given)
        co_return;
    // Needed because the question below may wait for a long time, and the form can be destroyed
    // meanwhile.
    QPointer<RestaurantForm> self(this);
    // Taken once, before the question: what is stored is what was confirmed, and edits made while
    // the dialog is open are not part of this save.
    const RestaurantSettings settings = edited();
    // Only the decimals matter, since stored amounts keep their digits and just the place of the
    // point moves. Going from two decimals to none turns 125.00 into 12500, while a change between
    // two currencies with two decimals each is not asked about.
    if (settings.currencyDecimals != m_given->currencyDecimals) {
        const QString before = m_given->money()(kConfirmAmount);
        const QString after = settings.money()(kConfirmAmount);
        auto asking = confirm(context, hs(QStringLiteral("Change the currency?")),
                              hs(QStringLiteral("Menu prices keep their digits, so check them afterwards: {before} will show as {after}."),
                                 {{"before", before}, {"after", after}})
                                  + QStringLiteral("\n\n")
                                  + hs(QStringLiteral("Past orders and reports keep their stored amounts too: an amount that showed as {before} will show as {after}."),
                                       {{"before", before}, {"after", after}}),
                              hs(QStringLiteral("Change currency")));
        const bool confirmed = co_await asking;
        // A refusal stores nothing but leaves the form's edits in place, so staff can correct
        // them.
        if (!confirmed || !self || !context)
            co_return;
    }
    // The pointer is set here: either nothing has been waited for since it was taken, or the check
    // above has passed.
    auto guarding = guard(QPointer<QObject>(context.data()), self->store(settings, QPointer<QObject>(context.data())));
    co_await guarding;
}

} // namespace ostrel
