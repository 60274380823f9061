// Table, kitchen and music codes and the guest links built from them.
#include "host/services/guests/guest_service.h"

#include "core/async/error_hook.h"
#include "core/json.h"
#include "core/refused_action.h"
#include "host/db/backup_values.h"
#include "host/db/database.h"
#include "host/db/sql/table_ops.h"
#include "host/db/tables/floor_tables.h"
#include "host/db/tables/settings_staff_tables.h"
#include "host/services/floor/floor_queries.h"
#include "host/services/floor/floor_service.h"
#include "host/services/host_event_bus.h"
#include "host/services/staff/activity_log.h"
#include "host/services/staff/settings_rows.h"
#include "host/services/staff/settings_service.h"
#include "host/services/staff/staff_access.h"

#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <array>
#include <string>

namespace ostrel {
namespace {

// Makes, stores and checks the codes that let guests and screens in, and builds the links that
// carry them. Table codes share one JSON object in the settings, keyed by table id, so each load,
// change and save of it runs under m_lock; otherwise two callers could overwrite each other.
// Admissions do not take that lock: they use a kept map from code to table, read again once the
// settings or tables have changed. When the stored codes are missing or unreadable, the backups
// are tried before new codes are made.
QString link(const QString& address, int port, const char* path, const QString& code)
{
    QString text = QStringLiteral("http://") + address;
    if (port != GuestService::kPlainHttpPort)
        text += u':' + QString::number(port);
    return text + QString::fromLatin1(path) + code;
}

// The stored codes' object, none when the value is not one.
std::optional<Json> codesObject(const QString& stored)
{
    try {
        Json object = parseJson(utf8(stored));
        return object.is_object() ? std::optional(std::move(object)) : std::nullopt;
    } catch (const JsonFormatError&) {
        return std::nullopt;
    }
}

// Used only to word the report: valid JSON of the wrong kind reads differently there from text
// that is no JSON.
bool parsesAsJson(const QString& stored)
{
    try {
        static_cast<void>(parseJson(utf8(stored)));
        return true;
    } catch (const JsonFormatError&) {
        return false;
    }
}

// The iterator points into `codes`, so it must be used before anything is added to that list.
auto findTable(std::vector<TableCode>& codes, std::int64_t tableId)
{
    return std::find_if(codes.begin(), codes.end(), [&](const TableCode& entry) { return entry.tableId == tableId; });
}

// What the admissions are read from: the codes live in the settings.
std::span<const TableInfo* const> admissionSources()
{
    // Static, because the returned span only points at the array and would dangle with a local
    // one.
    static const std::array<const TableInfo*, 2> tables{&SettingRow::table(), &DiningTableRow::table()};
    return tables;
}

} // namespace

GuestService::GuestService(AppDatabase& db, SettingsService& settings, FloorService& floor, HostEventBus& events,
                           ActivityLog& activity)
    : m_db(db), m_settings(settings), m_floor(floor), m_events(events), m_activity(activity)
{
}

// Handed to settingInBackups as the test of a backup's value, with a throw meaning the value is no
// use. Only the outer object is tested; single bad entries are left to decodeCodes.
void GuestService::readStoredCodes(const QString& stored)
{
    if (!codesObject(stored))
        throw JsonFormatError("expected an object");
}

// A code is all a phone presents to be admitted, so it must not be guessable: system() draws on
// the operating system's secure source. bounded() excludes its limit, which keeps the index inside
// the alphabet, and the loop fills every character of the uninitialized string.
QString GuestService::newCode()
{
    QString code(kCodeLength, Qt::Uninitialized);
    for (QChar& c : code)
        c = kCodeAlphabet[QRandomGenerator::system()->bounded(static_cast<int>(kCodeAlphabet.size()))];
    return code;
}

// loadCodes runs again and again on the same damaged value; remembering each text reports it once
// for the life of the service.
void GuestService::reportOnce(const QString& problem)
{
    if (m_reported.insert(problem).second)
        reportError(std::make_exception_ptr(JsonFormatError(utf8(problem))));
}

// Three outcomes: no value gives no codes, a value that is not an object gives no codes but keeps
// the raw text in `unreadable`, and an object gives its usable entries.
GuestService::StoredCodes GuestService::decodeCodes(const std::optional<QString>& stored)
{
    if (!stored)
        return {};
    const std::optional<Json> object = codesObject(*stored);
    if (!object)
        return {{}, stored};
    // A damaged entry must not cost the others their codes: their printed cards still work.
    // The codes themselves stay out of the report.
    CodeList codes;
    for (const auto& [key, value] : object->items()) {
        const QString name = fromUtf8(key);
        bool isNumber = false;
        // The whole key must be a number: "12" is accepted, while "12a" leaves isNumber false.
        const std::int64_t tableId = name.toLongLong(&isNumber);
        if (!isNumber) {
            reportOnce(QStringLiteral("A stored table code was skipped: \"%1\" is not a table id").arg(name));
            continue;
        }
        if (!value.is_string()) {
            reportOnce(QStringLiteral("The stored code of table %1 was skipped: it is not a text").arg(name));
            continue;
        }
        codes.push_back({tableId, jsonText(value)});
    }
    return {codes, std::nullopt};
}

QCoro::Task<GuestService::StoredCodes> GuestService::loadCodes()
{
    auto reading = m_settings.getValue(QString::fromLatin1(kGuestCodesKey));
    const std::optional<QString> value = co_await reading;
    StoredCodes stored = decodeCodes(value);
    // An empty object is a valid value and returns here too; only a missing or unreadable one goes
    // on to the backups.
    if (value && !stored.unreadable)
        co_return stored;
    // Codes made anew would void every printed card: a backup's codes are this restaurant's.
    // Read here rather than on a worker: this runs only at a first start or after damage, and the
    // service may be gone by the time a worker's answer came back.
    const std::optional<BackupValue> kept = settingInBackups(QFileInfo(m_db.path()).absolutePath(), kGuestCodesKey, &readStoredCodes);
    if (kept) {
        // `fromBackup` makes codes() save what was found even when no table needs a new code, so
        // the backups need not be searched next time.
        stored.codes = decodeCodes(kept->value).codes;
        stored.fromBackup = true;
    }
    // The value itself stays out of the report: it holds access codes.
    if (stored.unreadable)
        reportOnce(QStringLiteral("The stored table codes are %1; no table code could be read. The value is "
                                  "kept under \"%2\" and %3.")
                       .arg(parsesAsJson(*stored.unreadable) ? QStringLiteral("not a JSON object") : QStringLiteral("not JSON"),
                            QString::fromLatin1(kUnreadableCodesKey),
                            kept ? QStringLiteral("the codes are taken from the backup ") + kept->backup
                                 : QStringLiteral("every table gets a new code, as no backup holds them")));
    co_return stored;
}

// Writes the object anew from the list, so callers must pass all stored codes and not just those
// of tables in use, or the others would be lost.
QCoro::Task<> GuestService::saveCodes(StoredCodes stored)
{
    // The unreadable value is set aside before its key is overwritten; if this write throws, the
    // original is still in place.
    if (stored.unreadable) {
        auto keeping = m_settings.setValue(QString::fromLatin1(kUnreadableCodesKey), *stored.unreadable);
        co_await keeping;
    }
    Json object = Json::object();
    for (const TableCode& entry : stored.codes)
        object[std::to_string(entry.tableId)] = utf8(entry.code);
    auto writing = m_settings.setValue(QString::fromLatin1(kGuestCodesKey), fromUtf8(dumpJson(object)));
    co_await writing;
}

QCoro::Task<std::vector<TableCode>> GuestService::codes()
{
    // The lock covers everything from load to save. Without it, two first calls could each make a
    // code for the same table, and one caller would be left with a code that was then overwritten.
    return m_lock.locked([this]() -> QCoro::Task<CodeList> {
        auto loading = loadCodes();
        StoredCodes stored = co_await loading;
        auto listing = m_floor.tables();
        const std::vector<DiningTable> tables = co_await listing;
        CodeList inUse;
        bool added = false;
        for (const DiningTable& table : tables) {
            // A table that has a code keeps it, so calling this again changes nothing; the result
            // follows the order of tables().
            if (const auto found = findTable(stored.codes, table.id); found != stored.codes.end()) {
                inUse.push_back(*found);
                continue;
            }
            stored.codes.push_back({table.id, newCode()});
            inUse.push_back(stored.codes.back());
            added = true;
        }
        // Codes of archived tables stay stored: a table's code outlives its archiving.
        if (added || stored.fromBackup) {
            auto saving = saveCodes(std::move(stored));
            co_await saving;
        }
        co_return inUse;
    });
}

QCoro::Task<QString> GuestService::renew(std::int64_t tableId)
{
    // An unknown table is refused before the lock is taken, so no code is stored for it.
    auto finding = m_floor.table(tableId);
    const std::optional<DiningTable> table = co_await finding;
    if (!table)
        throw RefusedAction(floor::kTableGone);
    auto storing = m_lock.locked([this, tableId]() -> QCoro::Task<QString> {
        auto loading = loadCodes();
        StoredCodes stored = co_await loading;
        const QString code = newCode();
        // The old code is replaced and not kept beside the new one, so cards printed with it stop
        // working.
        if (const auto found = findTable(stored.codes, tableId); found != stored.codes.end())
            found->code = code;
        else
            stored.codes.push_back({tableId, code});
        auto saving = saveCodes(std::move(stored));
        co_await saving;
        co_return code;
    });
    const QString code = co_await storing;
    // Emitted after the save, so whoever reads the codes on this event gets the new one.
    m_events.emit(GuestCodeRenewed{tableId});
    auto logging = m_activity.staff(QStringLiteral("card_renewed"), {.table = table->label});
    co_await logging;
    co_return code;
}

QCoro::Task<std::optional<std::int64_t>> GuestService::tableFor(QString code)
{
    auto admitting = admission(std::move(code));
    const std::optional<Admission> admitted = co_await admitting;
    co_return admitted ? std::optional(admitted->tableId) : std::nullopt;
}

QCoro::Task<std::optional<Admission>> GuestService::admission(QString code)
{
    // Text of the wrong length cannot be a code and is turned away without touching the kept map
    // or the database.
    if (code.size() != kCodeLength)
        co_return std::nullopt;
    auto keeping = keptAdmissions();
    const std::shared_ptr<const KeptAdmissions> kept = co_await keeping;
    const auto found = kept->byCode.find(code);
    co_return found == kept->byCode.end() ? std::nullopt : std::optional(found->second);
}

// A current map is returned at once, without a lock. Callers that find it out of date queue on
// m_admissionReads, so a burst of phones after a change causes one read and not one each.
QCoro::Task<std::shared_ptr<const GuestService::KeptAdmissions>> GuestService::keptAdmissions()
{
    // Copies: QCoro's co_return moves from any non-const lvalue, which would empty the member.
    if (m_admissions && isCurrent(*m_admissions))
        co_return std::shared_ptr(m_admissions);
    auto reading = m_admissionReads.locked([this]() -> QCoro::Task<std::shared_ptr<const KeptAdmissions>> {
        // Checked again inside the lock, as the caller before may have refreshed the map while
        // this one waited.
        if (m_admissions && isCurrent(*m_admissions))
            co_return std::shared_ptr(m_admissions);
        auto kept = std::make_shared<KeptAdmissions>();
        // Taken first: a write landing during the reads makes the next call read again.
        kept->changeCount = m_db.changeCount(admissionSources());
        auto loading = loadCodes();
        auto listing = m_db.run([](Connection& db) { return selectRows<DiningTableRow>(db, "WHERE archived = 0"); });
        const StoredCodes stored = co_await loading;
        const std::vector<DiningTableRow> inUse = co_await listing;
        for (const TableCode& entry : stored.codes) {
            const auto table = std::find_if(inUse.begin(), inUse.end(), [&](const DiningTableRow& t) { return t.id == entry.tableId; });
            // Archived tables are not among `inUse`, so their codes stay stored but admit nobody.
            if (table != inUse.end())
                kept->byCode[entry.code] = {table->id, table->floorId};
        }
        // The map is replaced and never changed in place, so a caller still holding the former one
        // can finish its lookup.
        m_admissions = kept;
        co_return kept;
    });
    co_return co_await reading;
}

// The counts cover whole tables and not single rows, so a write to an unrelated setting may also
// cause a new read; that costs time but never gives a wrong answer.
bool GuestService::isCurrent(const KeptAdmissions& kept) const
{
    return kept.changeCount == m_db.changeCount(admissionSources());
}

// Makes the code on first use. Reading and writing under the lock gives two first callers the same
// code, and a stored value of another length counts as missing and is replaced.
QCoro::Task<QString> GuestService::ensureCode(QString key)
{
    return m_lock.locked([this, key]() -> QCoro::Task<QString> {
        auto reading = m_settings.getValue(key);
        const std::optional<QString> stored = co_await reading;
        if (stored && stored->size() == kCodeLength)
            co_return *stored;
        const QString code = newCode();
        auto writing = m_settings.setValue(key, code);
        co_await writing;
        co_return code;
    });
}

// The check runs in the same job as the write and ahead of it, so a refusal leaves the old code
// valid. It also surfaces at the co_await on `storing`, before the event and the log entry.
QCoro::Task<QString> GuestService::renewCode(QString key, HostEvent renewed, QString action,
                                             std::function<void(Connection&)> check)
{
    auto storing = m_lock.locked([this, key, check]() -> QCoro::Task<QString> {
        const QString code = newCode();
        auto writing = m_db.run([key, code, check](Connection& db) {
            if (check)
                check(db);
            writeSetting(db, key, code);
        });
        co_await writing;
        co_return code;
    });
    const QString code = co_await storing;
    m_events.emit(renewed);
    auto logging = m_activity.staff(action);
    co_await logging;
    co_return code;
}

QCoro::Task<bool> GuestService::isCode(QString key, QString text)
{
    if (text.size() != kCodeLength)
        co_return false;
    auto reading = m_settings.getValue(key);
    const std::optional<QString> stored = co_await reading;
    // A setting that was never stored is an empty optional, which equals no text, so nothing
    // matches before a code exists.
    co_return stored == text;
}

QCoro::Task<QString> GuestService::siteId()
{
    return ensureCode(QString::fromLatin1(kSiteIdKey));
}

QCoro::Task<QString> GuestService::musicCode()
{
    return ensureCode(QString::fromLatin1(kMusicCodeKey));
}

QCoro::Task<QString> GuestService::kitchenCode()
{
    return ensureCode(QString::fromLatin1(kKitchenCodeKey));
}

QCoro::Task<QString> GuestService::renewMusicCode(std::optional<std::int64_t> actor)
{
    // The role test is passed in as the check, so it runs on the database worker right before the
    // write.
    return renewCode(QString::fromLatin1(kMusicCodeKey), MusicCodeRenewed{}, QStringLiteral("music_link_renewed"),
                     [actor](Connection& db) { requireRole(db, actor, StaffRole::manager, kMusicLinkNeedsManager); });
}

QCoro::Task<QString> GuestService::renewKitchenCode(std::optional<std::int64_t> actor)
{
    return renewCode(QString::fromLatin1(kKitchenCodeKey), KitchenCodeRenewed{}, QStringLiteral("kitchen_link_renewed"),
                     [actor](Connection& db) { requireRole(db, actor, StaffRole::manager, kKitchenLinkNeedsManager); });
}

QCoro::Task<bool> GuestService::isMusicCode(QString text)
{
    return isCode(QString::fromLatin1(kMusicCodeKey), text);
}

QCoro::Task<bool> GuestService::isKitchenCode(QString text)
{
    return isCode(QString::fromLatin1(kKitchenCodeKey), text);
}

QString GuestService::menuLink(const QString& address, int port, const QString& code)
{
    // The letter in the path tells the kinds of link apart: t for a table, k for the kitchen, m
    // for music.
    return link(address, port, "/t/", code);
}

QString GuestService::kitchenLink(const QString& address, int port, const QString& code)
{
    return link(address, port, "/k/", code);
}

QString GuestService::musicLink(const QString& address, int port, const QString& code)
{
    return link(address, port, "/m/", code);
}

QCoro::Task<GuestWifi> GuestService::wifi()
{
    auto reading = m_settings.getValue(QString::fromLatin1(kGuestWifiKey));
    co_return GuestWifi::parse(co_await reading);
}

// Replaces the stored card as a whole without reading it first, so the caller must fill in every
// field; changeWifi is the way to alter single fields.
QCoro::Task<> GuestService::saveWifi(GuestWifi card)
{
    auto writing = m_settings.setValue(QString::fromLatin1(kGuestWifiKey), fromUtf8(dumpJson(card.toJson())));
    co_await writing;
    auto logging = m_activity.staff(QStringLiteral("guest_wifi_saved"), {.details = card.name});
    co_await logging;
}

} // namespace ostrel
