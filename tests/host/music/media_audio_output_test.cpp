#include "platform/audio/media_audio_output.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QAudioDevice>
#include <QMediaDevices>
#include <QTemporaryDir>
#include <QtEndian>

#include <cmath>

#include "support/run_task.h"

namespace ostrel {
namespace {

using namespace std::chrono_literals;

// A mono 16-bit PCM WAV file of a quiet 440 Hz tone.
QByteArray waveFile(std::chrono::milliseconds length)
{
    constexpr int rate = 8000;
    const int samples = static_cast<int>(rate * length.count() / 1000);
    QByteArray pcm;
    for (int i = 0; i < samples; ++i) {
        const auto sample = static_cast<qint16>(2000 * std::sin(2 * M_PI * 440 * i / rate));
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

TEST(MediaAudioOutput, PlaysAShortGeneratedWaveToItsEnd)
{
    if (QMediaDevices::audioOutputs().isEmpty())
        GTEST_SKIP() << "this machine has no audio output device, so nothing can play";

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("tone.wav"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(waveFile(400ms));
    file.close();

    MediaAudioOutput output;
    int ends = 0;
    const Subscription listening = output.ended().listen([&](std::monostate) { ++ends; });
    EXPECT_FALSE(test::runTask(output.open(dir.filePath(QStringLiteral("missing.wav")))));
    ASSERT_TRUE(test::runTask(output.open(path))) << "a file that failed does not spoil the next one";
    test::runTask(output.setVolume(100));
    EXPECT_NEAR(test::runTask(output.status()).length.count(), 400, 50);
    test::runTask(output.play());
    EXPECT_TRUE(test::runTask(output.status()).playing);
    ASSERT_TRUE(test::runUntil([&] { return ends == 1; }, 10s));
    EXPECT_FALSE(test::runTask(output.status()).playing);
    test::runTask(output.stop());
    EXPECT_EQ(test::runTask(output.status()), AudioStatus{});
}

} // namespace
} // namespace ostrel
