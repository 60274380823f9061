// Request tiles: one list step at a time, a refused step that says so, and Done and Celebrate on the
// host's services.
#include "host/social/social_fixture.h"
#include "host/texts/host_texts.h"
#include "host/ui/kit/request_tile_model.h"
#include "host/ui/kit/snack_bars.h"

#include "core/refused_action.h"

#include <QFuture>
#include <QPromise>
#include <QCoro/QCoroFuture>

namespace ostrel {
namespace {

using test::runTask;

// Records what the tiles ask for; a held action waits until the test lets it go.
class FakeActions final : public RequestActions {
public:
    // Ids are noted before a refusal or a hold is looked at, so a call that fails or still waits
    // is in the list too.
    std::vector<std::int64_t> handled;
    bool hold = false;
    bool refuse = false;

    // The gate opens once and stays open: later calls find the future finished and run through,
    // even with hold still true.
    void letGo() { m_gate.finish(); }

    // Notes the id, then throws when refuse is set, or else waits on the gate when hold is set.
    // Both flags are read at the call, so a test sets them before it presses Done.
    QCoro::Task<> handleRequest(std::int64_t requestId) override
    {
        handled.push_back(requestId);
        if (refuse)
            throw RefusedAction("Only an owner can do this");
        if (hold) {
            auto waiting = m_gate.future();
            co_await waiting;
        }
    }
    QCoro::Task<> celebrate(std::int64_t, bool, QString, QString) override { co_return; }

private:
    QPromise<void> m_gate;
};

// Table ids are kept apart from request ids: request(2) is for table 12, labelled "2".
ServiceRequest request(std::int64_t id, const char* type = "waiter")
{
    return ServiceRequest{.id = id, .tableId = 10 + id, .tableLabel = QString::number(id), .type = QString::fromUtf8(type)};
}

class RequestTileTest : public ::testing::Test {
protected:
    // One ListSteps serves every tile of a test, which is how a step on one tile holds back the
    // others.
    ListSteps steps;
    FakeActions actions;

    std::unique_ptr<RequestTileModel> tile(const ServiceRequest& shown)
    {
        auto made = std::make_unique<RequestTileModel>(nullptr, steps);
        made->setActions(&actions);
        made->show(shown);
        return made;
    }
};

TEST_F(RequestTileTest, OneStepAtATimeAcrossTilesAndAStepPressedMeanwhileSaysSo)
{
    const auto first = tile(request(1));
    const auto second = tile(request(2));
    actions.hold = true;
    // A QCoro task starts at the call, not when it is awaited. markDone has therefore already run
    // up to the closed gate when the next line asks for stepping().
    auto running = first->markDone();
    EXPECT_TRUE(first->stepping());
    EXPECT_FALSE(steps.ready());

    // The second tile's press ends at once without reaching the actions: after the first step has
    // finished, handled still holds only 1.
    runTask(second->markDone());
    EXPECT_FALSE(second->stepping());
    EXPECT_EQ(SnackBars::instance().text(), hs(QString::fromUtf8(kAnotherStepRuns)));
    SnackBars::instance().dismiss();
    actions.letGo();
    runTask(std::move(running));
    EXPECT_FALSE(first->stepping());
    EXPECT_EQ(actions.handled, (std::vector<std::int64_t>{1}));

    // Right after: the press rule, not a wait, keeps presses off a tile that changed.
    runTask(second->markDone());
    // hold is still true here; this step ends because the gate was opened for the first one.
    EXPECT_EQ(actions.handled, (std::vector<std::int64_t>{1, 2}));
}

TEST_F(RequestTileTest, ARefusedStepShowsItsTextAndFreesTheButtons)
{
    const auto shown = tile(request(1));
    actions.refuse = true;
    // The exception from handleRequest ends inside markDone, which turns its text into an error
    // bar. The test sees the bar and not a throw.
    runTask(shown->markDone());
    EXPECT_FALSE(shown->stepping());
    EXPECT_EQ(SnackBars::instance().text(), hs(QStringLiteral("Only an owner can do this")));
    EXPECT_TRUE(SnackBars::instance().error());
    SnackBars::instance().dismiss();
    // The shared steps must be free as well as the tile's own flag, or one refusal would lock the
    // whole list.
    EXPECT_TRUE(steps.ready());
}

// The same tile model over the fixture's real floor and social services, so that events and
// database rows can be checked and not just calls.
class HostRequestTileTest : public test::SocialFixture {
protected:
    std::int64_t t1 = addTable("1");
    ListSteps steps;
    // The callback answers 7 as the acting staff member, the number the test later expects in
    // handledBy.
    HostRequestActions actions{floor, social, [] { return std::optional<std::int64_t>(7); }};

    void SetUp() override
    {
        tablesRead(1);
        // What was heard during the set-up is dropped here, so that a test compares only the
        // events it causes itself.
        heardNow();
    }

    std::vector<ServiceRequestRow> requestRows()
    {
        return onDb([](Connection& c) { return selectRows<ServiceRequestRow>(c, "ORDER BY id"); });
    }
};

// Both cases run on one table and one database. Each adds its own request, so requestRows().back()
// is the row of the current case, the rows being ordered by id.
TEST_F(HostRequestTileTest, CelebrateNowStartsTheAskedCelebrationAndDoneHandlesTheRequest)
{
    // With announce true the event ends in "all" and the toast speaks of every table. The
    // unreadable note gives an empty name, hence the two spaces between "birthday" and "table".
    const struct {
        const char* note;
        const char* started;
        const char* toast;
    } cases[] = {
        {R"({"occasion":"anniversary","name":"Ann","announce":true})", "CelebrationStarted 1 1 anniversary Ann all",
         "Shown on every table's phones"},
        // A note that cannot be read celebrates a birthday, unnamed, at the table only.
        {"cake please", "CelebrationStarted 1 1 birthday  table", "Shown on the table's phones"},
    };
    for (const auto& c : cases) {
        const ServiceRequest asked = runTask(floor.addRequest(t1, QStringLiteral("celebration"), QString::fromUtf8(c.note)));
        // Takes away the events of adding the request, and of the case before, so that the
        // celebration's event stands alone below.
        heardNow();
        RequestTileModel shown(nullptr, steps);
        shown.setActions(&actions);
        shown.show(asked);

        runTask(shown.celebrateNow());
        EXPECT_EQ(heardNow(), (test::Events{c.started})) << c.note;
        EXPECT_EQ(SnackBars::instance().text(), hs(QString::fromUtf8(c.toast)));
        SnackBars::instance().dismiss();
        EXPECT_FALSE(requestRows().back().handledAt) << "celebrating leaves the request open";

        runTask(shown.markDone());
        EXPECT_TRUE(requestRows().back().handledAt);
        EXPECT_EQ(requestRows().back().handledBy, 7);
    }
}

} // namespace
} // namespace ostrel
