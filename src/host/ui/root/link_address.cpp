// The address in guests' links and the check that printed cards still reach this computer.
#include "link_address.h"

namespace ostrel {

LinkAddress linkAddress(const QString& saved, const std::optional<QStringList>& current, std::optional<int> port)
{
    const QStringList addresses = current.value_or(QStringList());
    LinkAddress link;
    if (!saved.isEmpty() && addresses.contains(saved))
        link.host = saved;
    else if (!addresses.isEmpty())
        link.host = addresses.first();
    else
        link.host = QStringLiteral("localhost");
    link.port = port.value_or(LinkAddress::kPortWithoutServer);
    return link;
}

std::optional<MovedCards> movedCards(const QString& saved, const std::optional<QStringList>& current)
{
    if (saved.isEmpty() || !current || current->isEmpty() || current->contains(saved))
        return std::nullopt;
    return MovedCards{saved, current->first()};
}

} // namespace ostrel
