// Id lists across the line to QML and back.
#include "host/ui/order/id_lists.h"

namespace ostrel {

QVariantList toVariantList(const std::vector<std::int64_t>& ids)
{
    QVariantList out;
    out.reserve(qsizetype(ids.size()));
    for (const std::int64_t id : ids)
        out.push_back(QVariant::fromValue(qint64(id)));
    return out;
}

std::vector<std::int64_t> toIds(const QVariantList& values)
{
    std::vector<std::int64_t> out;
    out.reserve(std::size_t(values.size()));
    for (const QVariant& value : values)
        out.push_back(value.toLongLong());
    return out;
}

} // namespace ostrel
