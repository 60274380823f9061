#pragma once

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <cstdint>

namespace ostrel {

class HostProviders;
struct DiningTable;

// The Tables section: the tables as chips, adding one and, per table, renaming it, changing
// its seats and removing it. Every change is made as the signed-in member.
class TablesSectionModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool canManage READ canManage NOTIFY changed)
    Q_PROPERTY(QVariantList chips READ chips NOTIFY changed)

public:
    static constexpr int kMinSeats = 1;
    static constexpr int kMaxSeats = 50;

    explicit TablesSectionModel(QObject* parent = nullptr);
    TablesSectionModel(HostProviders& host, QObject* parent);

    [[nodiscard]] bool canManage() const;
    // {id, text} per table in table order.
    [[nodiscard]] QVariantList chips() const;
    // The label "Add table" proposes.
    [[nodiscard]] QString nextLabel() const;

    Q_INVOKABLE void add(QQuickItem* context);
    Q_INVOKABLE void manage(QQuickItem* context, qint64 tableId);

    QCoro::Task<> addAsked(QPointer<QQuickItem> context);
    QCoro::Task<> manageAsked(QPointer<QQuickItem> context, std::int64_t tableId);

Q_SIGNALS:
    void changed();

private:
    QCoro::Task<> rename(QPointer<QQuickItem> context, DiningTable table);
    QCoro::Task<> changeSeats(QPointer<QQuickItem> context, DiningTable table);
    QCoro::Task<> remove(QPointer<QQuickItem> context, DiningTable table);

    HostProviders& m_host;
};

} // namespace ostrel
