// The speakers through Qt Multimedia's media player.
#include "platform/audio/media_audio_output.h"

#include <QCoro/QCoroSignal>
#include <QDeadlineTimer>
#include <QUrl>

#include <algorithm>

namespace ostrel {
namespace {

// Errors may come without a change of the media status; look again this often.
constexpr std::chrono::milliseconds kLookAgain{100};

} // namespace

MediaAudioOutput::MediaAudioOutput()
{
    m_speakers.setVolume(static_cast<float>(kDefaultVolume) / kMaxVolume);
    m_player.setAudioOutput(&m_speakers);
    QObject::connect(&m_player, &QMediaPlayer::mediaStatusChanged, [this](QMediaPlayer::MediaStatus status) {
        if (status == QMediaPlayer::EndOfMedia)
            m_ended.add({});
    });
}

QCoro::Task<bool> MediaAudioOutput::open(QString path)
{
    const std::uint64_t generation = ++m_generation;
    m_player.setSource(QUrl::fromLocalFile(path));
    const QDeadlineTimer deadline(kOpenTimeout);
    while (generation == m_generation && !deadline.hasExpired()) {
        if (m_player.error() != QMediaPlayer::NoError)
            co_return false;
        switch (m_player.mediaStatus()) {
        case QMediaPlayer::LoadedMedia:
        case QMediaPlayer::BufferingMedia:
        case QMediaPlayer::BufferedMedia:
            co_return true;
        case QMediaPlayer::InvalidMedia:
            co_return false;
        default:
            break;
        }
        auto change = qCoro(&m_player, &QMediaPlayer::mediaStatusChanged, kLookAgain);
        co_await change;
    }
    co_return false;
}

QCoro::Task<> MediaAudioOutput::play()
{
    if (!m_player.source().isEmpty())
        m_player.play();
    co_return;
}

QCoro::Task<> MediaAudioOutput::pause()
{
    m_player.pause();
    co_return;
}

QCoro::Task<> MediaAudioOutput::stop()
{
    ++m_generation;
    m_player.stop();
    m_player.setSource(QUrl());
    co_return;
}

QCoro::Task<> MediaAudioOutput::seek(std::chrono::milliseconds position)
{
    m_player.setPosition(position.count());
    co_return;
}

QCoro::Task<> MediaAudioOutput::setVolume(int volume)
{
    m_speakers.setVolume(static_cast<float>(std::clamp(volume, 0, kMaxVolume)) / kMaxVolume);
    co_return;
}

QCoro::Task<AudioStatus> MediaAudioOutput::status()
{
    co_return AudioStatus{std::chrono::milliseconds(m_player.duration()),
                          m_player.playbackState() == QMediaPlayer::PlayingState,
                          std::chrono::milliseconds(m_player.position())};
}

} // namespace ostrel
