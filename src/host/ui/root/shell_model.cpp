// The staff shell's pages, badges and staff alerts.
#include "shell_model.h"

#include "host/texts/host_texts.h"
#include "host/ui/kit/snack_bars.h"
#include "host_providers.h"

#include <QSoundEffect>

namespace ostrel {

namespace {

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

} // namespace

ShellModel::ShellModel(QObject* parent) : ShellModel(HostProviders::instance(), parent) {}

ShellModel::ShellModel(HostProviders& host, QObject* parent) : QObject(parent), m_host(host)
{
    for (LiveStore* store : {static_cast<LiveStore*>(m_host.openOrdersStore()), m_host.openRequestsStore(),
                             m_host.staffChatStore(), m_host.reportedChatStore()})
        connect(store, &LiveStore::changed, this, &ShellModel::pagesChanged);
    connect(m_host.session(), &StaffSession::changed, this, &ShellModel::pagesChanged);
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
    Q_EMIT pagesChanged();
}

int ShellModel::badge(ShellSection section) const
{
    switch (section) {
    case ShellSection::tables:
        return int(m_host.openRequests().current().value_or(std::vector<ServiceRequest>()).size());
    case ShellSection::orders:
        return ordersBadge(m_host.openOrders().current().value_or(std::vector<Order>()));
    case ShellSection::social:
        return socialBadge(m_host.reportedChat().current().value_or(std::vector<ChatMessage>()),
                           m_host.staffChat().current().value_or(std::vector<ChatMessage>()));
    case ShellSection::settings:
        return settingsBadge(m_updateAvailable, m_host.session()->canManage());
    case ShellSection::menu:
    case ShellSection::reports:
        return 0;
    }
    return 0;
}

QVariantList ShellModel::pages() const
{
    QVariantList pages;
    for (const PageInfo& page : kPages) {
        QString header;
        if (page.section == ShellSection::tables)
            header = hs(QStringLiteral("Service"));
        else if (page.section == ShellSection::menu)
            header = hs(QStringLiteral("Manage"));
        pages.append(QVariantMap{{QStringLiteral("section"), int(page.section)},
                                 {QStringLiteral("label"), hs(QString::fromLatin1(page.label))},
                                 {QStringLiteral("icon"), QString::fromLatin1(page.icon)},
                                 {QStringLiteral("badge"), badge(page.section)},
                                 {QStringLiteral("header"), header}});
    }
    return pages;
}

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
    if (SnackBars::instance().shown())
        SnackBars::instance().dismiss();
    m_alert = alertView(alert);
    ++m_alertSerial;
    Q_EMIT alertChanged();
}

void ShellModel::openAlert()
{
    if (!m_alert)
        return;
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
    while (SnackBars::instance().shown())
        SnackBars::instance().dismiss();
    m_host.session()->lock();
}

void ShellModel::playAlertSound()
{
    // Made at the first alert, so a shell that never alerts opens no audio device.
    if (!m_sound) {
        m_sound = new QSoundEffect(this);
        m_sound->setSource(QUrl(QStringLiteral("qrc:/sounds/alert.wav")));
    }
    m_sound->play();
}

} // namespace ostrel
