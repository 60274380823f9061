#pragma once

#include "core/async/stream.h"
#include "host/music/local_player_state.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace ostrel {

class HostCore;
class HostProviders;

// The local player card: what plays on this computer, its progress and volume, and the
// player's controls. It redraws only when the player publishes a new state.
class LocalPlayerModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool hasSong READ hasSong NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY changed)
    Q_PROPERTY(bool canPlay READ canPlay NOTIFY changed)
    Q_PROPERTY(bool playing READ playing NOTIFY changed)
    // Whole milliseconds; the length is 0 while not known.
    Q_PROPERTY(qint64 length READ length NOTIFY changed)
    Q_PROPERTY(qint64 position READ position NOTIFY changed)
    Q_PROPERTY(QString lengthText READ lengthText NOTIFY changed)
    Q_PROPERTY(QString positionText READ positionText NOTIFY changed)
    Q_PROPERTY(double volume READ volume NOTIFY changed)
    Q_PROPERTY(QString volumeText READ volumeText NOTIFY changed)
    Q_PROPERTY(QString soundIcon READ soundIcon NOTIFY changed)

public:
    explicit LocalPlayerModel(QObject* parent = nullptr);
    LocalPlayerModel(HostProviders& host, QObject* parent);

    [[nodiscard]] const LocalPlayerState& state() const { return m_state; }
    [[nodiscard]] bool hasSong() const { return m_state.song.has_value(); }
    [[nodiscard]] QString title() const;
    [[nodiscard]] QString subtitle() const;
    [[nodiscard]] bool canPlay() const { return m_state.canPlay; }
    [[nodiscard]] bool playing() const { return m_state.playing; }
    [[nodiscard]] qint64 length() const;
    // Held within 0 to the length.
    [[nodiscard]] qint64 position() const;
    [[nodiscard]] QString lengthText() const;
    [[nodiscard]] QString positionText() const;
    [[nodiscard]] double volume() const { return m_state.volume; }
    [[nodiscard]] QString volumeText() const;
    [[nodiscard]] QString soundIcon() const;

    Q_INVOKABLE void previous();
    Q_INVOKABLE void togglePause();
    Q_INVOKABLE void next();
    Q_INVOKABLE void seek(double milliseconds);
    // A slider being moved does not store the volume; its release does.
    Q_INVOKABLE void setVolume(double volume, bool save);
    // Silence, or back to 0.6 from silence; stored.
    Q_INVOKABLE void toggleSound();

Q_SIGNALS:
    void changed();

private:
    void follow(HostCore* core);

    HostProviders& m_host;
    LocalPlayerState m_state;
    Subscription m_watch;
};

} // namespace ostrel
