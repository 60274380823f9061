#pragma once

#include "core/i18n.h"
#include "core/json.h"

#include <QHash>
#include <QString>
#include <QVariant>

#include <cstddef>
#include <utility>
#include <vector>

namespace ostrel {

// The fixed texts that guests' phones, the kitchen screen and the music player show around the
// restaurant's own content: text key -> texts by language, keys in a fixed order.
class GuestStrings {
public:
    using Row = std::pair<QString, LText>;

    explicit GuestStrings(std::vector<Row> rows);

    [[nodiscard]] const std::vector<Row>& rows() const { return m_rows; }
    // The texts of a key, or nullptr when the key is not in the table.
    [[nodiscard]] const LText* find(const QString& key) const;
    // Key -> {language -> text}, in the table's order: the form the phones receive.
    [[nodiscard]] Json toJson() const;

private:
    std::vector<Row> m_rows;
    QHash<QString, std::size_t> m_index;
};

// Built at its first use and shared read-only afterwards.
[[nodiscard]] const GuestStrings& guestStrings();

// Placeholder name -> value, applied in this order.
using PlaceholderValues = std::vector<std::pair<QString, QVariant>>;

// The text of a key in a language, else its English text, else the key itself; every "{name}"
// of the values is replaced by the value's text form.
[[nodiscard]] QString tr(const QString& language, const QString& key, const PlaceholderValues& values = {});

} // namespace ostrel
