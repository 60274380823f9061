#pragma once

#include "platform/audio/audio_output.h"

#include <QCoro/QCoroFuture>
#include <QFileInfo>
#include <QPromise>
#include <QSet>

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace ostrel::test {

// An audio output that writes down every command, answers "open" as told and sends "ended"
// when the test says so.
class RecordingOutput final : public AudioOutput {
public:
    std::vector<std::string> commands;
    // Files that fail to open, by file name.
    QSet<QString> unplayable;
    // Play, pause or seek commands that fail, by name; they change nothing.
    std::set<std::string> failing;
    // What "status" answers; whether it plays follows the commands.
    AudioStatus reply;
    bool playing = false;
    StreamController<std::monostate> endings;
    // While set, every "open" waits until the test finishes it.
    std::optional<QPromise<void>> openGate;

    // The commands since the last call.
    std::vector<std::string> take() { return std::exchange(commands, {}); }

    QCoro::Task<bool> open(QString path) override
    {
        const QString name = QFileInfo(path).fileName();
        commands.push_back("open " + name.toStdString());
        if (openGate) {
            QFuture<void> opened = openGate->future();
            co_await opened;
        }
        playing = false;
        co_return !unplayable.contains(name);
    }
    QCoro::Task<bool> play() override { return command("play", true); }
    QCoro::Task<bool> pause() override { return command("pause", false); }
    QCoro::Task<> stop() override { return record("stop", false); }
    QCoro::Task<bool> seek(std::chrono::milliseconds position) override
    {
        return command("seek " + std::to_string(position.count()), playing);
    }
    QCoro::Task<> setVolume(int volume) override { return record("setVolume " + std::to_string(volume), playing); }
    QCoro::Task<AudioStatus> status() override
    {
        commands.push_back("status");
        co_return AudioStatus{reply.length, playing, reply.position};
    }
    Stream<std::monostate> ended() override { return endings.stream(); }

private:
    QCoro::Task<> record(std::string command, bool playsAfter)
    {
        commands.push_back(std::move(command));
        playing = playsAfter;
        co_return;
    }
    QCoro::Task<bool> command(std::string text, bool playsAfter)
    {
        const bool fails = failing.contains(text.substr(0, text.find(' ')));
        commands.push_back(std::move(text));
        if (fails)
            co_return false;
        playing = playsAfter;
        co_return true;
    }
};

} // namespace ostrel::test
