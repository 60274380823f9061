#pragma once

#include "core/models/settings.h"
#include "host/ui/kit/keyed_rows.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QTimer>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <functional>

namespace ostrel {

class HostProviders;

// What the Social page shows and changes: the threads to staff, the reported messages, the
// everyone room, the tables with guests, the guests' switches and blocked words, and the
// Messages tab's count. It keeps nothing of its own: every list follows the host's stores by the
// row, at most once a frame, so a row's focus and open menus outlive the others' changes.
class SocialPageModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool loaded READ loaded NOTIFY changed)
    Q_PROPERTY(bool canManage READ canManage NOTIFY changed)
    Q_PROPERTY(QVariantMap switches READ switches NOTIFY changed)
    Q_PROPERTY(QString blockedWords READ blockedWords NOTIFY changed)
    Q_PROPERTY(int badge READ badge NOTIFY changed)
    Q_PROPERTY(ostrel::KeyedRows* threads READ threads CONSTANT)
    Q_PROPERTY(ostrel::KeyedRows* reported READ reported CONSTANT)
    Q_PROPERTY(ostrel::KeyedRows* publicMessages READ publicMessages CONSTANT)
    Q_PROPERTY(ostrel::KeyedRows* guests READ guests CONSTANT)

public:
    // Refused at the settings service for a waiter.
    static constexpr const char* kSwitchesNeedManager = "Only an owner or a manager can change what guests can do";
    // A change waits this long for the ones right behind it: about a frame.
    static constexpr int kCoalesceMs = 16;

    explicit SocialPageModel(QObject* parent = nullptr);
    SocialPageModel(HostProviders& host, QObject* parent);

    [[nodiscard]] bool loaded() const;
    [[nodiscard]] bool canManage() const;
    // The six guest switches by their settings name; empty while the settings load.
    [[nodiscard]] QVariantMap switches() const;
    [[nodiscard]] QString blockedWords() const;
    [[nodiscard]] int badge() const;
    // Keyed by table id, newest first: label, title, preview, ago, unseen.
    [[nodiscard]] KeyedRows* threads() const { return m_threads; }
    // Keyed by message id: text, subtitle.
    [[nodiscard]] KeyedRows* reported() const { return m_reported; }
    // Keyed by message id: fromStaff, label, text, sticker, subtitle.
    [[nodiscard]] KeyedRows* publicMessages() const { return m_publicMessages; }
    // Keyed by table id, the tables with guests now: label, title, status, muted.
    [[nodiscard]] KeyedRows* guests() const { return m_guests; }

    // Stores the settings read now with the change applied, as the signed-in member; nothing
    // while the settings load.
    QCoro::Task<> save(std::function<void(RestaurantSettings&)> change);
    QCoro::Task<> setSwitch(QString field, bool value);
    QCoro::Task<> setBlockedWords(QString text);

    Q_INVOKABLE void turn(QQuickItem* context, const QString& field, bool value);
    // Asks for the words in a prompt and stores them.
    Q_INVOKABLE void editBlockedWords(QQuickItem* context);
    Q_INVOKABLE void keep(QQuickItem* context, qint64 messageId);
    Q_INVOKABLE void remove(QQuickItem* context, qint64 messageId);
    Q_INVOKABLE void setMuted(qint64 tableId, bool muted);
    Q_INVOKABLE void openChat(QQuickItem* context, qint64 tableId, const QString& label);
    Q_INVOKABLE void openCelebrate(QQuickItem* context);

Q_SIGNALS:
    void changed();

private:
    void refresh();
    QCoro::Task<> askBlockedWords(QPointer<QQuickItem> context);

    HostProviders& m_host;
    QTimer m_coalescing;
    KeyedRows* m_threads;
    KeyedRows* m_reported;
    KeyedRows* m_publicMessages;
    KeyedRows* m_guests;
};

} // namespace ostrel
