#pragma once

#include "host/services/floor/table_overview.h"
#include "host/ui/kit/keyed_rows.h"
#include "host/ui/kit/request_actions.h"
#include "host/ui/root/live_store.h"
#include "host/ui/table/table_watch.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace ostrel {

class HostProviders;

// One table's detail, live from that table's overview: seating a free table, the seated table's
// requests and orders, and its "Move or join" menu. Its order cards read the table's own orders
// (`orderBook`), so orders at other tables load nothing for it. Every flow goes on after an
// await only while the detail (`context`) is still shown.
class TableDetailModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(qint64 tableId READ tableId WRITE setTableId NOTIFY changed)
    Q_PROPERTY(bool loaded READ loaded NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString titleName READ titleName NOTIFY changed)
    Q_PROPERTY(QString titleFloor READ floorName NOTIFY changed)
    Q_PROPERTY(QString titleState READ titleState NOTIFY changed)
    Q_PROPERTY(bool seated READ seated NOTIFY changed)
    Q_PROPERTY(QString guestsText READ guestsText NOTIFY changed)
    Q_PROPERTY(bool canClear READ canClear NOTIFY changed)
    Q_PROPERTY(ostrel::KeyedRows* requestRows READ requestRows CONSTANT)
    Q_PROPERTY(ostrel::KeyedRows* orderRows READ orderRows CONSTANT)
    // The pointer rests on the list: new orders come in below the cards shown, and the newest
    // go first again once it leaves.
    Q_PROPERTY(bool held READ held WRITE setHeld NOTIFY heldChanged)
    Q_PROPERTY(QVariantList menu READ menu NOTIFY changed)
    Q_PROPERTY(ostrel::RequestActions* requestActions READ requestActions NOTIFY requestActionsChanged)
    Q_PROPERTY(QObject* orderBook READ orderBook NOTIFY orderBookChanged)

public:
    explicit TableDetailModel(QObject* parent = nullptr);
    TableDetailModel(HostProviders& host, QObject* parent);

    [[nodiscard]] qint64 tableId() const { return m_tableId; }
    void setTableId(qint64 id);
    // The table's overview now; none while the list loads or once the table is gone.
    [[nodiscard]] const std::optional<TableOverview>& overview() const { return m_shown; }
    // The open orders of this table, by id; none before a table is set.
    [[nodiscard]] QObject* orderBook() const;

    [[nodiscard]] bool loaded() const { return overview().has_value(); }
    [[nodiscard]] QString title() const;
    // The title in three parts: the table and its status stay whole, the floor gives way.
    [[nodiscard]] QString titleName() const;
    [[nodiscard]] QString titleState() const;
    [[nodiscard]] bool seated() const;
    [[nodiscard]] QString guestsText() const;
    // Phones joined the free table through the menu, but nobody seated them.
    [[nodiscard]] bool canClear() const;
    [[nodiscard]] QVariantList requests() const;
    // Newest first: {id, showTable}.
    [[nodiscard]] QVariantList orders() const;
    // The same requests and orders as rows that change one at a time.
    [[nodiscard]] KeyedRows* requestRows() const { return m_requestRows; }
    [[nodiscard]] KeyedRows* orderRows() const { return m_orderRows; }
    [[nodiscard]] bool held() const { return m_held; }
    void setHeld(bool held);
    // The "Move or join" entries: {value, text, icon}.
    [[nodiscard]] QVariantList menu() const;
    [[nodiscard]] RequestActions* requestActions() const { return m_actions; }

    Q_INVOKABLE void seat(QQuickItem* context);
    Q_INVOKABLE void addOrder(QQuickItem* context);
    Q_INVOKABLE void clearTable(QQuickItem* context);
    Q_INVOKABLE void setGuests(QQuickItem* context);
    Q_INVOKABLE void runMenu(QQuickItem* context, const QString& value);

    QCoro::Task<> seatGuests(QPointer<QQuickItem> context);
    QCoro::Task<> orderDirectly(QPointer<QQuickItem> context);
    QCoro::Task<> clearFreeTable(QPointer<QQuickItem> context);
    QCoro::Task<> changeGuests(QPointer<QQuickItem> context);
    QCoro::Task<> joinTables(QPointer<QQuickItem> context);
    QCoro::Task<> moveTable(QPointer<QQuickItem> context);
    QCoro::Task<> separateTable(QPointer<QQuickItem> context, std::int64_t joinedId);

Q_SIGNALS:
    void changed();
    void requestActionsChanged();
    void orderBookChanged();
    void heldChanged();
    // The party moved away: the detail closes.
    void closeAsked();

private:
    void followCore();
    [[nodiscard]] QString floorName() const;
    // Reads this table's overview once per change of the live lists.
    void showChange();

    HostProviders& m_host;
    TableWatch* m_watch;
    qint64 m_tableId = 0;
    std::optional<TableOverview> m_shown;
    // canClear() as last shown.
    bool m_clearable = false;
    KeyedRows* m_requestRows;
    KeyedRows* m_orderRows;
    bool m_held = false;
    RequestActions* m_actions = nullptr;
};

} // namespace ostrel
