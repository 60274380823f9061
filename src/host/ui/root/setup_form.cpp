// The first-run set-up form's fields and its save.
#include "setup_form.h"

#include "core/async/task.h"
#include "core/i18n.h"
#include "host/texts/host_texts.h"
#include "host/ui/kit/guard.h"
#include "host/ui/kit/texts_object.h"
#include "host_providers.h"
#include "setup_rules.h"

#include <QLocale>
#include <QPointer>

#include <algorithm>

namespace ostrel {

namespace {

// Holds what the owner types and picks on first run and hands it over as one save. Starting
// choices come from the locale and staff language, and setters announce each change through one
// shared signal, on which the bound properties are read again. The error texts and the test before
// saving use the same rule functions, but the errors stay hidden until a save is tried. The save
// runs as a coroutine that waits for the core, stores a copy of the input and then has the host
// refresh its set-up state.
constexpr std::int64_t kExamplePrice = 123450;

} // namespace

SetupForm::SetupForm(QObject* parent)
    : SetupForm(HostProviders::instance(), QLocale::system().name(), Texts::instance().language(), parent)
{
}

SetupForm::SetupForm(HostProviders& host, const QString& localeName, const QString& staffLanguage, QObject* parent)
    : QObject(parent), m_host(host), m_localLanguage(localMenuLanguage(localeName))
{
    const SetupStart start = setupStart(localeName, staffLanguage);
    m_currency = start.currency;
    m_languages = start.languages;
    m_sampleMenuAtStart = start.sampleMenu;
}

// Filters the text instead of refusing it: "1a2345" becomes "123", as other characters are skipped
// and digits past the third are dropped. From the first edit on, tablesError speaks without
// waiting for a save.
void SetupForm::setTables(const QString& text)
{
    QString digits;
    for (const QChar c : text) {
        if (c >= u'0' && c <= u'9' && digits.size() < kTablesFieldDigits)
            digits.append(c);
    }
    m_tables = digits;
    m_tablesEdited = true;
    Q_EMIT changed();
}

QStringList SetupForm::currencyNames() const
{
    QStringList names;
    for (const Currency& c : currencies())
        names.append(c.code + QStringLiteral("  ") + c.symbol);
    return names;
}

// The position in currencies(), the same order currencyNames lists, so an index from that list
// fits both ways.
int SetupForm::currencyIndex() const
{
    const auto& all = currencies();
    return int(std::ranges::find(all, m_currency) - all.begin());
}

// An index outside the table, such as -1 for no selection, leaves the currency as it was.
void SetupForm::setCurrencyIndex(int index)
{
    if (index < 0 || index >= kCurrencyCount)
        return;
    m_currency = currencies()[std::size_t(index)];
    Q_EMIT changed();
}

QString SetupForm::priceExample() const
{
    return hs(QStringLiteral("Prices look like {example}"),
              {{QStringLiteral("example"), m_currency.format()(kExamplePrice)}});
}

QVariantList SetupForm::languageChoices() const
{
    QVariantList choices;
    for (const Language& language : supportedLanguages()) {
        choices.append(QVariantMap{{QStringLiteral("code"), language.code}, {QStringLiteral("name"), language.name}});
    }
    return choices;
}

// Removes a chosen code unless it is the only one left, and adds an unchosen one only if the
// language table knows it. The signal goes out even when nothing changed.
void SetupForm::toggleLanguage(const QString& code)
{
    if (m_languages.contains(code)) {
        if (m_languages.size() > 1)
            m_languages.removeAll(code);
    } else if (std::ranges::any_of(supportedLanguages(), [&](const Language& l) { return l.code == code; })) {
        m_languages.append(code);
    }
    Q_EMIT changed();
}

void SetupForm::setSampleMenu(bool on)
{
    m_sampleMenu = on;
    Q_EMIT changed();
}

QString SetupForm::restaurantNameError() const
{
    return m_showErrors ? requiredFieldCheck(m_restaurantName) : QString();
}

QString SetupForm::tablesError() const
{
    return m_showErrors || m_tablesEdited ? tablesCheck(m_tables) : QString();
}

QString SetupForm::ownerNameError() const
{
    return m_showErrors ? requiredFieldCheck(m_ownerName) : QString();
}

QString SetupForm::pinError() const
{
    return m_showErrors ? pinCheck(m_pin) : QString();
}

QString SetupForm::repeatPinError() const
{
    return m_showErrors ? repeatPinCheck(m_pin, m_repeatPin) : QString();
}

// Asks the rules directly, not the error getters, since those return empty text while errors are
// hidden.
bool SetupForm::valid() const
{
    return requiredFieldCheck(m_restaurantName).isEmpty() && tablesCheck(m_tables).isEmpty()
           && requiredFieldCheck(m_ownerName).isEmpty() && pinCheck(m_pin).isEmpty()
           && repeatPinCheck(m_pin, m_repeatPin).isEmpty();
}

void SetupForm::save()
{
    // Set before the check, so a refused save makes every field show its error.
    m_showErrors = true;
    // A second press while a save runs stops here, so two saves never overlap on this form.
    if (!valid() || m_saving) {
        Q_EMIT changed();
        return;
    }
    m_saving = true;
    Q_EMIT changed();
    SetupInput input{m_restaurantName, m_tables.toInt(), m_currency, m_languages, m_localLanguage,
                     sampleMenu(),     m_ownerName,        m_pin};
    // The lambda captures nothing and takes its values as parameters, because a coroutine keeps
    // its parameters for its whole run while captures would go with the temporary lambda. The form
    // may be destroyed during a wait, hence the QPointer.
    spawn([](QPointer<SetupForm> self, HostProviders& host, SetupInput input) -> QCoro::Task<> {
        try {
            auto waiting = host.waitForCore();
            HostCore* core = co_await waiting;
            auto saving = saveSetup(*core, input);
            co_await saving;
        } catch (...) {
            showError(self.get(), std::current_exception());
            if (self) {
                // Cleared on failure so that the owner can press save again.
                self->m_saving = false;
                Q_EMIT self->changed();
            }
            co_return;
        }
        // The saving flag stays: the root replaces this screen.
        host.refreshSetupDone();
    }(this, m_host, std::move(input)));
}

} // namespace ostrel
