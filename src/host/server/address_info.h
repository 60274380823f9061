#pragma once

#include <QCoro/QCoroTask>
#include <QHostAddress>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace ostrel {

// One IPv4 address of this computer with its router, hardware address and whether it is set
// by hand, for the network settings.
struct AddressInfo {
    QString address;
    std::optional<QString> gateway;
    std::optional<QString> mac;
    bool fixed = false;

    friend bool operator==(const AddressInfo&, const AddressInfo&) = default;

    // Empty when the details cannot be read; never fails.
    [[nodiscard]] static QCoro::Task<std::vector<AddressInfo>> read();
    // The address query's JSON: a list of {address, adapter, gateway, mac, dhcp}, or one object.
    [[nodiscard]] static std::vector<AddressInfo> parse(const QString& text);
};

// One network interface's name and addresses, in the system's order.
struct NamedInterface {
    QString name;
    QList<QHostAddress> addresses;
};

// The IPv4 addresses for guest links: physical interfaces first, then virtual adapters,
// loopback and link-local addresses left out.
[[nodiscard]] QStringList guestLinkAddresses(const std::vector<NamedInterface>& interfaces);

} // namespace ostrel
