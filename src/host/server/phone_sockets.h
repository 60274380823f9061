#pragma once

#include <QHash>
#include <QString>

#include <cstdint>

namespace ostrel {

// The phones' open sockets counted per table and per remote address. A count that falls to 0
// leaves no entry.
class PhoneSockets {
public:
    static constexpr int kMaxPerTable = 12;
    static constexpr int kMaxPerAddress = 100;

    // Whether one more socket of that table from that address stays within both limits.
    [[nodiscard]] bool admits(std::int64_t tableId, const QString& address) const;
    void opened(std::int64_t tableId, const QString& address);
    void closed(std::int64_t tableId, const QString& address);

    [[nodiscard]] int forTable(std::int64_t tableId) const { return m_perTable.value(tableId); }
    [[nodiscard]] int forAddress(const QString& address) const { return m_perAddress.value(address); }
    [[nodiscard]] bool empty() const { return m_perTable.isEmpty() && m_perAddress.isEmpty(); }

private:
    QHash<std::int64_t, int> m_perTable;
    QHash<QString, int> m_perAddress;
};

} // namespace ostrel
