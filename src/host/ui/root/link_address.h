#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace ostrel {

// Where links handed to guests' devices point.
struct LinkAddress {
    static constexpr int kPortWithoutServer = 80;

    QString host;
    int port = kPortWithoutServer;

    friend bool operator==(const LinkAddress&, const LinkAddress&) = default;
};

// Printed table cards carry `saved`, an address this computer no longer has.
struct MovedCards {
    QString saved;
    QString current;

    friend bool operator==(const MovedCards&, const MovedCards&) = default;
};

// `saved` is the guest Wi-Fi card's address ("" without a card); `current` this computer's
// addresses, best first (none while not read); `port` the guest server's, none before it listens.
[[nodiscard]] LinkAddress linkAddress(const QString& saved, const std::optional<QStringList>& current,
                                      std::optional<int> port);
[[nodiscard]] std::optional<MovedCards> movedCards(const QString& saved, const std::optional<QStringList>& current);

} // namespace ostrel
