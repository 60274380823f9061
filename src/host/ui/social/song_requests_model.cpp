// The song requests panel over the host's song queue.
#include "host/ui/social/song_requests_model.h"

#include "core/async/task.h"
#include "host/texts/host_texts.h"
#include "host/ui/kit/guard.h"
#include "host/ui/kit/labels.h"
#include "host/ui/root/host_providers.h"
#include "host/ui/social/music_rules.h"

#include <QStringList>

#include <algorithm>

namespace ostrel {

SongRequestsModel::SongRequestsModel(QObject* parent) : SongRequestsModel(HostProviders::instance(), parent) {}

SongRequestsModel::SongRequestsModel(HostProviders& host, QObject* parent) : QObject(parent), m_host(host)
{
    connect(host.songsStore(), &LiveStore::changed, this, &SongRequestsModel::changed);
    connect(&host, &HostProviders::clockChanged, this, &SongRequestsModel::changed);
}

QVariantList SongRequestsModel::rows() const
{
    const auto& songs = m_host.songs().current();
    if (!songs)
        return {};
    const QDateTime now = m_host.clock();
    QVariantList out;
    for (const SongRequest& song : *songs) {
        QStringList subtitle;
        if (song.hasStatus(SongRequest::kPlaying))
            subtitle << hs(QStringLiteral("Now playing"));
        subtitle << songSource(song) << timeAgo(song.requestedAt, now);
        out.append(QVariantMap{{QStringLiteral("id"), qint64(song.id)},
                               {QStringLiteral("status"), song.status},
                               {QStringLiteral("title"), songTitle(song)},
                               {QStringLiteral("subtitle"), subtitle.join(QStringLiteral(" · "))}});
    }
    return out;
}

bool SongRequestsModel::playerThere() const
{
    const HostCore* core = m_host.openCore();
    return core && core->songs.players() + (core->songs.playsHere() ? 1 : 0) > 0;
}

QString SongRequestsModel::playerText() const
{
    const HostCore* core = m_host.openCore();
    return playerLine(core && core->songs.playsHere(), playerThere());
}

bool SongRequestsModel::playing() const
{
    const auto& songs = m_host.songs().current();
    return songs && std::ranges::any_of(*songs, [](const SongRequest& s) { return s.hasStatus(SongRequest::kPlaying); });
}

void SongRequestsModel::setStatus(QQuickItem* context, qint64 songId, const QString& status)
{
    spawn(guard(QPointer<QObject>(context), m_host.core().songs.setStatus(songId, status)));
}

void SongRequestsModel::skip(QQuickItem* context)
{
    spawn(skipNow(context));
}

QCoro::Task<> SongRequestsModel::skipNow(QPointer<QQuickItem> context)
{
    const QPointer<QObject> shown(context.data());
    bool skipped = false;
    auto skipping = guard(shown, [](HostCore& core, bool& skipped) -> QCoro::Task<> {
        auto running = core.songs.skip();
        co_await running;
        skipped = true;
    }(m_host.core(), skipped));
    co_await skipping;
    if (skipped)
        showToast(shown, hs(QStringLiteral("Song skipped")), QStringLiteral("skip_next"));
}

void SongRequestsModel::clear(QQuickItem* context)
{
    spawn(guard(QPointer<QObject>(context), m_host.core().songs.clear()));
}

} // namespace ostrel
