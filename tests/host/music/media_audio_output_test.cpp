/*
 * Plays a freshly written wave through MediaAudioOutput on a real device, from a failing open to
 * stop. Each command is a task run to its end before the next one, while the end of the sound
 * comes separately through a subscription, so the test polls a counter.
 */
#include "platform/audio/media_audio_output.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QAudioDevice>
#include <QMediaDevices>
#include <QTemporaryDir>

#include "host/music/audio_files.h"
#include "support/run_task.h"

namespace ostrel {
namespace {

using namespace std::chrono_literals;
using test::waveFile;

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
    // Listening starts before play, so the end of so short a sound cannot slip by uncounted.
    const Subscription listening = output.ended().listen([&](std::monostate) { ++ends; });
    EXPECT_FALSE(test::runTask(output.open(dir.filePath(QStringLiteral("missing.wav")))));
    ASSERT_TRUE(test::runTask(output.open(path))) << "a file that failed does not spoil the next one";
    test::runTask(output.setVolume(100));
    // The length may be off by 50 ms either way, so 350 to 450 passes.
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
