// The live stores' users and the JSON forms that the stores hand to QML.
#include "live_store.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace ostrel {

// Counts who uses a live store and builds the values that QML binds. A `StoreUse` adds itself to
// its store and takes itself off again: the first user starts the listening, and the last one ends
// it unless the store listens `always`. The `qmlValue` overloads either fill a map by hand or go
// through `jsonToVariant`, and nested values pass through the overload of their own type.
void LiveStore::addUser()
{
    if (m_users++ == 0)
        startListening();
}

void LiveStore::removeUser()
{
    // For an `always` store `wanted()` stays true at zero users, so its stream goes on.
    if (--m_users == 0 && !wanted())
        stopListening();
}

StoreUse::StoreUse(LiveStore* store) : m_store(store)
{
    if (m_store)
        m_store->addUser();
}

StoreUse& StoreUse::operator=(StoreUse&& other) noexcept
{
    if (this != &other) {
        // The old store is let go first. When both uses hold the same store, `other` still counts,
        // so 2 users fall to 1 and the stream is not cut.
        if (m_store)
            m_store->removeUser();
        m_store = std::exchange(other.m_store, nullptr);
    }
    return *this;
}

StoreUse::~StoreUse()
{
    // The `QPointer` is null when the store was destroyed first or the use was moved away; then
    // nothing is left to release.
    if (m_store)
        m_store->removeUser();
}

QVariant jsonToVariant(const Json& value)
{
    // Wrapped, so that a bare number or text survives the trip through a document.
    const std::string text = Json::array({value}).dump();
    return QJsonDocument::fromJson(QByteArray::fromStdString(text)).array().first().toVariant();
}

QVariant qmlValue(const std::map<std::int64_t, QString>& values)
{
    QVariantMap map;
    // The map's keys are text, so id 12 is found under "12".
    for (const auto& [id, text] : values)
        map.insert(QString::number(id), text);
    return map;
}

QVariant qmlValue(const StaffRow& member)
{
    // A field added to `StaffRow` reaches QML only once it is listed here.
    return QVariantMap{{QStringLiteral("id"), QVariant::fromValue(member.id)},
                       {QStringLiteral("name"), member.name},
                       {QStringLiteral("role"), member.role},
                       {QStringLiteral("active"), member.active}};
}

QVariant qmlValue(const TableOverview& overview)
{
    return QVariantMap{{QStringLiteral("table"), qmlValue(overview.table)},
                       {QStringLiteral("label"), overview.label()},
                       {QStringLiteral("status"), int(overview.status())},
                       {QStringLiteral("visit"), qmlValue(overview.visit)},
                       {QStringLiteral("orders"), qmlValue(overview.orders)},
                       {QStringLiteral("openRequests"), qmlValue(overview.openRequests)},
                       {QStringLiteral("paid"), QVariant::fromValue(overview.paid)},
                       {QStringLiteral("joined"), qmlValue(overview.joined)},
                       {QStringLiteral("mainTable"), qmlValue(overview.mainTable)}};
}

QVariant qmlValue(const SongRequest& song)
{
    return jsonToVariant(song.toJsonFor(QString(), 0));
}

QVariant qmlValue(const TriviaStatus& status)
{
    return QVariantMap{{QStringLiteral("phase"), triviaPhaseName(status.phase)},
                       {QStringLiteral("no"), status.no},
                       {QStringLiteral("total"), status.total},
                       {QStringLiteral("question"), qmlValue(status.question)},
                       {QStringLiteral("answered"), status.answered},
                       {QStringLiteral("scores"), qmlValue(status.scores)}};
}

} // namespace ostrel
