#pragma once

#include "core/models/social.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <optional>
#include <vector>

namespace ostrel {

class HostProviders;

// One table's thread with the staff while its chat is open: guest messages are marked seen as
// they show, and a thread that grew asks the list to show its end.
class StaffChatModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(qint64 tableId READ tableId WRITE setTableId NOTIFY threadChanged)
    Q_PROPERTY(QVariantList thread READ thread NOTIFY threadChanged)

public:
    explicit StaffChatModel(QObject* parent = nullptr);
    StaffChatModel(HostProviders& host, QObject* parent);

    [[nodiscard]] qint64 tableId() const { return m_tableId; }
    void setTableId(qint64 id);
    [[nodiscard]] QVariantList thread() const;
    [[nodiscard]] const std::vector<ChatMessage>& messages() const { return m_messages; }

Q_SIGNALS:
    void threadChanged();
    // The thread has more messages than at the last reading.
    void grew();

private:
    void rebuild();
    QCoro::Task<> markSeen();

    HostProviders& m_host;
    qint64 m_tableId = 0;
    std::vector<ChatMessage> m_messages;
    std::optional<qsizetype> m_lastCount;
    bool m_marking = false;
};

} // namespace ostrel
