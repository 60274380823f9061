#pragma once

#include <QCoro/QCoroTask>
#include <QHostAddress>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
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

// This computer's IPv4 addresses for guest links, best first.
[[nodiscard]] QCoro::Task<QStringList> localGuestLinkAddresses();

// Where the screens read this computer's addresses: the system, or a list of a test's own, so
// that what they show does not depend on the machine they run on.
struct AddressSource {
    std::function<QCoro::Task<QStringList>()> guestLinks = localGuestLinkAddresses;
    std::function<QCoro::Task<std::vector<AddressInfo>>()> details = AddressInfo::read;

    // These addresses, in this order, as both lists.
    [[nodiscard]] static AddressSource fixed(std::vector<AddressInfo> addresses);
};

} // namespace ostrel
