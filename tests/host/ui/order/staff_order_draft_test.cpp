// The staff order's draft: lines merged by dish and option set, quantities kept to 1-99.
#include "host/ui/order/staff_order_draft.h"

#include <gtest/gtest.h>

namespace ostrel {
namespace {

// All dishes share one name, so only the id can tell their lines apart.
MenuItem dish(std::int64_t id)
{
    return {.id = id, .categoryId = 1, .name = LText::single(QStringLiteral("en"), QStringLiteral("Dish"))};
}

// Each line as dish id, option ids and quantity.
struct Shown {
    std::int64_t dish;
    std::vector<std::int64_t> options;
    int quantity;
    friend bool operator==(const Shown&, const Shown&) = default;
};

std::vector<Shown> shown(const StaffOrderDraft& draft)
{
    std::vector<Shown> out;
    for (const DraftLine& line : draft.lines())
        out.push_back({line.dish.id, line.optionIds, line.quantity});
    return out;
}

TEST(StaffOrderDraft, AddsMergeByDishAndOptionSet)
{
    struct Add {
        std::int64_t dish;
        std::vector<std::int64_t> options;
    };
    struct Case {
        const char* name;
        std::vector<Add> adds;
        std::vector<Shown> lines;
    };
    // Option ids are compared as a set: {8, 7} joins the line that shows {7, 8}. A dish without
    // options is a line of its own beside the same dish with some. In the last case the third add
    // raises the first line to 2 and leaves it in its place.
    const Case cases[] = {
        {"the same dish twice", {{1, {}}, {1, {}}}, {{1, {}, 2}}},
        {"the same options in another order", {{1, {7, 8}}, {1, {8, 7}}}, {{1, {7, 8}, 2}}},
        {"other options", {{1, {7}}, {1, {8}}, {1, {}}}, {{1, {7}, 1}, {1, {8}, 1}, {1, {}, 1}}},
        {"another dish with the same options", {{1, {7}}, {2, {7}}, {1, {7}}}, {{1, {7}, 2}, {2, {7}, 1}}},
    };
    for (const Case& c : cases) {
        StaffOrderDraft draft;
        for (const Add& add : c.adds)
            draft.add(dish(add.dish), add.options);
        EXPECT_EQ(shown(draft), c.lines) << c.name;
    }
}

TEST(StaffOrderDraft, QuantitiesStayWithinOneToNinetyNineAndTheRequestFollowsTheDraft)
{
    StaffOrderDraft draft;
    draft.add(dish(1), {});
    draft.add(dish(2), {5});
    draft.setQuantity(0, 99);
    // This merges into the first line, already at 99, so the sum is held at the limit instead of
    // opening a second line.
    draft.add(dish(1), {});
    EXPECT_EQ(draft.lines()[0].quantity, 99);
    // Zero is raised to 1 and does not delete the line; only remove does that.
    draft.setQuantity(1, 0);
    EXPECT_EQ(draft.lines()[1].quantity, 1);

    const OrderRequest request = draft.request(QStringLiteral("o-1"));
    EXPECT_EQ(request.id, QStringLiteral("o-1"));
    ASSERT_EQ(request.lines.size(), 2u);
    EXPECT_EQ(request.lines[0].itemId, 1);
    EXPECT_EQ(request.lines[0].qty, 99);
    EXPECT_EQ(request.lines[1].optionIds, std::vector<std::int64_t>{5});
    // The draft leaves the price of a request line unset.
    EXPECT_FALSE(request.lines[1].price);

    // Removing the first line moves the second to index 0, so the same call twice empties the
    // draft.
    draft.remove(0);
    draft.remove(0);
    EXPECT_TRUE(draft.isEmpty());
}

} // namespace
} // namespace ostrel
