#pragma once

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <cstdint>
#include <functional>
#include <optional>

namespace ostrel {

class FloorService;
class SocialService;

// What a request tile does with its guest request; given to the tiles by the screen that lists them.
class RequestActions : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Request actions are given by the host")

public:
    using QObject::QObject;

    // Marks the request handled by the signed-in staff member.
    virtual QCoro::Task<> handleRequest(std::int64_t requestId) = 0;
    virtual QCoro::Task<> celebrate(std::int64_t tableId, bool announce, QString name, QString occasion) = 0;

Q_SIGNALS:
    // Staff asked to open the table; the page that shows table details answers it.
    void tableDetailAsked(qint64 tableId);
};

// The request actions on the host's services.
class HostRequestActions final : public RequestActions {
    Q_OBJECT

public:
    using StaffId = std::function<std::optional<std::int64_t>()>;

    HostRequestActions(FloorService& floor, SocialService& social, StaffId staffId, QObject* parent = nullptr);

    QCoro::Task<> handleRequest(std::int64_t requestId) override;
    QCoro::Task<> celebrate(std::int64_t tableId, bool announce, QString name, QString occasion) override;

private:
    FloorService& m_floor;
    SocialService& m_social;
    StaffId m_staffId;
};

} // namespace ostrel
