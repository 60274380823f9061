/*
 * Stands in for real speakers: each command becomes one line of text in a list and finishes
 * without waiting. Play, pause and stop also update the status that a later query copies out, and
 * opening answers with a flag the test can clear. Endings come from the test alone, through a
 * stream of their own.
 */
#pragma once

#include "platform/audio/audio_output.h"

#include <QStringList>

namespace ostrel::test {

// Speakers that record the commands they get and play to the end when told.
class RecordingOutput final : public AudioOutput {
public:
    // Where the commands go when the output is destroyed.
    QStringList* keptOnDestruction = nullptr;
    ~RecordingOutput() override
    {
        // The list dies with this object, so a test that gave the output away reads this copy
        // instead; its target must outlive the output.
        if (keptOnDestruction)
            *keptOnDestruction = commands;
    }
    void playToTheEnd() { m_ended.add({}); }

    QStringList commands;
    bool opens = true;
    AudioStatus now;

    QCoro::Task<bool> open(QString path) override
    {
        commands << QStringLiteral("open ") + path;
        co_return opens;
    }
    QCoro::Task<> play() override
    {
        commands << QStringLiteral("play");
        now.playing = true;
        co_return;
    }
    QCoro::Task<> pause() override
    {
        commands << QStringLiteral("pause");
        now.playing = false;
        co_return;
    }
    QCoro::Task<> stop() override
    {
        commands << QStringLiteral("stop");
        now = {};
        co_return;
    }
    QCoro::Task<> seek(std::chrono::milliseconds position) override
    {
        commands << QStringLiteral("seek %1").arg(position.count());
        co_return;
    }
    QCoro::Task<> setVolume(int volume) override
    {
        commands << QStringLiteral("volume %1").arg(volume);
        co_return;
    }
    QCoro::Task<AudioStatus> status() override
    {
        commands << QStringLiteral("status");
        co_return now;
    }
    Stream<std::monostate> ended() override { return m_ended.stream(); }

private:
    StreamController<std::monostate> m_ended;
};

} // namespace ostrel::test
