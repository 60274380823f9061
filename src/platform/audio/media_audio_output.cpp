// The speakers through Qt Multimedia's media player.
#include "platform/audio/media_audio_output.h"

#include <QCoro/QCoroTimer>
#include <QDeadlineTimer>
#include <QUrl>

#include <algorithm>

namespace ostrel {
namespace {

// How often a file being opened is looked at.
constexpr std::chrono::milliseconds kLookAgain{20};

} // namespace

MediaAudioOutput::MediaAudioOutput()
{
    // QAudioOutput takes a linear 0.0 to 1.0, so the default 800 becomes 0.8; without the cast,
    // the integer division would give 0.
    m_speakers.setVolume(static_cast<float>(kDefaultVolume) / kMaxVolume);
}

MediaAudioOutput::~MediaAudioOutput() = default;

QCoro::Task<bool> MediaAudioOutput::open(QString path)
{
    // This open's ticket: a later open or stop raises m_generation, and the loop below then gives
    // up with false instead of reporting on a player that isn't its own.
    const std::uint64_t generation = ++m_generation;
    // Each file gets a player of its own: a player whose file failed keeps failing.
    m_player.reset();
    m_player = std::make_unique<QMediaPlayer>();
    // The speakers outlive each player, so the volume set earlier carries over to the new file.
    m_player->setAudioOutput(&m_speakers);
    QObject::connect(m_player.get(), &QMediaPlayer::mediaStatusChanged, [this](QMediaPlayer::MediaStatus status) {
        if (status == QMediaPlayer::EndOfMedia)
            m_ended.add({});
    });
    // Loading goes on after this returns; its outcome shows only in the player's error and media
    // status, which the loop polls.
    m_player->setSource(QUrl::fromLocalFile(path));

    const QDeadlineTimer deadline(kOpenTimeout);
    // The generation is compared before m_player is touched again: after a stop during the sleep
    // the pointer is null.
    while (generation == m_generation && !deadline.hasExpired()) {
        if (m_player->error() != QMediaPlayer::NoError)
            co_return false;
        switch (m_player->mediaStatus()) {
        case QMediaPlayer::LoadedMedia:
        case QMediaPlayer::BufferingMedia:
        case QMediaPlayer::BufferedMedia:
            co_return true;
        case QMediaPlayer::InvalidMedia:
            co_return false;
        default:
            break;
        }
        auto waiting = QCoro::sleepFor(kLookAgain);
        co_await waiting;
    }
    co_return false;
}

QCoro::Task<bool> MediaAudioOutput::play()
{
    if (!m_player)
        co_return false;
    m_player->play();
    // Covers only an error already known at this moment; one that arises later in playback isn't
    // in this answer.
    co_return m_player->error() == QMediaPlayer::NoError;
}

QCoro::Task<bool> MediaAudioOutput::pause()
{
    if (!m_player)
        co_return false;
    m_player->pause();
    co_return m_player->error() == QMediaPlayer::NoError;
}

QCoro::Task<> MediaAudioOutput::stop()
{
    ++m_generation;
    m_player.reset();
    co_return;
}

QCoro::Task<bool> MediaAudioOutput::seek(std::chrono::milliseconds position)
{
    if (!m_player)
        co_return false;
    m_player->setPosition(position.count());
    co_return m_player->error() == QMediaPlayer::NoError;
}

QCoro::Task<> MediaAudioOutput::setVolume(int volume)
{
    // Out-of-range values are pulled to the nearest end: 1200 plays at 1.0, -5 at 0.0.
    m_speakers.setVolume(static_cast<float>(std::clamp(volume, 0, kMaxVolume)) / kMaxVolume);
    co_return;
}

QCoro::Task<AudioStatus> MediaAudioOutput::status()
{
    if (!m_player)
        co_return AudioStatus{};
    co_return AudioStatus{std::chrono::milliseconds(m_player->duration()),
                          m_player->playbackState() == QMediaPlayer::PlayingState,
                          std::chrono::milliseconds(m_player->position())};
}

} // namespace ostrel
