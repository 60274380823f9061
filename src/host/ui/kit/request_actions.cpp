// A guest request handled or celebrated through the host's services.
#include "host/ui/kit/request_actions.h"

#include "host/services/floor/floor_service.h"
#include "host/social/social_service.h"

namespace ostrel {

// Both services are kept by reference and must outlive this object.
HostRequestActions::HostRequestActions(FloorService& floor, SocialService& social, StaffId staffId, QObject* parent)
    : RequestActions(parent), m_floor(floor), m_social(social), m_staffId(std::move(staffId))
{
}

QCoro::Task<> HostRequestActions::handleRequest(std::int64_t requestId)
{
    // The id is asked for anew on each call, so it is the one that holds at that moment; an empty
    // one is passed on as it is.
    return m_floor.handleRequest(requestId, m_staffId());
}

QCoro::Task<> HostRequestActions::celebrate(std::int64_t tableId, bool announce, QString name, QString occasion)
{
    return m_social.celebrate(tableId, announce, std::move(name), std::move(occasion));
}

} // namespace ostrel
