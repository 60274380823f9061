#pragma once

#include "core/async/stream.h"

#include <QCoro/QCoroTask>
#include <QMediaDevices>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace ostrel {

class HostCore;
class HostProviders;

// The music panel: where the music plays, the music player's link, the music folder with its
// songs and house music. Where it plays, the folder, house music and a new link are for an
// owner or a manager; the services refuse anyone else.
class MusicSectionModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool canManage READ canManage NOTIFY changed)
    Q_PROPERTY(bool hasOutput READ hasOutput NOTIFY changed)
    Q_PROPERTY(bool playsHere READ playsHere NOTIFY changed)
    Q_PROPERTY(bool outputLost READ outputLost NOTIFY changed)
    Q_PROPERTY(bool houseMusic READ houseMusic NOTIFY changed)
    Q_PROPERTY(QString folder READ folder NOTIFY changed)
    Q_PROPERTY(int trackCount READ trackCount NOTIFY changed)
    Q_PROPERTY(QString countText READ countText NOTIFY changed)
    // Empty while the music page's code loads.
    Q_PROPERTY(QString link READ link NOTIFY changed)

public:
    explicit MusicSectionModel(QObject* parent = nullptr);
    MusicSectionModel(HostProviders& host, QObject* parent);

    [[nodiscard]] bool canManage() const;
    static constexpr const char* kNoSoundDeviceText =
        "This computer has no sound device, so music can play only on another device.";
    static constexpr const char* kSoundDeviceGoneText =
        "This computer's sound device is gone, so the music has stopped. Connect the speakers again, or choose Another "
        "device.";

    // This computer has a sound device for the local player.
    [[nodiscard]] bool hasOutput() const { return m_hasOutput; }
    [[nodiscard]] bool playsHere() const { return m_playsHere && m_hasOutput; }
    // Music is set to play on this computer, which has no sound device now.
    [[nodiscard]] bool outputLost() const { return m_playsHere && !m_hasOutput; }
    // Takes the news of the sound devices: whether this computer has one now.
    void setHasOutput(bool any);
    [[nodiscard]] bool houseMusic() const { return m_houseMusic; }
    [[nodiscard]] QString folder() const { return m_folder; }
    [[nodiscard]] int trackCount() const { return m_trackCount; }
    [[nodiscard]] QString countText() const;
    [[nodiscard]] QString link() const;

    // As the signed-in member.
    QCoro::Task<> setPlaysHereNow(bool on);
    QCoro::Task<> setHouseMusicNow(bool on);
    QCoro::Task<> setFolderNow(QString folder);
    QCoro::Task<> renewLinkNow();
    [[nodiscard]] QCoro::Task<> loadCode();

    Q_INVOKABLE void setPlaysHere(QQuickItem* context, bool on);
    Q_INVOKABLE void setHouseMusic(QQuickItem* context, bool on);
    Q_INVOKABLE void openLink() const;
    Q_INVOKABLE void copyLink(QQuickItem* context) const;
    // Asks first.
    Q_INVOKABLE void renewLink(QQuickItem* context);
    Q_INVOKABLE void openFolder(QQuickItem* context);
    Q_INVOKABLE void scan(QQuickItem* context);
    // Asks for the folder in a prompt.
    Q_INVOKABLE void changeFolder(QQuickItem* context);

Q_SIGNALS:
    void changed();

private:
    void follow(HostCore* core);
    QCoro::Task<> askRenew(QPointer<QQuickItem> context);
    QCoro::Task<> askFolder(QPointer<QQuickItem> context);

    HostProviders& m_host;
    QMediaDevices m_devices;
    bool m_hasOutput = false;
    bool m_playsHere = false;
    bool m_houseMusic = true;
    QString m_folder;
    int m_trackCount = 0;
    std::optional<QString> m_code;
    Subscription m_tracks;
    Subscription m_folderWatch;
    Subscription m_houseWatch;
    Subscription m_hereWatch;
};

} // namespace ostrel
