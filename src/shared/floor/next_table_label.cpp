// The label suggested for a new table: the next number after the numeric labels in use.
#include "shared/floor/next_table_label.h"

#include <QRegularExpression>

#include <algorithm>
#include <cstdint>
#include <limits>

namespace ostrel {

QString nextTableLabel(const std::vector<QString>& labels)
{
    static const QRegularExpression wholeNumber(QStringLiteral("^[+-]?[0-9]+$"));
    std::int64_t largest = 0;
    bool any = false;
    for (const QString& label : labels) {
        const QString text = label.trimmed();
        if (!wholeNumber.match(text).hasMatch())
            continue;
        bool fits = false;
        const std::int64_t number = text.toLongLong(&fits);
        // A number with no successor in range would overflow; such a label is not a table number.
        if (!fits || number == std::numeric_limits<std::int64_t>::max())
            continue;
        largest = any ? std::max(largest, number) : number;
        any = true;
    }
    return QString::number(largest + 1);
}

} // namespace ostrel
