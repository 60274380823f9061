// This computer's addresses: the order for guest links and the details for the network settings.
#include "host/server/address_info.h"

#include "core/async/background.h"
#include "core/json.h"
#include "platform/address_query.h"

#include <QNetworkInterface>
#include <QRegularExpression>

namespace ostrel {
namespace {

// Addresses come by two separate paths: AddressInfo::read runs the address query in the background
// and has parse turn its JSON into entries, while localGuestLinkAddresses collects Qt's network
// interfaces and has guestLinkAddresses filter and order them. Parsing is lenient: a missing,
// non-text or blank field counts as absent, and an entry is dropped only when it is no object or
// has no address. AddressSource::fixed replaces both paths with lists known in advance.
std::optional<QString> trimmedText(const Json& object, const char* key)
{
    const auto found = object.find(key);
    if (found == object.end() || !found->is_string())
        return std::nullopt;
    const QString text = fromUtf8(found->get<std::string>()).trimmed();
    return text.isEmpty() ? std::nullopt : std::optional(text);
}

// A list known beforehand, handed out as the system's is.
template <typename List>
QCoro::Task<List> alreadyRead(List list)
{
    co_return list;
}

} // namespace

QCoro::Task<std::vector<AddressInfo>> AddressInfo::read()
{
    // Starting a program copies this process's memory map, tens of milliseconds for the staff
    // window's process, which phones must not wait out.
    auto querying = inBackground([] { return queryAddressDetails(); });
    const auto output = co_await querying;
    if (!output)
        co_return std::vector<AddressInfo>{};
    try {
        co_return parse(*output);
    } catch (...) {
        // parse lets its exceptions through; here they become an empty list, the same answer as
        // for a query without output.
        co_return std::vector<AddressInfo>{};
    }
}

std::vector<AddressInfo> AddressInfo::parse(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return {};
    Json value = parseJson(utf8(trimmed));
    if (!value.is_array())
        value = Json::array({value});
    std::vector<AddressInfo> out;
    for (const Json& element : value) {
        if (!element.is_object())
            continue;
        const auto address = trimmedText(element, "address");
        if (!address)
            continue;
        const auto dhcp = trimmedText(element, "dhcp");
        // The last field is true only when dhcp reads "disabled", in any letter case; a missing
        // value counts as not set by hand.
        out.push_back({*address, trimmedText(element, "gateway"), trimmedText(element, "mac"),
                       dhcp && dhcp->toLower() == u"disabled"});
    }
    return out;
}

QStringList guestLinkAddresses(const std::vector<NamedInterface>& interfaces)
{
    // The words match anywhere in the name, so "vEthernet (WSL)" and "Office VPN 2" both count as
    // virtual.
    static const QRegularExpression virtualAdapter(
        QStringLiteral("vEthernet|WSL|Hyper-V|VirtualBox|VMware|Loopback|Bluetooth|Tailscale|ZeroTier|VPN"),
        QRegularExpression::CaseInsensitiveOption);
    std::vector<const NamedInterface*> ordered;
    // Two passes keep the system's order within each group: Ethernet, VMware, Wi-Fi becomes
    // Ethernet, Wi-Fi, VMware.
    for (const bool wantVirtual : {false, true})
        for (const NamedInterface& i : interfaces)
            if (virtualAdapter.match(i.name).hasMatch() == wantVirtual)
                ordered.push_back(&i);
    QStringList out;
    for (const NamedInterface* i : ordered)
        for (const QHostAddress& a : i->addresses)
            if (a.protocol() == QAbstractSocket::IPv4Protocol && !a.isLoopback() && !a.isLinkLocal())
                out.push_back(a.toString());
    return out;
}

QCoro::Task<QStringList> localGuestLinkAddresses()
{
    std::vector<NamedInterface> interfaces;
    for (const QNetworkInterface& i : QNetworkInterface::allInterfaces()) {
        // This skips the whole interface, so an ordinary address bound to loopback is left out
        // too, which the check of single addresses in guestLinkAddresses would let through.
        if (i.flags() & QNetworkInterface::IsLoopBack)
            continue;
        NamedInterface named{i.humanReadableName(), {}};
        for (const QNetworkAddressEntry& entry : i.addressEntries())
            named.addresses.push_back(entry.ip());
        interfaces.push_back(std::move(named));
    }
    co_return guestLinkAddresses(interfaces);
}

AddressSource AddressSource::fixed(std::vector<AddressInfo> addresses)
{
    QStringList links;
    for (const AddressInfo& a : addresses)
        links.push_back(a.address);
    // Each function owns its list and passes a copy to alreadyRead, so the source can be asked
    // repeatedly after the argument is gone. The links must be gathered before addresses is moved
    // away.
    return {[links] { return alreadyRead(links); }, [addresses = std::move(addresses)] { return alreadyRead(addresses); }};
}

} // namespace ostrel
