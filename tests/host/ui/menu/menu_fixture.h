#pragma once

// A running host on a real file, an owner signed in, and a "Mains" category of three dishes at
// 12,000 each, shown in the host's menu.
#include "core/json.h"
#include "support/english_text.h"
#include "host/ui/root/host_fixture.h"

#include <functional>
#include <memory>
#include <vector>

namespace ostrel::test {

// A menu file's content: one category, "Soups", of `count` dishes at 500 each.
inline Json soupsMenuFile(int count)
{
    Json content = {{"format", "dorvane-menu"}, {"version", 1}, {"photos", Json::object()}};
    content["categories"] = Json::array({{{"id", 1}, {"name", {{"en", "Soups"}}}}});
    content["items"] = Json::array();
    for (int k = 1; k <= count; ++k)
        content["items"].push_back({{"id", k}, {"categoryId", 1}, {"price", 500}, {"name", {{"en", "Soup " + std::to_string(k)}}}});
    return content;
}

class MenuFixture : public HostFixture {
protected:
    std::int64_t mains = 0;
    std::vector<std::int64_t> dishes;

    void SetUp() override
    {
        open();
        ASSERT_EQ(host.phase(), HostProviders::StartPhase::running);
        setUpRestaurant(core(), 2);
        ASSERT_TRUE(runTask(host.session()->login(QString::fromLatin1(kOwnerPin))));
        mains = runTask(core().menu.saveCategory(english("Mains"), {}, host.staffId()));
        for (const char* name : {"Buuz", "Khuushuur", "Tsuivan"}) {
            MenuItem dish{.categoryId = mains, .name = english(name), .price = 12000};
            dishes.push_back(runTask(core().menu.saveItem(dish, {}, host.staffId())));
        }
        settle([&] { return host.menu().current() && host.menu().current()->items.size() == 3; });
    }

    void settle(const std::function<bool()>& done, const std::source_location where = std::source_location::current())
    {
        runUntil(done, std::nullopt, where);
    }

    [[nodiscard]] const MenuSnapshot& menu() { return *host.menu().current(); }
    [[nodiscard]] std::shared_ptr<const MenuSnapshot> menuCopy() { return std::make_shared<const MenuSnapshot>(menu()); }
};

} // namespace ostrel::test
