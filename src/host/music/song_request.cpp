// A song request: its votes, display text and the form phones see.
#include "host/music/song_request.h"

#include "host/music/track.h"

#include <set>

namespace ostrel {

int SongRequest::votes() const
{
    std::set<QString> tables;
    // Votes count by table: two phones at table 3 and one phone without a table make 2. The
    // prefixes keep a phone whose id is "3" apart from table 3.
    for (const auto& [phone, table] : voters)
        tables.insert(table ? QStringLiteral("table ") + QString::number(*table) : QStringLiteral("phone ") + phone);
    return static_cast<int>(tables.size());
}

QString SongRequest::display() const
{
    return songDisplay(title, artist);
}

Json SongRequest::toJsonFor(const QString& phoneId, std::int64_t phoneTableId) const
{
    Json json = Json::object();
    json["id"] = id;
    json["title"] = utf8(title);
    json["artist"] = utf8(artist);
    json["table"] = utf8(table);
    // True for every phone at the asking table, not just the one that asked.
    json["mine"] = tableId == phoneTableId;
    json["votes"] = votes();
    json["voted"] = voters.contains(phoneId);
    json["status"] = utf8(status);
    json["house"] = house;
    return json;
}

} // namespace ostrel
