// The texts of the song list and the local player card.
#include "host/ui/social/music_rules.h"

#include "host/texts/host_texts.h"

#include <QStringList>

#include <cmath>

namespace ostrel {

namespace {

// Turns player states and song requests into the texts, icon names and button volume of the music
// screens. The functions keep no state between calls, and a volume is a fraction where 1 shows as
// 100%. Wording goes through hs with named placeholders, while titles and artists are used as they
// come.
constexpr double kHalfVolume = 0.5;
// The volume before silence is not remembered: 0.3 silenced comes back as 0.6.
constexpr double kSoundOnVolume = 0.6;

} // namespace

QString playerTime(std::chrono::microseconds duration)
{
    // The cast drops the fraction, so 75.9 seconds shows as 1:15.
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(duration).count();
    return QStringLiteral("%1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

QString volumeText(double volume)
{
    // Rounding matters because 0.29 * 100 falls just below 29 in floating point; cutting it would
    // show 28%.
    return QString::number(std::lround(volume * 100)) + u'%';
}

QString soundIcon(double volume)
{
    if (volume <= 0)
        return QStringLiteral("volume_off");
    return volume < kHalfVolume ? QStringLiteral("volume_down") : QStringLiteral("volume_up");
}

double soundButtonVolume(double volume)
{
    return volume <= 0 ? kSoundOnVolume : 0.0;
}

QString playerSubtitle(const LocalPlayerState& state)
{
    if (!state.song)
        return {};
    const SongRequest& song = *state.song;
    QStringList parts;
    if (!song.artist.isEmpty())
        parts << song.artist;
    // The source is added whether or not there is an artist, and join puts the separator only
    // between parts.
    parts << (song.house ? hs(QStringLiteral("House music")) : hs(QStringLiteral("Table {table}"), {{QStringLiteral("table"), song.table}}));
    return parts.join(QStringLiteral(" · "));
}

QString songTitle(const SongRequest& song)
{
    return song.artist.isEmpty() ? song.title : song.title + QStringLiteral(" — ") + song.artist;
}

QString songSource(const SongRequest& song)
{
    if (song.house)
        return hs(QStringLiteral("House music"));
    const int votes = song.votes();
    const TextArgs args{{QStringLiteral("table"), song.table}, {QStringLiteral("votes"), votes}};
    // One vote has its own text; 0 votes takes the plural.
    return votes == 1 ? hs(QStringLiteral("Table {table} · 1 vote"), args) : hs(QStringLiteral("Table {table} · {votes} votes"), args);
}

QString playerLine(bool playsHere, bool playerThere)
{
    // Playing here wins, whatever playerThere says.
    if (playsHere)
        return hs(QStringLiteral("Playing on this computer"));
    return playerThere ? hs(QStringLiteral("Music player open")) : hs(QStringLiteral("Music player not open"));
}

} // namespace ostrel
