// The Staff section and its dialog.
#include "host/ui/settings/staff_section_model.h"

#include "core/async/task.h"
#include "host/texts/host_texts.h"
#include "host/ui/kit/dialogs.h"
#include "host/ui/kit/labels.h"
#include "host/ui/kit/screen_action.h"
#include "host/ui/root/host_providers.h"
#include "host/ui/settings/settings_rules.h"

#include <stdexcept>

namespace ostrel {
namespace {

// Turns the live staff list into rows for the Staff section and backs the dialog that adds or
// changes one member. The section model keeps no copy: its rows are built anew from the list and
// the session at each read, and opening a member checks those rows for a lock first. The dialog
// model copies one member's fields when it is given an id, lets the setters change that copy, and
// sends it to the staff service on saving. Looking up a member gives nothing while the list has no
// value or lacks the id.
std::optional<StaffRow> memberOf(HostProviders& host, qint64 id)
{
    for (const StaffRow& row : host.staffList().current().value_or(std::vector<StaffRow>())) {
        if (row.id == id)
            return row;
    }
    return std::nullopt;
}

// No member counts as not an owner, so with nobody signed in the owners' rows are locked.
bool isOwner(const std::optional<StaffRow>& member)
{
    return member && parseStaffRole(member->role) == StaffRole::owner;
}

} // namespace

StaffSectionModel::StaffSectionModel(QObject* parent) : StaffSectionModel(HostProviders::instance(), parent) {}

StaffSectionModel::StaffSectionModel(HostProviders& host, QObject* parent) : QObject(parent), m_host(host)
{
    connect(host.staffListStore(), &LiveStore::changed, this, &StaffSectionModel::changed);
    // The session matters as much as the list, since the viewer decides the "(you)" mark and the
    // locks.
    connect(host.session(), &StaffSession::changed, this, &StaffSectionModel::changed);
}

QVariantList StaffSectionModel::rows() const
{
    const bool viewerIsOwner = isOwner(m_host.session()->member());
    const std::optional<std::int64_t> viewer = m_host.staffId();
    QVariantList list;
    for (const StaffRow& row : m_host.staffList().current().value_or(std::vector<StaffRow>())) {
        const StaffRole role = parseStaffRole(row.role);
        // An empty viewer compares unequal to every id, so no row is marked as one's own then.
        const bool you = viewer == row.id;
        QString detail = staffRoleLabel(role);
        if (!row.active)
            detail += QStringLiteral(" · ") + hs(QStringLiteral("inactive"));
        list.append(QVariantMap{
            {QStringLiteral("id"), qint64(row.id)},
            {QStringLiteral("name"), you ? hs(QStringLiteral("{name} (you)"), {{"name", row.name}}) : row.name},
            {QStringLiteral("detail"), detail},
            {QStringLiteral("active"), row.active},
            {QStringLiteral("locked"), staffRowLocked(viewerIsOwner, role, you)},
        });
    }
    return list;
}

void StaffSectionModel::open(QQuickItem* context, qint64 memberId)
{
    // The lock is worked out from fresh rows, whatever the screen last showed. An id found in no
    // row, such as 0 for a new member, gets past the loop and opens the dialog.
    for (const QVariant& row : rows()) {
        const QVariantMap fields = row.toMap();
        if (fields.value(QStringLiteral("id")).toLongLong() == memberId && fields.value(QStringLiteral("locked")).toBool())
            return;
    }
    runAction(this, QStringLiteral("open ") + QString::number(memberId), [context, memberId] {
        // The values are passed as parameters because those are copied into the coroutine's frame.
        // Captures would stay in the lambda object, a temporary that is gone while the dialog is
        // still awaited.
        return [](QPointer<QQuickItem> context, qint64 memberId) -> QCoro::Task<> {
            auto showing = openDialog(context, QStringLiteral("Ostrel.Settings.StaffDialog"),
                                      {{QStringLiteral("memberId"), memberId}});
            co_await showing;
        }(context, memberId);
    });
}

StaffDialogModel::StaffDialogModel(QObject* parent) : StaffDialogModel(HostProviders::instance(), parent) {}

StaffDialogModel::StaffDialogModel(HostProviders& host, QObject* parent) : QObject(parent), m_host(host) {}

void StaffDialogModel::setMemberId(qint64 id)
{
    m_memberId = id;
    // The fields are copied once and the model does not listen to the staff list, so a later
    // change there can't overwrite what is being typed. With 0 the starting values stay: no name,
    // waiter, active.
    if (const std::optional<StaffRow> member = memberOf(m_host, id)) {
        m_storedName = member->name;
        m_name = member->name;
        m_role = parseStaffRole(member->role);
        m_active = member->active;
    }
    Q_EMIT changed();
}

QString StaffDialogModel::title() const
{
    // Uses the stored name, so the title holds still while the name field is edited.
    return editing() ? hs(QStringLiteral("Edit {name}"), {{"name", m_storedName}}) : hs(QStringLiteral("Add staff"));
}

bool StaffDialogModel::self() const
{
    return editing() && m_host.staffId() == m_memberId;
}

bool StaffDialogModel::viewerIsOwner() const
{
    return isOwner(m_host.session()->member());
}

QVariantList StaffDialogModel::roles() const
{
    QVariantList list;
    for (const StaffRole role : {StaffRole::waiter, StaffRole::manager, StaffRole::owner}) {
        // The role now set counts too, so a manager looking at an owner still finds that role in
        // the list. For a waiter the same manager gets only waiter and manager.
        if (role == StaffRole::owner && !viewerIsOwner() && m_role != StaffRole::owner)
            continue;
        list.append(QVariantMap{{QStringLiteral("value"), staffRoleName(role)}, {QStringLiteral("label"), staffRoleLabel(role)}});
    }
    return list;
}

void StaffDialogModel::setName(const QString& name)
{
    if (name == m_name)
        return;
    m_name = name;
    Q_EMIT changed();
}

void StaffDialogModel::setPin(const QString& pin)
{
    if (pin == m_pin)
        return;
    m_pin = pin;
    Q_EMIT changed();
}

void StaffDialogModel::setRole(const QString& role)
{
    if (self() || parseStaffRole(role) == m_role)
        return;
    m_role = parseStaffRole(role);
    Q_EMIT changed();
}

void StaffDialogModel::setActive(bool active)
{
    // For a new member and for oneself the flag can't be changed, so it keeps the default or the
    // stored value.
    if (!showActive() || active == m_active)
        return;
    m_active = active;
    Q_EMIT changed();
}

void StaffDialogModel::save(QObject* dialog)
{
    spawn(m_busy.runBusy([this, dialog = QPointer<QObject>(dialog)] { return saveNow(dialog); }));
}

QCoro::Task<> StaffDialogModel::saveNow(QPointer<QObject> dialog)
{
    // Trimming serves only this test; the name goes to the service as typed. The exception leaves
    // through the task, before either service call.
    if (m_name.trimmed().isEmpty())
        throw std::invalid_argument(kEnterName);
    // Taken before the await because the model may be destroyed while the service works.
    QPointer<StaffDialogModel> self(this);
    StaffService& staff = m_host.core().staff;
    if (editing()) {
        // An empty PIN field goes as nullopt on an edit, which sets it apart from a typed PIN. A
        // new member's PIN is passed on as it stands.
        auto updating = staff.updateStaff(m_memberId, m_name, m_pin.isEmpty() ? std::nullopt : std::optional(m_pin),
                                          m_role, m_active, m_host.staffId());
        co_await updating;
    } else {
        auto adding = staff.addStaff(m_name, m_pin, m_role, m_host.staffId());
        co_await adding;
    }
    // A failed service call throws at its await and never gets here, so the dialog stays open with
    // its fields.
    if (self)
        popIfCurrent(dialog);
}

} // namespace ostrel
