// Seeding a developer core from a JSON file: settings, tables, dishes, music, orders and trivia.
#include "seed.h"

#include "core/json.h"
#include "core/protocol.h"
#include "core/text.h"
#include "host/core/host_core.h"
#include "host/services/menu/sample_menu.h"
#include "host/trivia/trivia_question.h"

#include <QFile>
#include <QTextStream>

#include <algorithm>
#include <map>
#include <stdexcept>

namespace ostrel {
namespace {

// A file that cannot be opened throws with its path and the system's reason, and the error reaches
// whoever awaits seedCore.
Json readSeedFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error(utf8(QStringLiteral("The seed file %1 could not be read: %2").arg(path, file.errorString())));
    return parseJson(file.readAll().toStdString());
}

// Settings are saved as a whole, so the stored ones are read first and the file's keys laid over
// them. A seed that names a single setting leaves the others as they were.
QCoro::Task<> seedRestaurant(HostCore& core, Json changes)
{
    auto reading = core.settings.restaurant();
    Json merged = (co_await reading).toJson();
    merged.update(changes);
    auto saving = core.settings.saveRestaurant(RestaurantSettings::fromJson(merged));
    co_await saving;
}

// Categories are made on first mention, by their English name.
QCoro::Task<> seedDishes(HostCore& core, Json dishes)
{
    std::map<QString, std::int64_t> categories;
    for (const Json& dish : dishes) {
        const JsonFields f(dish, "seed dish");
        const LText category = LText::fromJson(f.requiredObject("category"));
        // A name not met before gets the value 0 in the map, which marks it as not saved yet. With
        // two dishes under "Mains", the first saves the category and the second finds its id. The
        // reference stays valid while the map grows. Only the English name is compared, so the
        // other languages are taken from the first mention. Categories already in the core are not
        // looked up.
        auto& categoryId = categories[category.of(QStringLiteral("en"))];
        if (categoryId == 0) {
            auto saving = core.menu.saveCategory(category);
            categoryId = co_await saving;
        }
        MenuItem item;
        item.categoryId = categoryId;
        item.name = LText::fromJson(f.requiredObject("name"));
        if (const Json* description = f.optObject("description"))
            item.description = LText::fromJson(*description);
        item.price = f.integer("price");
        item.stock = f.optInteger("stock");
        item.allergens = f.textList("allergens");
        auto saving = core.menu.saveItem(item);
        co_await saving;
    }
}

QCoro::Task<> seedMusic(HostCore& core, Json music)
{
    const JsonFields f(music, "seed music");
    // Playing on this computer is switched off before the folder is set, so the order matters once
    // there are songs to play.
    auto here = core.music.setPlaysHere(false, std::nullopt);
    co_await here;
    // House music counts as on when the file does not say; the folder has no such default.
    auto house = core.music.setHouseMusic(f.boolean("house", true), std::nullopt);
    co_await house;
    auto scanning = core.music.setFolder(f.requiredText("folder"), std::nullopt);
    co_await scanning;
}

// A game starts with every question, so phones meet a live question.
QCoro::Task<> seedTrivia(HostCore& core, Json trivia)
{
    const JsonFields f(trivia, "seed trivia");
    auto questions = f.list("questions", [](const Json& question) { return TriviaQuestion::fromJson(question); });
    // Counted before the list is moved away, since its size cannot be relied on afterwards. With
    // three questions and no "seconds", the game starts with 3 questions and 120 seconds.
    const int count = static_cast<int>(questions.size());
    auto saving = core.trivia.saveQuestions(std::move(questions));
    co_await saving;
    auto starting = core.trivia.start(count, f.text("prize"), static_cast<int>(f.integer("seconds", 120)));
    co_await starting;
}

// Tables and menu are read once, before the loop, so whatever the orders name must be stored by
// then. Orders are submitted one by one: when a later one names an unknown table or dish, the ones
// before it stay in the core.
QCoro::Task<> seedOrders(HostCore& core, Json orders)
{
    auto readingTables = core.floor.tables();
    const auto tables = co_await readingTables;
    auto readingMenu = core.menu.snapshot();
    const MenuSnapshot menu = co_await readingMenu;
    for (const Json& order : orders) {
        const JsonFields f(order, "seed order");
        const QString label = f.requiredText("table");
        // Compared by label, not by id, because the file's author cannot know the ids. The match
        // is exact.
        const auto table = std::find_if(tables.begin(), tables.end(), [&](const DiningTable& t) { return t.label == label; });
        if (table == tables.end())
            throw std::runtime_error(utf8(QStringLiteral("No table %1 to seed an order at").arg(label)));
        OrderRequest request;
        request.id = newId();
        request.note = f.text("note");
        for (const Json& line : f.member("lines")) {
            const JsonFields l(line, "seed order line");
            const QString dish = l.requiredText("dish");
            // Dishes are found by their English name, upper and lower case included: "khuushuur"
            // does not find "Khuushuur". If two dishes share a name, the first in the menu is
            // taken.
            const auto item = std::find_if(menu.items.begin(), menu.items.end(),
                                           [&](const MenuItem& i) { return i.name.of(QStringLiteral("en")) == dish; });
            if (item == menu.items.end())
                throw std::runtime_error(utf8(QStringLiteral("No dish %1 to seed an order with").arg(dish)));
            OrderRequestLine wanted;
            wanted.itemId = item->id;
            // A line without "qty" orders one.
            wanted.qty = l.integer("qty", 1);
            wanted.note = l.text("note");
            request.lines.push_back(wanted);
        }
        OrderSubmission options;
        options.guestName = f.text("guestName");
        auto submitting = core.floor.submitOrder(table->id, request, options);
        co_await submitting;
    }
}

} // namespace

// Codes carry only a table's id, so the tables are read as well to print the label. A code whose
// table is not in that list is left out. Qt::endl flushes after each line, so a program reading
// the output gets every code as soon as it is written.
QCoro::Task<> printCodes(HostCore& core)
{
    QTextStream out(stdout);
    auto kitchen = core.guests.kitchenCode();
    out << "kitchen code " << co_await kitchen << Qt::endl;
    auto music = core.guests.musicCode();
    out << "music code " << co_await music << Qt::endl;
    auto readingTables = core.floor.tables();
    const auto tables = co_await readingTables;
    auto readingCodes = core.guests.codes();
    for (const TableCode& code : co_await readingCodes) {
        const auto table = std::find_if(tables.begin(), tables.end(), [&](const DiningTable& t) { return t.id == code.tableId; });
        if (table != tables.end())
            out << "table " << table->label << " code " << code.code << Qt::endl;
    }
}

// The order of the sections matters: orders look up tables and dishes by name, so both come before
// them. Sections run one after another and are stored as they go, so an error in one leaves the
// earlier ones in place. The path is taken by value because a coroutine's parameters live on in
// its frame, while a reference could outlast the caller's string.
QCoro::Task<> seedCore(HostCore& core, QString file)
{
    const Json seed = readSeedFile(file);
    const JsonFields f(seed, "seed");
    if (const Json* restaurant = f.optObject("restaurant")) {
        auto seeding = seedRestaurant(core, *restaurant);
        co_await seeding;
    }
    // Zero or less creates no numbered tables.
    if (const std::int64_t tables = f.integer("tables"); tables > 0) {
        auto creating = core.floor.createNumberedTables(static_cast<int>(tables));
        co_await creating;
    }
    // Named tables are added to the numbered ones, not in their place, so an order may name "4" as
    // well as one of these labels.
    for (const QString& label : f.textList("tableLabels")) {
        auto adding = core.floor.addTable(label);
        co_await adding;
    }
    // The sample dishes are stored before the orders too, so an order can name one of them without
    // the file listing it under "dishes".
    if (f.boolean("sampleMenu")) {
        auto adding = core.menu.addSampleDishes(bundledSamplePhotos(core.images));
        co_await adding;
    }
    if (const Json* dishes = f.find("dishes")) {
        // The section is copied into the called coroutine's own parameter, so it does not depend
        // on this frame's pointer while it runs.
        auto seeding = seedDishes(core, *dishes);
        co_await seeding;
    }
    if (const Json* music = f.optObject("music")) {
        auto seeding = seedMusic(core, *music);
        co_await seeding;
    }
    if (const Json* orders = f.find("orders")) {
        auto seeding = seedOrders(core, *orders);
        co_await seeding;
    }
    if (const Json* trivia = f.optObject("trivia")) {
        auto seeding = seedTrivia(core, *trivia);
        co_await seeding;
    }
}

} // namespace ostrel
