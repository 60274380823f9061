#pragma once

#include "host/db/tables/settings_staff_tables.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <cstdint>
#include <optional>

namespace ostrel {

class CoreAccess;

// Who is signed in on this computer's screen. It outlives the host core: a core opened again
// after a failed start keeps the member signed in.
class StaffSession : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(bool signedIn READ signedIn NOTIFY changed)
    Q_PROPERTY(QString name READ name NOTIFY changed)
    Q_PROPERTY(bool canManage READ canManage NOTIFY changed)

public:
    explicit StaffSession(CoreAccess& cores, QObject* parent = nullptr) : QObject(parent), m_cores(cores) {}

    [[nodiscard]] const std::optional<StaffRow>& member() const { return m_member; }
    [[nodiscard]] std::optional<std::int64_t> staffId() const;
    [[nodiscard]] bool signedIn() const { return m_member.has_value(); }
    [[nodiscard]] QString name() const { return m_member ? m_member->name : QString(); }
    // An owner or a manager is signed in; a role name nobody knows counts as a waiter.
    [[nodiscard]] bool canManage() const;

    // Signs in the active member with this PIN; false, with nothing written here, for a wrong one.
    QCoro::Task<bool> login(QString pin);
    // Signs out; the entry "lock" is written only when someone was signed in and a core is open.
    Q_INVOKABLE void lock();

Q_SIGNALS:
    void changed();

private:
    CoreAccess& m_cores;
    std::optional<StaffRow> m_member;
};

} // namespace ostrel
