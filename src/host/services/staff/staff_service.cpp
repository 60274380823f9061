// StaffService: staff members, PINs and role checks.
#include "host/services/staff/staff_service.h"

#include "core/refused_action.h"
#include "host/db/database.h"
#include "host/db/sql/table_ops.h"
#include "host/db/watch.h"
#include "host/services/staff/activity_log.h"
#include "host/services/staff/settings_rows.h"

#include <algorithm>
#include <stdexcept>

namespace ostrel {
namespace {

// Signs staff in by PIN and adds or changes members. A call first derives the PIN's hash on the
// hashing worker; one transaction then reads the staff list, checks rights and PIN against it and
// writes, so the decision and the write see the same rows. The salt read for the derivation may be
// out of date by then, so settleSalt settles it inside the transaction. Activity entries are
// written after the transaction has ended.
constexpr const char* kManagersOnly = "Only an owner or a manager can change staff";
constexpr const char* kOwnersOnly = "Only an owner can do this";
constexpr const char* kKeepAnOwner = "Keep at least one active owner";
constexpr const char* kBadPin = "PIN must be 4–6 digits";
constexpr const char* kPinTaken = "Choose a different PIN";

bool isActiveOwner(const StaffRow& member)
{
    return member.active && parseStaffRole(member.role) == StaffRole::owner;
}

// The actor's role; none only while no member is active (the first set-up). Otherwise the
// actor must be an active member: an unknown or inactive one has no rights.
std::optional<StaffRole> actorRole(const std::vector<StaffRow>& staff, std::optional<std::int64_t> actingId)
{
    // The acting id is not looked at here: with no active member even an unknown id gives none,
    // and the role checks let none pass.
    if (std::none_of(staff.begin(), staff.end(), [](const StaffRow& m) { return m.active; }))
        return std::nullopt;
    // A missing actingId equals no member's id, so once anyone is active a call without an actor
    // is refused below.
    const auto actor = std::find_if(staff.begin(), staff.end(),
                                    [&](const StaffRow& m) { return m.active && m.id == actingId; });
    if (actor == staff.end())
        throw RefusedAction(kManagersOnly);
    return parseStaffRole(actor->role);
}

// The check under the stored salt; the prepared salt is stored when there is none yet.
PinCheck settleSalt(Connection& db, const PinCheck& prepared)
{
    const QString key = QString::fromLatin1(StaffService::kPinSaltKey);
    // Another call may have stored a salt after preparePin found none. The stored one wins,
    // because hashes saved since then rest on it.
    if (const auto stored = readSetting(db, key))
        return prepared.withSalt(*stored);
    writeSetting(db, key, prepared.salt());
    return prepared;
}

// A new PIN must keep the rule and belong to no other active member.
PinCheck acceptPin(Connection& db, const std::vector<StaffRow>& staff, const std::optional<PinCheck>& prepared,
                   std::optional<std::int64_t> member)
{
    // None means the PIN failed isValidPin before the transaction; callers prepare only valid
    // ones.
    if (!prepared)
        throw std::invalid_argument(kBadPin);
    PinCheck check = settleSalt(db, *prepared);
    // For a new member `member` is none, so no row is left out. On a change the member's own row
    // is skipped, so entering the same PIN again is accepted. Inactive members do not reserve
    // their PIN.
    const bool taken = std::any_of(staff.begin(), staff.end(), [&](const StaffRow& m) {
        return m.active && m.id != member && check.matches(m.pinHash);
    });
    if (taken)
        throw std::invalid_argument(kPinTaken);
    return check;
}

// Worker side of a PIN check: the first active member with the PIN. A hash in an older form
// is replaced by the current one while the PIN is at hand.
std::optional<StaffRow> findMember(Connection& db, const PinCheck& prepared)
{
    const PinCheck check = settleSalt(db, prepared);
    for (StaffRow member : selectRows<StaffRow>(db, "WHERE active <> 0 ORDER BY id")) {
        if (!check.matches(member.pinHash))
            continue;
        // The PIN matched but the stored text differs, so the hash is in an older form.
        if (member.pinHash != check.hash()) {
            // A named list: GCC 12 at -O2 warns falsely about a braced one in the call.
            const SqlArgs id{member.id};
            updateRows(db, StaffCompanion().set<&StaffRow::pinHash>(check.hash()), "id = ?", id);
            member.pinHash = check.hash();
        }
        return member;
    }
    return std::nullopt;
}

struct Change {
    std::int64_t id;
    QString name;
    // Together with `pin` this tells three cases apart: not given keeps the old PIN, given with a
    // value sets it, and given without a value marks a malformed PIN, on which acceptPin throws.
    bool pinGiven;
    std::optional<PinCheck> pin;
    StaffRole role;
    bool active;
    // Coming back without a new PIN: whether its stored PIN is another active member's, whatever
    // the forms of their hashes.
    bool pinTaken = false;
};

// The rules a change of an existing member must keep, in the order staff are told of them.
void checkChangeOf(const StaffRow& member, const Change& change, std::optional<StaffRole> actor,
                   const std::vector<StaffRow>& staff)
{
    const bool ownerBefore = parseStaffRole(member.role) == StaffRole::owner;
    const bool roleChanged = staffRoleName(change.role) != member.role;
    // An empty actor, as in the first set-up, equals neither waiter nor manager, so both role
    // refusals pass it by.
    if (actor == StaffRole::waiter)
        throw RefusedAction(kManagersOnly);
    // A manager may rename an owner, nothing more.
    const bool touchesOwner = ownerBefore && (change.pinGiven || roleChanged || change.active != member.active);
    const bool makesOwner = change.role == StaffRole::owner && roleChanged;
    if (actor == StaffRole::manager && (touchesOwner || makesOwner))
        throw RefusedAction(kOwnersOnly);
    // Demoting and deactivating both count. With owners A and B active, A may become a manager;
    // with B already inactive, the same change is refused.
    const bool leavesOwners = isActiveOwner(member) && (change.role != StaffRole::owner || !change.active);
    const bool otherOwner = std::any_of(staff.begin(), staff.end(),
                                        [&](const StaffRow& m) { return m.id != member.id && isActiveOwner(m); });
    if (leavesOwners && !otherOwner)
        throw RefusedAction(kKeepAnOwner);
}

// Worker side of updateStaff; gives the name for the activity entry.
QString applyChange(Connection& db, const Change& change, std::optional<std::int64_t> actingId)
{
    // Inactive members are read too, since the one being changed may be coming back.
    const auto staff = selectRows<StaffRow>(db, "ORDER BY id");
    const auto actor = actorRole(staff, actingId);
    const auto member = std::find_if(staff.begin(), staff.end(), [&](const StaffRow& m) { return m.id == change.id; });
    const bool exists = member != staff.end();
    if (exists)
        checkChangeOf(*member, change, actor, staff);

    auto values = StaffCompanion()
                      .set<&StaffRow::name>(change.name)
                      .set<&StaffRow::role>(staffRoleName(change.role))
                      .set<&StaffRow::active>(change.active);
    if (change.pinGiven)
        values.set<&StaffRow::pinHash>(acceptPin(db, staff, change.pin, change.id).hash());
    // Coming back without a new PIN: the old one may have gone to someone else meanwhile.
    if (exists && !member->active && change.active && !change.pinGiven) {
        // The member is still inactive in this list, so it cannot match itself. Equal hashes are
        // caught here against the current rows; change.pinTaken adds matches across different hash
        // forms, worked out beforehand on the hashing worker.
        const bool taken = std::any_of(staff.begin(), staff.end(),
                                       [&](const StaffRow& m) { return m.active && m.pinHash == member->pinHash; });
        if (taken || change.pinTaken)
            throw std::invalid_argument(kPinTaken);
    }
    updateRows(db, values, "id = ?", {change.id});
    const auto stored = selectRows<StaffRow>(db, "WHERE id = ?", {change.id});
    // An id without a row updates nothing and is logged by number, for example #17.
    return stored.empty() ? QStringLiteral("#") + QString::number(change.id) : stored.front().name;
}

} // namespace

StaffService::StaffService(AppDatabase& db, ActivityLog& activity, Clock clock, int pinHashIterations)
    : m_db(db), m_activity(activity), m_iterations(pinHashIterations), m_lockout(std::move(clock))
{
}

// The database worker reads the salt and the hashing worker derives, so a slow derivation does not
// hold up other queries. A salt made here is not stored yet, so the result must go through
// settleSalt before it is compared or saved.
QCoro::Task<PinCheck> StaffService::preparePin(QString pin)
{
    auto reading = m_db.run([](Connection& db) { return readSetting(db, QString::fromLatin1(kPinSaltKey)); });
    const std::optional<QString> stored = co_await reading;
    const QString salt = stored ? *stored : newPinSalt();
    auto deriving = m_hashing->run([pin, salt, iterations = m_iterations] { return PinCheck(pin, salt, iterations); });
    co_return co_await deriving;
}

QCoro::Task<std::optional<StaffRow>> StaffService::verifyPin(QString pin)
{
    return m_checks.locked([this, pin] { return checkPin(pin); });
}

QCoro::Task<std::optional<StaffRow>> StaffService::checkPin(QString pin)
{
    // A try during the lockout is neither compared, counted nor logged.
    if (m_lockout.remaining() > std::chrono::milliseconds::zero())
        co_return std::nullopt;
    std::optional<StaffRow> found;
    // A malformed PIN skips the derivation but leaves `found` empty, so it still counts as a
    // failure below.
    if (isValidPin(pin)) {
        auto preparing = preparePin(pin);
        const PinCheck prepared = co_await preparing;
        // A lookup, yet a transaction: findMember may store the salt or a renewed hash.
        auto job = m_db.transaction([prepared](Connection& db) { return findMember(db, prepared); });
        found = co_await job;
    }
    if (found) {
        m_lockout.recordSuccess();
        co_return found;
    }
    // Counted before the log is awaited, so pinLockedFor is already up to date while the entry is
    // written.
    m_lockout.recordFailure();
    auto logging = m_activity.staff(QStringLiteral("login_failed"));
    co_await logging;
    co_return std::nullopt;
}

QCoro::Task<std::int64_t> StaffService::addStaff(QString name, QString pin, StaffRole role,
                                                 std::optional<std::int64_t> by)
{
    // Settled before the first co_await, so a change of the signed-in member during the derivation
    // does not change who acts.
    const std::optional<std::int64_t> actingId = by ? by : m_activity.currentStaffId();
    std::optional<PinCheck> prepared;
    // A malformed PIN is not refused yet. The transaction checks the actor first, so a caller
    // without rights is told about the rights, not the PIN.
    if (isValidPin(pin)) {
        auto preparing = preparePin(pin);
        prepared.emplace(co_await preparing);
    }
    const QString trimmed = name.trimmed();
    auto job = m_db.transaction([prepared, actingId, role, trimmed](Connection& db) {
        const auto staff = selectRows<StaffRow>(db, "ORDER BY id");
        const auto actor = actorRole(staff, actingId);
        if (actor == StaffRole::waiter)
            throw RefusedAction(kManagersOnly);
        // Without an actor the role is free, which lets the first set-up add an owner.
        if (role == StaffRole::owner && actor && actor != StaffRole::owner)
            throw RefusedAction(kOwnersOnly);
        const PinCheck check = acceptPin(db, staff, prepared, std::nullopt);
        return insertRow(db, StaffCompanion()
                                 .set<&StaffRow::name>(trimmed)
                                 .set<&StaffRow::pinHash>(check.hash())
                                 .set<&StaffRow::role>(staffRoleName(role)));
    });
    // A refusal in the transaction is rethrown here, so a failed call leaves no "staff_added"
    // entry.
    const std::int64_t id = co_await job;
    auto logging = m_activity.staff(QStringLiteral("staff_added"), {.by = by, .details = trimmed});
    co_await logging;
    co_return id;
}

QCoro::Task<> StaffService::updateStaff(std::int64_t id, QString name, std::optional<QString> pin, StaffRole role,
                                        bool active, std::optional<std::int64_t> by)
{
    const std::optional<std::int64_t> actingId = by ? by : m_activity.currentStaffId();
    Change change{id, name.trimmed(), pin.has_value(), std::nullopt, role, active};
    if (pin && isValidPin(*pin)) {
        auto preparing = preparePin(*pin);
        change.pin.emplace(co_await preparing);
    }
    // Only a member who ends up active with the old PIN can clash; for one who is active already
    // the comparison gives false at once.
    if (active && !pin) {
        auto comparing = pinTakenOnReturn(id);
        change.pinTaken = co_await comparing;
    }
    auto job = m_db.transaction([change, actingId](Connection& db) { return applyChange(db, change, actingId); });
    const QString details = co_await job;
    auto logging = m_activity.staff(QStringLiteral("staff_changed"), {.by = by, .details = details});
    co_await logging;
}

QCoro::Task<bool> StaffService::pinTakenOnReturn(std::int64_t id)
{
    auto reading = m_db.run([](Connection& db) {
        // Both are read in one job, so the salt and the hashes come from the same moment.
        return std::pair(selectRows<StaffRow>(db, "ORDER BY id"), readSetting(db, QString::fromLatin1(kPinSaltKey)));
    });
    const auto [staff, salt] = co_await reading;
    const auto member = std::find_if(staff.begin(), staff.end(), [&](const StaffRow& m) { return m.id == id; });
    if (member == staff.end() || member->active || !salt)
        co_return false;
    std::vector<QString> others;
    for (const StaffRow& m : staff) {
        if (m.active)
            others.push_back(m.pinHash);
    }
    auto comparing = m_hashing->run([hash = member->pinHash, others, salt = *salt, iterations = m_iterations] {
        return std::any_of(others.begin(), others.end(), [&](const QString& other) { return samePin(hash, other, salt, iterations); });
    });
    co_return co_await comparing;
}

QCoro::Task<bool> StaffService::hasStaff()
{
    auto job = m_db.run([](Connection& db) { return !selectRows<StaffRow>(db, "WHERE active <> 0 LIMIT 1").empty(); });
    co_return co_await job;
}

Stream<std::vector<StaffRow>> StaffService::watchStaff()
{
    // The id settles the order of equal names, which keeps the list steady between updates. The
    // lambda holds the database by reference, so the database must outlive the stream.
    return watchTables<std::vector<StaffRow>>(m_db, {&StaffRow::table()}, [&db = m_db] {
        return db.run([](Connection& c) { return selectRows<StaffRow>(c, "ORDER BY name ASC, id ASC"); });
    });
}

} // namespace ostrel
