#pragma once

#include "core/money.h"
#include "host/services/floor/table_overview.h"
#include "host/ui/bill/payment_dialog_model.h"
#include "host/ui/bill/payment_list_model.h"
#include "host/ui/kit/busy_state.h"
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

// The bill of a table's open visit, live from that table's overview, and what settles it:
// record a payment, print the bill, give a discount, remove the tip, close the table. Flows go on
// after an await only while the panel (`context`) is still shown.
class BillPanelModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(qint64 tableId READ tableId WRITE setTableId NOTIFY changed)
    Q_PROPERTY(QString itemsText READ itemsText NOTIFY changed)
    // Empty without a discount.
    Q_PROPERTY(QString discountLabel READ discountLabel NOTIFY changed)
    Q_PROPERTY(QString discountText READ discountText NOTIFY changed)
    // Empty without a tip.
    Q_PROPERTY(QString tipText READ tipText NOTIFY changed)
    Q_PROPERTY(bool canRemoveTip READ canRemoveTip NOTIFY changed)
    Q_PROPERTY(QString totalText READ totalText NOTIFY changed)
    Q_PROPERTY(QString paidText READ paidText NOTIFY changed)
    Q_PROPERTY(QString remainingText READ remainingText NOTIFY changed)
    Q_PROPERTY(bool nothingRemains READ nothingRemains NOTIFY changed)
    // Empty unless more than the total was paid.
    Q_PROPERTY(QString overpaidText READ overpaidText NOTIFY changed)
    Q_PROPERTY(bool visitOpen READ visitOpen NOTIFY changed)
    // {label, amount} per guest share, only with two or more shares.
    Q_PROPERTY(QVariantList shares READ shares NOTIFY changed)
    Q_PROPERTY(bool paidInFull READ paidInFull NOTIFY changed)
    Q_PROPERTY(bool canPrint READ canPrint NOTIFY changed)
    Q_PROPERTY(bool canDiscount READ canDiscount NOTIFY changed)
    Q_PROPERTY(ostrel::PaymentListModel* payments READ payments NOTIFY paymentsChanged)
    Q_PROPERTY(ostrel::BusyState* closing READ closing CONSTANT)
    Q_PROPERTY(ostrel::BusyState* printing READ printing CONSTANT)

public:
    explicit BillPanelModel(QObject* parent = nullptr);
    BillPanelModel(HostProviders& host, QObject* parent);

    [[nodiscard]] qint64 tableId() const { return m_tableId; }
    void setTableId(qint64 id);
    [[nodiscard]] const std::optional<TableOverview>& overview() const { return m_shown; }
    [[nodiscard]] MoneyFormat money() const;
    [[nodiscard]] bool canManage() const;

    [[nodiscard]] QString itemsText() const;
    [[nodiscard]] QString discountLabel() const;
    [[nodiscard]] QString discountText() const;
    [[nodiscard]] QString tipText() const;
    [[nodiscard]] bool canRemoveTip() const;
    [[nodiscard]] QString totalText() const;
    [[nodiscard]] QString paidText() const;
    [[nodiscard]] QString remainingText() const;
    [[nodiscard]] bool nothingRemains() const;
    [[nodiscard]] QString overpaidText() const;
    [[nodiscard]] bool visitOpen() const;
    [[nodiscard]] QVariantList shares() const;
    [[nodiscard]] bool paidInFull() const;
    [[nodiscard]] bool canPrint() const;
    [[nodiscard]] bool canDiscount() const { return canManage() && visitOpen(); }
    [[nodiscard]] PaymentListModel* payments() const { return m_payments; }
    [[nodiscard]] BusyState* closing() { return &m_closing; }
    [[nodiscard]] BusyState* printing() { return &m_printing; }

    Q_INVOKABLE void takePayment(QQuickItem* context);
    Q_INVOKABLE void close(QQuickItem* context);
    Q_INVOKABLE void removeTip(QQuickItem* context);
    Q_INVOKABLE void giveDiscount(QQuickItem* context);
    Q_INVOKABLE void printBill(QQuickItem* context);

    QCoro::Task<> recordPayment(QPointer<QQuickItem> context);
    // One close at a time: a second call while one runs returns at once.
    QCoro::Task<> closeTable(QPointer<QQuickItem> context);
    QCoro::Task<> clearTip(QPointer<QQuickItem> context);

Q_SIGNALS:
    void changed();
    void paymentsChanged();
    // The table is closed: the detail closes.
    void tableClosed();

private:
    // Reads this table's overview once per change, not once per property, and tells of a change
    // only when the bill's table changed.
    void readOverview();
    void rebuildDesk();
    void followBill();
    QCoro::Task<> closeFlow(QPointer<QQuickItem> context);

    HostProviders& m_host;
    TableWatch* m_watch;
    qint64 m_tableId = 0;
    std::optional<TableOverview> m_shown;
    PaymentListModel* m_payments = nullptr;
    // The open payment dialog's, which follows the bill until it closes.
    QPointer<PaymentDialogModel> m_paying;
    BusyState m_closing;
    BusyState m_printing;
};

} // namespace ostrel
