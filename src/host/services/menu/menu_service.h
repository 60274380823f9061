#pragma once

#include "core/async/lock_chain.h"
#include "core/async/stream.h"
#include "core/clock.h"
#include "core/i18n.h"
#include "core/async/progress.h"
#include "core/models/menu.h"
#include "core/models/menu_snapshot.h"
#include "host/services/backup/image_store.h"
#include "host/services/menu/menu_file.h"
#include "host/services/menu/sample_menu.h"
#include "host/services/staff/staff_role.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QTimer>

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ostrel {

class ActivityLog;
class AppDatabase;
class FloorPlanService;
class PromotionService;
class SettingsService;

// Whether a save raises the menu version and writes its activity entry; the menu file import
// and the sample dishes do both once for the whole batch.
struct MenuSave {
    bool bump = true;
    bool log = true;
};

struct CategorySave {
    // None adds a category after all others.
    std::optional<std::int64_t> id;
    bool visible = true;
    // Minutes of the day; none means no serving window.
    std::optional<int> availableFrom;
    std::optional<int> availableTo;
    // Empty means every day.
    std::vector<int> availableDays;
    bool bump = true;
    bool log = true;
};

// Who asks for a change, and the least role it needs; the host's own changes (the sample
// dishes at set-up, their upgrade) need none.
struct MenuActor {
    std::optional<std::int64_t> staffId;
    StaffRole least = StaffRole::manager;
    bool host = false;
};

struct ItemSave {
    bool bump = true;
    bool log = true;
    // The count the dish editor showed when it was opened (itself possibly none); absent for a
    // new dish. When the dish still carries it, portions ordered meanwhile are kept.
    std::optional<std::optional<std::int64_t>> stockWhenOpened;
};

// The restaurant's menu: categories, dishes, option groups and today's marks. The database is the
// only copy; every change raises the menu version so phones reload, and staff edits leave an
// activity entry naming things in the restaurant's default language.
class MenuService {
public:
    static constexpr const char* kCategoryNotEmpty = "Move or delete the items in this category first";
    static constexpr const char* kCategoryMissing = "This category no longer exists";
    static constexpr const char* kDishMissing = "This dish no longer exists";
    static constexpr const char* kGroupMissing = "This option group no longer exists";
    static constexpr const char* kBadGroupLimits = "Check the min / max numbers";
    static constexpr const char* kMenuNeedsManager = "Only an owner or a manager can change the menu";
    static constexpr const char* kTodayNeedsStaff = "Only signed-in staff can change today's menu";
    static constexpr int kMaxSpiceLevel = 3;
    static constexpr std::chrono::seconds kDayWatchInterval{60};
    static constexpr const char* kSampleMenuVersionKey = "sampleMenuVersion";
    static constexpr std::int64_t kSampleMenuVersion = 2;
    // A menu holding at least this many of the sample dishes was built from the sample menu.
    static constexpr int kSampleDishesInUse = 6;

    MenuService(AppDatabase& db, SettingsService& settings, FloorPlanService& floorPlan, ActivityLog& activity,
                PromotionService& promotions, Clock clock = systemClock());
    MenuService(const MenuService&) = delete;
    MenuService& operator=(const MenuService&) = delete;

    // Catalogue. Operations on an id that is not stored are refused and change nothing. Each
    // change names the acting staff member: the catalogue needs an owner or a manager; today's
    // marks and a category's sold-out state any active member.
    QCoro::Task<std::int64_t> saveCategory(LText name, CategorySave options = {},
                                           std::optional<std::int64_t> staffId = std::nullopt);
    QCoro::Task<> deleteCategory(std::int64_t id, std::optional<std::int64_t> staffId = std::nullopt);
    QCoro::Task<> reorderCategories(std::vector<std::int64_t> ids, std::optional<std::int64_t> staffId = std::nullopt);
    // Every dish of the category, hidden ones too. Back in stock also ends a count with no
    // portions left, which would keep the dish refused.
    QCoro::Task<> setCategorySoldOut(std::int64_t id, bool soldOut, std::optional<std::int64_t> staffId = std::nullopt);
    QCoro::Task<std::int64_t> saveItem(MenuItem item, ItemSave options = {},
                                       std::optional<std::int64_t> staffId = std::nullopt);
    QCoro::Task<> deleteItem(std::int64_t id, std::optional<std::int64_t> staffId = std::nullopt);
    QCoro::Task<> reorderItems(std::vector<std::int64_t> ids, std::optional<std::int64_t> staffId = std::nullopt);
    // Limits below 0, or a minimum above a maximum over 0, are refused with std::invalid_argument.
    QCoro::Task<std::int64_t> saveModifierGroup(ModifierGroup group, MenuSave options = {},
                                                std::optional<std::int64_t> staffId = std::nullopt);
    QCoro::Task<> deleteModifierGroup(std::int64_t id, std::optional<std::int64_t> staffId = std::nullopt);

    // Today's marks: every state clears the marks it does not set. Stock is not touched, except
    // that a state other than sold out ends a count with no portions left.
    QCoro::Task<> setToday(std::int64_t itemId, DishToday state, std::optional<std::int64_t> staffId = std::nullopt);
    // Clears today's specials; gives how many there were.
    QCoro::Task<std::int64_t> clearSpecials(std::optional<std::int64_t> staffId = std::nullopt);
    // The date key of the current local date.
    [[nodiscard]] QString today() const;

    // Checks the date every minute and once at once; a second call only checks again.
    void startDayWatch();
    void stopDayWatch();
    // On a new local date, clears the special and off marks of other days and raises the menu
    // version; gives whether it did.
    QCoro::Task<bool> checkDay();

    // Adds the sample dishes whose English name the menu lacks, with the categories and option
    // groups they need, and gives a photo to those it holds without one; gives how many it added.
    QCoro::Task<std::int64_t> addSampleDishes(SamplePhotoSource photos);
    // Once per host: completes a menu that was built from the sample menu.
    QCoro::Task<> upgradeSampleMenu(SamplePhotoSource photos);

    // The menu file's content: every category, option group and dish with their photos.
    [[nodiscard]] QCoro::Task<Json> exportMenu(ImageStore photos);
    // The same content for writeMenuFile, which reads the photos one at a time as it writes.
    [[nodiscard]] QCoro::Task<MenuFileExport> prepareMenuFile(ImageStore photos);
    // saveMenuFile, then the export's activity entry: an export that ends without a file leaves
    // none. Reports the photos written.
    QCoro::Task<QString> writeMenuFile(MenuFileExport file, ImageStore photos, QString folder, Progress progress = {});
    // Adds the file's menu after the current one, or in its place; gives how many dishes it added.
    // A content that is not a menu file, or holds an option group with limits a save would
    // refuse, is refused and changes nothing; a photo that is no picture is left out.
    QCoro::Task<std::int64_t> importMenu(Json content, ImageStore photos, bool replace,
                                         std::optional<std::int64_t> staffId = std::nullopt);
    // importMenu for a menu file on disk, read as a stream (readMenuFile) so that memory does not
    // grow with the photos it holds. Reports the photos stored and the dishes written, once the
    // file's records are read.
    QCoro::Task<std::int64_t> importMenuFile(QString path, ImageStore photos, bool replace,
                                             std::optional<std::int64_t> staffId = std::nullopt,
                                             Progress progress = {});

    // The whole menu as phones, order intake and printing read it, with the plan of the given
    // floor (none: the first floor). The last one built for the floor is kept and given again
    // while nothing it was built from has changed: the tables it reads (the menu version among
    // them), the day and which promotions run.
    [[nodiscard]] QCoro::Task<std::shared_ptr<const MenuSnapshot>> currentMenu(
        std::optional<std::int64_t> floorId = std::nullopt);
    // A copy of currentMenu.
    [[nodiscard]] QCoro::Task<MenuSnapshot> snapshot(std::optional<std::int64_t> floorId = std::nullopt);
    // currentMenu's JSON text as phones read it, encoded once per kept snapshot.
    [[nodiscard]] QCoro::Task<std::shared_ptr<const std::string>> menuJson(
        std::optional<std::int64_t> floorId = std::nullopt);
    // The snapshot now and again after every change of the menu, the floor plan or the settings.
    [[nodiscard]] Stream<MenuSnapshot> watchMenu();

private:
    QCoro::Task<std::int64_t> importFrom(MenuFileSource read, ImageStore photos, bool replace,
                                         std::optional<std::int64_t> staffId, Progress progress);

    // A built snapshot with what tells whether it is still current.
    struct KeptMenu {
        MenuSnapshot menu;
        // The database's change count of the tables read, taken before reading them.
        std::uint64_t changeCount = 0;
        // Every stored promotion, to tell which of them run now.
        std::vector<Promotion> promotions;
        // Empty until a phone's copy is first asked for.
        std::string json;
        // Milliseconds since the epoch within which the day and the running promotions were last
        // found as built (set at the build too) and cannot change, so the clock is all a check
        // reads meanwhile.
        qint64 steadyFrom = 0;
        qint64 steadyUntil = 0;
    };
    QCoro::Task<std::shared_ptr<KeptMenu>> keptMenu(std::optional<std::int64_t> floorId);
    // The floor's kept menu while it is current, else none.
    [[nodiscard]] std::shared_ptr<KeptMenu> currentKept(std::optional<std::int64_t> floorId);
    QCoro::Task<std::shared_ptr<KeptMenu>> buildMenu(std::optional<std::int64_t> floorId);
    [[nodiscard]] bool isCurrent(KeptMenu& kept);

    QCoro::Task<std::int64_t> saveCategoryAs(LText name, CategorySave options, MenuActor actor);
    QCoro::Task<std::int64_t> saveItemAs(MenuItem item, ItemSave options, MenuActor actor);
    QCoro::Task<std::int64_t> saveModifierGroupAs(ModifierGroup group, MenuSave options, MenuActor actor);
    QCoro::Task<> runDayCheck();
    // The entry's details are the name in the restaurant's default language.
    QCoro::Task<> logNamed(QString action, LText name, std::optional<std::int64_t> staffId);
    QCoro::Task<> bumpAndLog(bool bump, bool log, QString action, LText name, std::optional<std::int64_t> staffId);
    // Runs `change` in one transaction once the actor has the role and the row with this id is
    // found (a missing one is refused with `missing`), then raises the menu version and logs
    // `action` with its name.
    template <typename Row, typename Change>
    QCoro::Task<> changeNamed(std::int64_t id, const char* missing, QString action, MenuActor actor, Change change);

    AppDatabase& m_db;
    SettingsService& m_settings;
    FloorPlanService& m_floorPlan;
    ActivityLog& m_activity;
    PromotionService& m_promotions;
    Clock m_clock;
    std::optional<QString> m_checkedDay;
    std::unique_ptr<QTimer> m_dayTimer;
    // By the floor id asked for.
    std::map<std::optional<std::int64_t>, std::shared_ptr<KeptMenu>> m_kept;
    LockChain m_building;
    // Imports under way: their writes come in steps, and phones keep the last built menu meanwhile.
    int m_importing = 0;
};

} // namespace ostrel
