// The staff shell's pages, badges and staff alerts.
#include "shell_model.h"

#include "host/texts/host_texts.h"
#include "host/ui/kit/snack_bars.h"
#include "host_providers.h"

#include <QSoundEffect>

namespace ostrel {

namespace {

// Feeds the staff sidebar and the alert message from live host data. Changes in the stores, the
// session or the update flag lead to one recount of all badges, and the page rows are synced only
// if a number differs. Alerts take a separate path: an event from the core becomes a sound and a
// single current alert, which can be opened, dismissed or replaced by the next one. Opening an
// alert and choosing a page both end in the same selection method.
struct PageInfo {
    ShellSection section;
    const char* label;
    const char* icon;
};

constexpr PageInfo kPages[kShellSectionCount] = {
    {ShellSection::tables, "Tables", "table_restaurant"},
    {ShellSection::orders, "Orders", "receipt_long"},
    {ShellSection::social, "Social", "forum"},
    {ShellSection::menu, "Menu", "menu_book"},
    {ShellSection::reports, "Reports", "bar_chart"},
    {ShellSection::settings, "Settings", "settings"},
};

// Treats a missing value as an empty list. The result refers to the argument or to a shared static
// list, so it must not be kept longer than the argument lives.
template <typename T>
const std::vector<T>& listOf(const std::optional<std::vector<T>>& value)
{
    static const std::vector<T> none;
    return value ? *value : none;
}

} // namespace

ShellModel::ShellModel(QObject* parent) : ShellModel(HostProviders::instance(), parent) {}

ShellModel::ShellModel(HostProviders& host, QObject* parent)
    : QObject(parent), m_host(host), m_pages(new KeyedRows({"label", "icon", "badge", "header"}, this))
{
    for (LiveStore* store : {m_host.openRequestsStore(), m_host.newOrderCountStore(), m_host.staffChatStore(),
                             m_host.reportedChatStore()})
        connect(store, &LiveStore::changed, this, &ShellModel::countBadges);
    // The session matters to the badges because the Settings badge depends on whether the
    // signed-in person can manage.
    connect(m_host.session(), &StaffSession::changed, this, &ShellModel::countBadges);
    // Called once by hand, so the rows exist before any store reports a change.
    countBadges();
    // Alerts reach the shell only while it exists, so only while someone is signed in.
    if (HostCore* core = m_host.openCore()) {
        m_events = core->events.stream().listen([this](const HostEvent& event) {
            if (const auto* alert = std::get_if<StaffAlert>(&event))
                showAlert(*alert);
        });
    }
}

ShellModel::~ShellModel() = default;

void ShellModel::setUpdateAvailable(bool available)
{
    if (m_updateAvailable == available)
        return;
    m_updateAvailable = available;
    countBadges();
    Q_EMIT updateAvailableChanged();
}

int ShellModel::badge(ShellSection section) const
{
    return m_badges[std::size_t(section)];
}

void ShellModel::countBadges()
{
    Badges badges{};
    badges[std::size_t(ShellSection::tables)] = int(listOf(m_host.openRequests().current()).size());
    badges[std::size_t(ShellSection::orders)] = m_host.newOrderCount().current().value_or(0);
    badges[std::size_t(ShellSection::social)] =
        socialBadge(listOf(m_host.reportedChat().current()), listOf(m_host.staffChat().current()));
    badges[std::size_t(ShellSection::settings)] = settingsBadge(m_updateAvailable, m_host.session()->canManage());
    // The first count fills the rows even when every badge is 0.
    if (badges == m_badges && m_pages->count() > 0)
        return;
    m_badges = badges;
    showBadges();
}

void ShellModel::showBadges()
{
    std::vector<KeyedRow> rows;
    for (const PageInfo& page : kPages) {
        QString header;
        // A header belongs to the page it precedes: "Service" opens the group of Tables, Orders
        // and Social, "Manage" that of Menu, Reports and Settings.
        if (page.section == ShellSection::tables)
            header = hs(QStringLiteral("Service"));
        else if (page.section == ShellSection::menu)
            header = hs(QStringLiteral("Manage"));
        rows.push_back({int(page.section),
                        {hs(QString::fromLatin1(page.label)), QString::fromLatin1(page.icon), badge(page.section), header}});
    }
    // Rows are keyed by section, so the same page keeps its key from one sync to the next.
    m_pages->sync(std::move(rows));
}

// Ignores an index outside the six pages and the page already shown, so currentChanged means a
// real change.
void ShellModel::select(int index)
{
    if (index < 0 || index >= kShellSectionCount || index == int(m_current))
        return;
    m_current = ShellSection(index);
    Q_EMIT currentChanged();
}

void ShellModel::showAlert(const StaffAlert& alert)
{
    playAlertSound();
    // A snack bar shown stays: it stacks above the alert, so a refusal is still read.
    m_alert = alertView(alert);
    // Rises with each alert, so two in a row with the same text can still be told apart.
    ++m_alertSerial;
    Q_EMIT alertChanged();
}

void ShellModel::openAlert()
{
    if (!m_alert)
        return;
    // Copied out first, because dismissing resets the alert that holds it.
    const ShellSection section = m_alert->section;
    dismissAlert();
    select(int(section));
}

void ShellModel::dismissAlert()
{
    if (!m_alert)
        return;
    m_alert.reset();
    Q_EMIT alertChanged();
}

void ShellModel::lock()
{
    dismissAlert();
    // Dismisses one message after another until none is shown, as another may be waiting behind
    // the first.
    while (SnackBars::instance().shown())
        SnackBars::instance().dismiss();
    m_host.session()->lock();
}

void ShellModel::playAlertSound()
{
    // Made at the first alert, so a shell that never alerts opens no audio device.
    if (!m_sound) {
        // The model is the parent and so deletes the sound with itself; later alerts reuse it.
        m_sound = new QSoundEffect(this);
        m_sound->setSource(QUrl(QStringLiteral("qrc:/sounds/alert.wav")));
    }
    m_sound->play();
}

} // namespace ostrel
