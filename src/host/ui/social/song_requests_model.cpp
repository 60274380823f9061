// The song requests panel over the host's song queue.
#include "host/ui/social/song_requests_model.h"

#include "core/async/task.h"
#include "host/texts/host_texts.h"
#include "host/ui/kit/guard.h"
#include "host/ui/kit/labels.h"
#include "host/ui/kit/screen_action.h"
#include "host/ui/root/host_providers.h"
#include "host/ui/social/music_rules.h"

#include <QStringList>

namespace ostrel {

// Shows the host's song queue as keyed rows and passes staff's actions on to the song service.
// Changes of the songs store or the clock start a short timer, and refresh() then rebuilds the
// rows and the playing flag together before it emits changed. Whether a player is there is not
// kept but asked of the open core at each read.
SongRequestsModel::SongRequestsModel(QObject* parent) : SongRequestsModel(HostProviders::instance(), parent) {}

SongRequestsModel::SongRequestsModel(HostProviders& host, QObject* parent)
    : QObject(parent), m_host(host), m_rows(new KeyedRows({"status", "title", "subtitle"}, this))
{
    m_coalescing.setSingleShot(true);
    m_coalescing.setInterval(kCoalesceMs);
    connect(&m_coalescing, &QTimer::timeout, this, &SongRequestsModel::refresh);
    // The first change starts the wait and later ones join it, so a busy queue still refreshes on
    // time.
    const auto later = [this] {
        if (!m_coalescing.isActive())
            m_coalescing.start();
    };
    connect(host.songsStore(), &LiveStore::changed, this, later);
    connect(&host, &HostProviders::clockChanged, this, later);
    refresh();
}

void SongRequestsModel::refresh()
{
    // A lasting empty list lets the loop below refer to either list without copying the queue.
    static const std::vector<SongRequest> kNoSongs;
    m_coalescing.stop();
    const auto& songs = m_host.songs().current();
    const QDateTime now = m_host.clock();
    std::vector<KeyedRow> rows;
    // Cleared first, since the song that was playing may have left the queue.
    m_playing = false;
    for (const SongRequest& song : songs ? *songs : kNoSongs) {
        QStringList subtitle;
        if (song.hasStatus(SongRequest::kPlaying)) {
            subtitle << hs(QStringLiteral("Now playing"));
            m_playing = true;
        }
        // A playing song reads "Now playing", source and age, joined by dots; others start at the
        // source.
        subtitle << songSource(song) << timeAgo(song.requestedAt, now);
        rows.push_back({qint64(song.id), {song.status, songTitle(song), subtitle.join(QStringLiteral(" · "))}});
    }
    m_rows->sync(std::move(rows));
    // Comes after sync(), so whoever reacts to it finds the rows and the playing flag in step.
    Q_EMIT changed();
}

bool SongRequestsModel::playerThere() const
{
    const HostCore* core = m_host.openCore();
    // Playing on this device counts as one more player: players() of 0 with playsHere() true gives
    // 1, which is enough. Without an open core there is none.
    return core && core->songs.players() + (core->songs.playsHere() ? 1 : 0) > 0;
}

QString SongRequestsModel::playerText() const
{
    const HostCore* core = m_host.openCore();
    return playerLine(core && core->songs.playsHere(), playerThere());
}

void SongRequestsModel::setStatus(QQuickItem* context, qint64 songId, const QString& status)
{
    runAction(this, QStringLiteral("setStatus %1 %2").arg(songId).arg(status), [=, this] {
        return guard(QPointer<QObject>(context), m_host.core().songs.setStatus(songId, status));
    });
}

void SongRequestsModel::skip(QQuickItem* context)
{
    runAction(this, QStringLiteral("skip"), [=, this] { return skipNow(context); });
}

QCoro::Task<> SongRequestsModel::skipNow(QPointer<QQuickItem> context)
{
    const QPointer<QObject> shown(context.data());
    bool skipped = false;
    // The core and the flag are parameters, not captures, because the lambda object is gone once
    // the call returns while its coroutine may still run. The flag itself lives in skipNow(),
    // which waits for the task.
    auto skipping = guard(shown, [](HostCore& core, bool& skipped) -> QCoro::Task<> {
        auto running = core.songs.skip();
        co_await running;
        skipped = true;
    }(m_host.core(), skipped));
    co_await skipping;
    // The flag is set only after skip() ends without an exception, so a failed skip shows no
    // success toast.
    if (skipped)
        showToast(shown, hs(QStringLiteral("Song skipped")), QStringLiteral("skip_next"));
}

void SongRequestsModel::clear(QQuickItem* context)
{
    runAction(this, QStringLiteral("clear"), [=, this] {
        return guard(QPointer<QObject>(context), m_host.core().songs.clear());
    });
}

} // namespace ostrel
