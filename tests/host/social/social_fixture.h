/*
 * Gives the social tests a running social service on top of the floor fixture and turns what it
 * announces into short texts they can compare. The bus subscription passes events through
 * describeSocial() into a list; heardNow() lets pending ones arrive, hands the list over and
 * starts a new one. A test therefore calls it once to drop the noise of its set-up and again to
 * read the effect of a step. The service learns of tables on its own time, so tests wait with
 * tablesRead() before they act.
 */
#pragma once

#include "host/services/floor/floor_fixture.h"
#include "host/social/social_service.h"

#include <QStringList>

namespace ostrel::test {

// A social event as one short text; the others as the floor tests describe them.
inline std::string describeSocial(const HostEvent& event)
{
    // QString::arg() with several arguments takes strings only, so ids are converted first.
    // Filling the places in one call also keeps a "%1" inside a name or message from being
    // replaced in turn.
    const auto n = [](std::int64_t v) { return QString::number(v); };
    QString text;
    if (std::holds_alternative<SocialChanged>(event))
        text = QStringLiteral("SocialChanged");
    else if (const auto* e = std::get_if<ChatPosted>(&event))
        text = QStringLiteral("ChatPosted ") + n(e->message->id);
    else if (const auto* e = std::get_if<ChatDeleted>(&event))
        text = QStringLiteral("ChatDeleted ") + n(e->messageId);
    else if (const auto* e = std::get_if<ChatCleared>(&event))
        text = QStringLiteral("ChatCleared ") + n(e->tableId);
    else if (const auto* e = std::get_if<GiftChanged>(&event))
        text = QStringLiteral("GiftChanged %1 %2").arg(e->gift->id, giftStatusName(e->gift->status));
    else if (const auto* e = std::get_if<CelebrationStarted>(&event))
        text = QStringLiteral("CelebrationStarted %1 %2 %3 %4 %5")
                   .arg(n(e->tableId), e->label, e->occasion, e->name, e->announce ? u"all" : u"table");
    else if (const auto* e = std::get_if<StaffAlert>(&event); e && (e->kind == AlertKind::message || e->kind == AlertKind::report))
        text = QStringLiteral("StaffAlert %1 %2 %3").arg(e->kind == AlertKind::message ? u"message" : u"report", e->table, e->text);
    else if (const auto* e = std::get_if<TableMoved>(&event))
        text = QStringLiteral("TableMoved %1 %2").arg(n(e->fromTableId), n(e->toTableId));
    else if (const auto* e = std::get_if<TableClosed>(&event))
        text = QStringLiteral("TableClosed ") + n(e->tableId);
    else
        text = describe(event);
    // Staff alerts other than messages and reports, such as an order, have fallen through to
    // describe() and keep the wording of the floor tests.
    return utf8(text);
}

using Events = std::vector<std::string>;

// The social service over the floor fixture's services and database file, on its clock.
class SocialFixture : public FloorFixture {
protected:
    SocialService social{db, bus, settings, floor, menu, activity, clock};
    Events said;
    // Declared after `said`, which its callback writes to, so it is destroyed first.
    Subscription hearing = bus.stream().listen([this](const HostEvent& e) { said.push_back(describeSocial(e)); });

    // GoogleTest calls this before the fixture's members are destroyed. The service is disposed of
    // while its database and bus still exist, then an empty database job is awaited, and last the
    // events still pending are handled.
    void TearDown() override
    {
        runTask(social.dispose());
        runTask(db.run([](Connection&) {}));
        processEvents();
    }

    // What the bus delivered since the last call, social events named.
    Events heardNow()
    {
        // Pending events are handled before the list is taken, otherwise a late one would show up
        // in the next step's result. The base fixture's own list is emptied too, so both start
        // afresh.
        processEvents();
        heard.clear();
        return std::exchange(said, {});
    }

    // Waits until the service has read this many tables in use.
    void tablesRead(std::size_t count)
    {
        // A failed ASSERT leaves only this helper. The failure is recorded, but the calling test
        // goes on.
        ASSERT_TRUE(runUntil([&] { return social.presence().size() == count; }));
    }

    // Loads the stored settings, lets the callback alter them and saves the whole, so fields the
    // callback leaves alone keep their values.
    void changeSettings(const std::function<void(RestaurantSettings&)>& change)
    {
        RestaurantSettings s = runTask(settings.restaurant());
        change(s);
        runTask(settings.saveRestaurant(s));
    }

    // A null nickname starts a session without one, which is different from passing an empty
    // string.
    void enter(std::int64_t tableId, const char* nickname = nullptr)
    {
        runTask(social.setSession(tableId, nickname ? std::optional(QString::fromUtf8(nickname)) : std::nullopt));
    }

    // A message written straight into the database at `at`.
    std::int64_t storeMessage(std::int64_t from, std::optional<std::int64_t> to, const QDateTime& at, bool staffThread = false,
                              const char* body = "hi")
    {
        // Skips the service's checks, its rate window and its events, so a test can store many
        // messages at chosen times. The values are captured by copy, and the new row's id is
        // returned.
        return onDb([=](Connection& c) {
            return insertRow(c, ChatMessagesCompanion()
                                    .set<&ChatMessageRow::fromTableId>(from)
                                    .set<&ChatMessageRow::toTableId>(to)
                                    .set<&ChatMessageRow::body>(QString::fromUtf8(body))
                                    .set<&ChatMessageRow::createdAt>(at)
                                    .set<&ChatMessageRow::staffThread>(staffThread));
        });
    }

    std::vector<ChatMessageRow> messageRows()
    {
        return onDb([](Connection& c) { return selectRows<ChatMessageRow>(c, "ORDER BY id"); });
    }

    // The entries of one action as "table: details", oldest first.
    QStringList entries(const char* action)
    {
        // Entries without a table still get the separator, so the text before ": " is whatever the
        // log stored as the table.
        QStringList out;
        for (const ActivityEntry& e : logged(action))
            out.push_back(e.table + QStringLiteral(": ") + e.details);
        return out;
    }
};

} // namespace ostrel::test
