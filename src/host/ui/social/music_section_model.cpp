// The music panel over the music library, the guest codes and the host's link address.
#include "host/ui/social/music_section_model.h"

#include "core/async/task.h"
#include "core/refused_action.h"
#include "host/texts/host_texts.h"
#include "host/ui/kit/dialogs.h"
#include "host/ui/kit/error_text.h"
#include "host/ui/kit/files.h"
#include "host/ui/kit/guard.h"
#include "host/ui/kit/screen_action.h"
#include "host/ui/root/host_providers.h"
#include "host/ui/root/staff_session.h"

#include <QAudioDevice>
#include <QClipboard>
#include <QGuiApplication>

namespace ostrel {

// Gathers the music library's settings, the music code and the presence of a sound device behind
// one changed signal. follow ties the model to the open core: four watches keep the track count,
// folder, house music and play-here setting up to date, and loadCode fetches the code. The methods
// ending in Now do the work, and the QML entry points run them through runAction and guard. Stored
// settings come back through the watches; the code has no watch, so renewLinkNow loads it again.
MusicSectionModel::MusicSectionModel(QObject* parent) : MusicSectionModel(HostProviders::instance(), parent) {}

MusicSectionModel::MusicSectionModel(HostProviders& host, QObject* parent) : QObject(parent), m_host(host)
{
    // canManage and link are worked out at each read, so a change of session or link address needs
    // only the signal.
    connect(host.session(), &StaffSession::changed, this, &MusicSectionModel::changed);
    connect(&host, &HostProviders::linkChanged, this, &MusicSectionModel::changed);
    connect(&host, &HostProviders::coreChanged, this, [this, &host] { follow(host.openCore()); });
    connect(&m_devices, &QMediaDevices::audioOutputsChanged, this,
            [this] { setHasOutput(!QMediaDevices::audioOutputs().isEmpty()); });
    // The device signal reports later changes only, so the first value is read here.
    m_hasOutput = !QMediaDevices::audioOutputs().isEmpty();
    follow(host.openCore());
}

void MusicSectionModel::setHasOutput(bool any)
{
    // The device list can change without changing the answer: going from two outputs to one still
    // leaves true, and nothing is announced.
    if (any == m_hasOutput)
        return;
    m_hasOutput = any;
    Q_EMIT changed();
}

void MusicSectionModel::follow(HostCore* core)
{
    // The code was loaded from the previous core; dropping it keeps link empty until loadCode
    // finishes. The old watches end here as well, even when there is no new core.
    m_code.reset();
    m_tracks.cancel();
    m_folderWatch.cancel();
    m_houseWatch.cancel();
    m_hereWatch.cancel();
    if (core) {
        const auto report = [](std::exception_ptr error) { logUnshownError(error); };
        m_tracks = core->music.watch().listen([this](std::vector<Track> tracks) {
            m_trackCount = static_cast<int>(tracks.size());
            Q_EMIT changed();
        }, report);
        m_folderWatch = core->music.watchFolder().listen([this](QString folder) {
            m_folder = std::move(folder);
            Q_EMIT changed();
        }, report);
        m_houseWatch = core->music.watchHouseMusic().listen([this](bool on) {
            m_houseMusic = on;
            Q_EMIT changed();
        }, report);
        m_hereWatch = core->music.watchPlaysHere().listen([this](bool on) {
            m_playsHere = on;
            Q_EMIT changed();
        }, report);
        // Not waited for: follow goes on, and loadCode emits changed again once the code is there.
        spawn(guard(QPointer<QObject>(this), loadCode()));
    }
    Q_EMIT changed();
}

bool MusicSectionModel::canManage() const
{
    return m_host.session()->canManage();
}

QString MusicSectionModel::countText() const
{
    // Zero needs its own text because it tells the user what to do; the plural below would only
    // say "0 songs".
    if (m_trackCount == 0)
        return hs(QStringLiteral("No music yet. Copy music files into the folder, then press Scan again."));
    return hs(QStringLiteral("{n, plural, one{# song} other{# songs}}"), {{QStringLiteral("n"), m_trackCount}});
}

QString MusicSectionModel::link() const
{
    // Built from the current host and port at each read, so a new address gives a new link with
    // the same code.
    return m_code ? GuestService::musicLink(m_host.linkHost(), m_host.linkPort(), *m_code) : QString();
}

QCoro::Task<> MusicSectionModel::loadCode()
{
    QPointer<MusicSectionModel> self(this);
    auto loading = m_host.core().guests.musicCode();
    const QString code = co_await loading;
    // The model may be destroyed while the code loads, so its members are touched only after this
    // check.
    if (!self)
        co_return;
    self->m_code = code;
    Q_EMIT self->changed();
}

QCoro::Task<> MusicSectionModel::setPlaysHereNow(bool on)
{
    // Only switching on needs a device. Switching off still reaches the service after the device
    // is gone. As this is a coroutine, the refusal travels in the task and reaches whoever awaits
    // it.
    if (on && !m_hasOutput)
        throw RefusedAction(kNoSoundDeviceText);
    auto storing = m_host.core().music.setPlaysHere(on, m_host.staffId());
    co_await storing;
}

QCoro::Task<> MusicSectionModel::setHouseMusicNow(bool on)
{
    // Not a coroutine itself: the service's task is handed straight to the caller, so nothing here
    // runs after the call.
    return m_host.core().music.setHouseMusic(on, m_host.staffId());
}

QCoro::Task<> MusicSectionModel::setFolderNow(QString folder)
{
    auto storing = m_host.core().music.setFolder(std::move(folder), m_host.staffId());
    co_await storing;
}

QCoro::Task<> MusicSectionModel::renewLinkNow()
{
    QPointer<MusicSectionModel> self(this);
    auto renewing = m_host.core().guests.renewMusicCode(m_host.staffId());
    co_await renewing;
    // loadCode works on this model, so it must not start once the model is gone.
    if (!self)
        co_return;
    auto loading = self->loadCode();
    co_await loading;
}

void MusicSectionModel::setPlaysHere(QQuickItem* context, bool on)
{
    runAction(this, QStringLiteral("setPlaysHere"), [=, this] {
        return guard(QPointer<QObject>(context), setPlaysHereNow(on));
    });
}

void MusicSectionModel::setHouseMusic(QQuickItem* context, bool on)
{
    runAction(this, QStringLiteral("setHouseMusic"), [=, this] {
        return guard(QPointer<QObject>(context), setHouseMusicNow(on));
    });
}

void MusicSectionModel::openLink() const
{
    openWithWindows(link());
}

void MusicSectionModel::copyLink(QQuickItem* context) const
{
    QGuiApplication::clipboard()->setText(link());
    showToast(QPointer<QObject>(context), hs(QStringLiteral("Copied")), QStringLiteral("content_copy"));
}

void MusicSectionModel::renewLink(QQuickItem* context)
{
    runAction(this, QStringLiteral("renewLink"), [=, this] { return askRenew(context); });
}

QCoro::Task<> MusicSectionModel::askRenew(QPointer<QQuickItem> context)
{
    QPointer<MusicSectionModel> self(this);
    auto asking = confirm(context, hs(QStringLiteral("New music player link?")),
                          hs(QStringLiteral("Players with the old link stop working and must open the new one.")),
                          hs(QStringLiteral("Make new link")), {}, true);
    // The answer is awaited first and self tested after it, because the model can disappear while
    // the question is open. A refusal ends here with the old code still in place.
    if (!co_await asking || !self)
        co_return;
    // The context is read again after the question; it is null if the item was destroyed
    // meanwhile.
    auto renewing = guard(QPointer<QObject>(context.data()), self->renewLinkNow());
    co_await renewing;
}

void MusicSectionModel::openFolder(QQuickItem* context)
{
    runAction(this, QStringLiteral("openFolder"), [this, context] {
        // The lambda captures nothing and takes the core as a parameter. A coroutine keeps its
        // parameters in its frame, but captures live in the lambda object, which is a temporary
        // here and gone before the task resumes.
        return guard(QPointer<QObject>(context), [](HostCore& core) -> QCoro::Task<> {
            auto ensuring = core.music.ensureFolder();
            openWithWindows(co_await ensuring);
        }(m_host.core()));
    });
}

void MusicSectionModel::scan(QQuickItem* context)
{
    runAction(this, QStringLiteral("scan"), [this, context] {
        // The core is a parameter for the same reason as in openFolder. No result is read here;
        // the track count arrives through the track watch.
        return guard(QPointer<QObject>(context), [](HostCore& core) -> QCoro::Task<> {
            auto scanning = core.music.scan();
            co_await scanning;
        }(m_host.core()));
    });
}

void MusicSectionModel::changeFolder(QQuickItem* context)
{
    runAction(this, QStringLiteral("changeFolder"), [=, this] { return askFolder(context); });
}

QCoro::Task<> MusicSectionModel::askFolder(QPointer<QQuickItem> context)
{
    QPointer<MusicSectionModel> self(this);
    // The prompt starts with the folder in use, so a small change needs no retyping.
    auto asking = promptText(context, hs(QStringLiteral("Music folder")),
                             {.label = hs(QStringLiteral("The folder with your music files")), .initial = m_folder});
    const std::optional<QString> folder = co_await asking;
    // A cancelled prompt or a blank entry keeps the current folder. The optional is tested first
    // because the next test reads its value.
    if (!folder || folder->trimmed().isEmpty() || !self)
        co_return;
    auto storing = guard(QPointer<QObject>(context.data()), self->setFolderNow(*folder));
    co_await storing;
}

} // namespace ostrel
