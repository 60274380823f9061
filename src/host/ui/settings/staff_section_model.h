#pragma once

#include "host/services/staff/staff_role.h"
#include "host/ui/kit/busy_state.h"
#include "host/ui/root/staff_name.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <cstdint>

namespace ostrel {

class HostProviders;

// The Staff section: everyone who can use the host, each opening the staff dialog unless only
// an owner may change them.
class StaffSectionModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)

public:
    explicit StaffSectionModel(QObject* parent = nullptr);
    StaffSectionModel(HostProviders& host, QObject* parent);

    // {id, name, detail, active, locked} by name.
    [[nodiscard]] QVariantList rows() const;

    // Opens the staff dialog for the member, or to add one with 0; a locked row opens nothing.
    Q_INVOKABLE void open(QQuickItem* context, qint64 memberId);

Q_SIGNALS:
    void changed();

private:
    HostProviders& m_host;
};

// The dialog that adds a staff member or changes one: name, PIN, role and whether they may
// still log in. The staff service decides; the dialog only leaves out what it would refuse.
class StaffDialogModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(qint64 memberId READ memberId WRITE setMemberId NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(bool editing READ editing NOTIFY changed)
    Q_PROPERTY(bool self READ self NOTIFY changed)
    Q_PROPERTY(bool showActive READ showActive NOTIFY changed)
    Q_PROPERTY(QVariantList roles READ roles NOTIFY changed)
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY changed)
    Q_PROPERTY(int nameLimit READ nameLimit CONSTANT)
    Q_PROPERTY(QString pin READ pin WRITE setPin NOTIFY changed)
    Q_PROPERTY(QString role READ role WRITE setRole NOTIFY changed)
    Q_PROPERTY(bool active READ active WRITE setActive NOTIFY changed)
    Q_PROPERTY(BusyState* busy READ busy CONSTANT)

public:
    static constexpr const char* kEnterName = "Enter a name";

    explicit StaffDialogModel(QObject* parent = nullptr);
    StaffDialogModel(HostProviders& host, QObject* parent);

    [[nodiscard]] static int nameLimit() { return kMaxStaffNameLength; }
    [[nodiscard]] qint64 memberId() const { return m_memberId; }
    // Takes the member's stored name, role and active flag; 0 adds a member.
    void setMemberId(qint64 id);
    [[nodiscard]] QString title() const;
    [[nodiscard]] bool editing() const { return m_memberId != 0; }
    // The dialog is about the signed-in member, who may change neither role nor active flag.
    [[nodiscard]] bool self() const;
    [[nodiscard]] bool showActive() const { return editing() && !self(); }
    // {value, label} of the roles offered: "Owner" only to an owner or for an owner.
    [[nodiscard]] QVariantList roles() const;
    [[nodiscard]] QString name() const { return m_name; }
    void setName(const QString& name);
    [[nodiscard]] QString pin() const { return m_pin; }
    void setPin(const QString& pin);
    [[nodiscard]] QString role() const { return staffRoleName(m_role); }
    void setRole(const QString& role);
    [[nodiscard]] bool active() const { return m_active; }
    void setActive(bool active);
    [[nodiscard]] BusyState* busy() { return &m_busy; }

    // Saves once at a time and closes the dialog when it is still the top one.
    Q_INVOKABLE void save(QObject* dialog);
    QCoro::Task<> saveNow(QPointer<QObject> dialog);

Q_SIGNALS:
    void changed();

private:
    [[nodiscard]] bool viewerIsOwner() const;

    HostProviders& m_host;
    qint64 m_memberId = 0;
    QString m_storedName;
    QString m_name;
    QString m_pin;
    StaffRole m_role = StaffRole::waiter;
    bool m_active = true;
    BusyState m_busy;
};

} // namespace ostrel
