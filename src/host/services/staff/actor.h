#pragma once

#include <cstdint>
#include <optional>

namespace ostrel {

// Who makes a call that changes data. Every such call takes one; the service checks a staff
// member's role itself, inside the call's own job, and logs the entry with it.
class Actor {
public:
    enum class Kind { staff, guest, kitchen, system };

    // A staff member by id; the role is read from the stored staff list when it is checked. No
    // member only before the first member exists (the first set-up).
    [[nodiscard]] static Actor staff(std::optional<std::int64_t> memberId) { return {Kind::staff, memberId}; }
    [[nodiscard]] static Actor guest() { return {Kind::guest, std::nullopt}; }
    [[nodiscard]] static Actor kitchen() { return {Kind::kitchen, std::nullopt}; }
    // The program's own work: the day's close, backups, recovery, timers.
    [[nodiscard]] static Actor system() { return {Kind::system, std::nullopt}; }

    [[nodiscard]] Kind kind() const { return m_kind; }
    // The member for a staff call; none for every other kind.
    [[nodiscard]] std::optional<std::int64_t> staffId() const { return m_staffId; }

    friend bool operator==(const Actor&, const Actor&) = default;

private:
    Actor(Kind kind, std::optional<std::int64_t> staffId) : m_kind(kind), m_staffId(staffId) {}

    Kind m_kind;
    std::optional<std::int64_t> m_staffId;
};

} // namespace ostrel
