#pragma once

#include "core/models/tables.h"
#include "host/printing/ticket.h"
#include "host/server/address_info.h"
#include "host/services/guests/guest_wifi.h"
#include "host/ui/kit/busy_state.h"

#include <QCoro/QCoroTask>
#include <QStringList>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>
#include <vector>

namespace ostrel {

class HostCore;
class HostProviders;

// The QR codes tab: the guest Wi-Fi sign, the address the table cards open and the cards
// themselves, printed or saved as pictures. The stored Wi-Fi card is read once; until then
// nothing that writes it can run.
class QrSectionModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool loaded READ loaded NOTIFY changed)
    Q_PROPERTY(QString loadError READ loadError NOTIFY changed)
    Q_PROPERTY(bool canManage READ canManage NOTIFY changed)
    Q_PROPERTY(QString wifiName READ wifiName NOTIFY wifiRead)
    Q_PROPERTY(QString wifiPassword READ wifiPassword NOTIFY wifiRead)
    Q_PROPERTY(QVariantList tables READ tables NOTIFY changed)
    Q_PROPERTY(QString cardAddress READ cardAddress NOTIFY changed)
    Q_PROPERTY(bool opensOnlyHere READ opensOnlyHere NOTIFY changed)
    Q_PROPERTY(QStringList addresses READ addresses NOTIFY changed)
    Q_PROPERTY(int port READ port NOTIFY changed)
    Q_PROPERTY(bool reserved READ reserved NOTIFY changed)
    Q_PROPERTY(QStringList moved READ moved NOTIFY changed)
    Q_PROPERTY(QVariant details READ details NOTIFY changed)
    Q_PROPERTY(ostrel::BusyState* printing READ printing CONSTANT)

public:
    static constexpr const char* kFolderName = "Menu QR cards";
    static constexpr const char* kSignFile = "wifi-sign.png";
    static constexpr int kPictureScale = 2;

    explicit QrSectionModel(QObject* parent = nullptr);
    QrSectionModel(HostProviders& host, QObject* parent);

    [[nodiscard]] bool loaded() const { return m_wifi.has_value(); }
    [[nodiscard]] QString loadError() const { return m_loadError; }
    [[nodiscard]] bool canManage() const;
    [[nodiscard]] QString wifiName() const { return m_wifi ? m_wifi->name : QString(); }
    [[nodiscard]] QString wifiPassword() const { return m_wifi ? m_wifi->password : QString(); }
    // Each table's {id, title, link}; the link is empty while the table has no code.
    [[nodiscard]] QVariantList tables() const;
    [[nodiscard]] QString cardAddress() const;
    // The card address opens on this computer alone: no cards are made until it has a network
    // address.
    [[nodiscard]] bool opensOnlyHere() const;
    [[nodiscard]] QStringList addresses() const;
    [[nodiscard]] int port() const;
    [[nodiscard]] bool reserved() const { return m_wifi && m_wifi->reserved; }
    // The stored address and this computer's first when the computer no longer has it; else empty.
    [[nodiscard]] QStringList moved() const;
    // The card address's {gateway, mac, fixed}, or null when unknown.
    [[nodiscard]] QVariant details() const;
    // The sign or cards are printing.
    [[nodiscard]] BusyState* printing() { return &m_printing; }

    // The Wi-Fi sign for what is typed, as it prints; refused while the name is blank.
    [[nodiscard]] static QCoro::Task<Ticket> sign(HostCore& core, GuestWifi typed);
    // One card per table, in order, for the address and port; refused for an address that
    // opens only on this computer.
    [[nodiscard]] static QCoro::Task<std::vector<Ticket>> cards(HostCore& core, std::vector<DiningTable> tables,
                                                                QString address, int port);
    // The folder in Downloads that the pictures go to, made when missing.
    [[nodiscard]] static QString folder();

    Q_INVOKABLE void save(QQuickItem* context, const QString& name, const QString& password);
    Q_INVOKABLE void printSign(QQuickItem* context, const QString& name, const QString& password);
    Q_INVOKABLE void saveSign(QQuickItem* context, const QString& name, const QString& password);
    // All tables with -1, else the one table.
    Q_INVOKABLE void printCards(QQuickItem* context, qint64 tableId);
    Q_INVOKABLE void saveCards(QQuickItem* context, qint64 tableId);
    Q_INVOKABLE void renew(QQuickItem* context, qint64 tableId);
    Q_INVOKABLE void chooseAddress(QQuickItem* context, const QString& address);
    Q_INVOKABLE void markReserved(QQuickItem* context);
    Q_INVOKABLE void openRouter(const QString& gateway);

Q_SIGNALS:
    void changed();
    void wifiRead();

private:
    QCoro::Task<> load();
    // This computer's addresses and their details, read again on every tick of the host's clock.
    QCoro::Task<> readNetwork();
    [[nodiscard]] GuestWifi typed(const QString& name, const QString& password) const;
    [[nodiscard]] std::vector<DiningTable> chosenTables(qint64 tableId) const;
    void stored(const GuestWifi& card);
    static QCoro::Task<> storeWifi(QPointer<QrSectionModel> self, HostCore* core, std::function<void(GuestWifi&)> change,
                                   QPointer<QObject> context, bool toast);
    static QCoro::Task<> printCardsFlow(QPointer<QrSectionModel> self, HostCore* core, std::vector<DiningTable> tables,
                                        QString address, int port);
    static QCoro::Task<> saveCardsFlow(QPointer<QrSectionModel> self, HostCore* core, std::vector<DiningTable> tables,
                                       QString address, int port, QPointer<QObject> context);
    static QCoro::Task<> saveSignFlow(HostCore* core, GuestWifi typed, QPointer<QObject> context);
    static QCoro::Task<> renewFlow(QPointer<QrSectionModel> self, QPointer<QQuickItem> context, qint64 tableId, QString name);
    QCoro::Task<> remember(HostCore* core, QString address);

    HostProviders& m_host;
    std::optional<GuestWifi> m_wifi;
    QString m_loadError;
    std::optional<QStringList> m_addresses;
    std::vector<AddressInfo> m_details;
    BusyState m_printing;
};

} // namespace ostrel
