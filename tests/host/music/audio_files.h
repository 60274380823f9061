#pragma once

#include <QByteArray>
#include <QtEndian>

#include <chrono>
#include <cmath>

namespace ostrel::test {

// Small real audio files, made on the spot.

// A mono 16-bit PCM WAV file of a quiet 440 Hz tone.
inline QByteArray waveFile(std::chrono::milliseconds length)
{
    constexpr int rate = 8000;
    const int samples = static_cast<int>(rate * length.count() / 1000);
    QByteArray pcm;
    for (int i = 0; i < samples; ++i) {
        const auto sample = qToLittleEndian(static_cast<qint16>(2000 * std::sin(2 * M_PI * 440 * i / rate)));
        pcm.append(reinterpret_cast<const char*>(&sample), 2);
    }
    const auto le32 = [](quint32 v) {
        v = qToLittleEndian(v);
        return QByteArray(reinterpret_cast<const char*>(&v), 4);
    };
    const auto le16 = [](quint16 v) {
        v = qToLittleEndian(v);
        return QByteArray(reinterpret_cast<const char*>(&v), 2);
    };
    return "RIFF" + le32(36 + pcm.size()) + "WAVE" + "fmt " + le32(16) + le16(1) + le16(1) + le32(rate) +
           le32(rate * 2) + le16(2) + le16(16) + "data" + le32(pcm.size()) + pcm;
}

// MPEG-1 layer III frames of silence (128 kbit/s, 44.1 kHz): what follows an MP3 file's tag.
inline QByteArray silentMp3Frames(int count)
{
    constexpr int frameBytes = 417;
    QByteArray frame("\xFF\xFB\x90\x00", 4);
    frame.append(QByteArray(frameBytes - frame.size(), '\0'));
    return frame.repeated(count);
}

} // namespace ostrel::test
