// Trivia phases and leaderboard rows.
#include "host/trivia/trivia_status.h"

#include "core/enum_names.h"

namespace ostrel {

// Gives the trivia phase and a leaderboard row the form they are sent in: a name from a table in
// the enum's order, and a JSON object.
QString triviaPhaseName(TriviaPhase phase)
{
    static constexpr EnumNames<TriviaPhase, 3> kNames({"question", "reveal", "finished"});
    return kNames.name(phase);
}

Json TriviaScore::toJson() const
{
    Json json = Json::object();
    json["tableId"] = tableId;
    json["label"] = utf8(label);
    json["nickname"] = utf8(nickname);
    json["points"] = points;
    return json;
}

} // namespace ostrel
