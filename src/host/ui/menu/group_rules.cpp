// The Option groups tab's texts and rules.
#include "host/ui/menu/group_rules.h"

#include "host/services/menu/menu_service.h"
#include "host/texts/host_texts.h"

#include <algorithm>

namespace ostrel {

// The exact pairs come before the general cases; otherwise limits 0 and 1 would read "Optional, up
// to 1". Limits 2 and 4 fall through to "Pick 2–4".
QString groupRule(int minSelect, int maxSelect)
{
    if (minSelect == 0 && maxSelect == 1)
        return hs(QStringLiteral("Optional, pick 1"));
    if (minSelect == 1 && maxSelect == 1)
        return hs(QStringLiteral("Required, pick 1"));
    if (minSelect == 0)
        return hs(QStringLiteral("Optional, up to {max}"), {{"max", maxSelect}});
    return hs(QStringLiteral("Pick {min}–{max}"), {{"min", minSelect}, {"max", maxSelect}});
}

QString groupLine(const ModifierGroup& group, const MoneyFormat& money, const QString& language)
{
    QStringList options;
    for (const ModifierOption& option : group.options) {
        QString text = option.name.of(language);
        // Only an extra charge gets a plus sign here; a zero difference adds no brackets at all.
        if (option.priceDelta != 0)
            text += QStringLiteral(" (") + (option.priceDelta > 0 ? QStringLiteral("+") : QString()) + money(option.priceDelta) + u')';
        options << text;
    }
    return groupRule(int(group.minSelect), int(group.maxSelect)) + QStringLiteral(" · ") + options.join(QStringLiteral(", "));
}

// The missing options are tested first, so that message wins over the one about limits. A maximum
// above the option count passes: 1 to 5 with two options is fine, 3 to 5 with two is not.
QString groupProblem(int minSelect, int maxSelect, int options)
{
    if (options == 0)
        return QStringLiteral("Add at least one option");
    if (maxSelect <= 0 || maxSelect < minSelect || options < minSelect)
        return QString::fromUtf8(MenuService::kBadGroupLimits);
    return {};
}

QString groupDeleteMessage(const MenuSnapshot& menu, std::int64_t groupId)
{
    QStringList users;
    // Dishes are named in menu order and in the default language, one entry per dish that lists
    // the group.
    for (const MenuItem& dish : menu.items)
        if (std::ranges::find(dish.modifierGroupIds, groupId) != dish.modifierGroupIds.end())
            users << dish.name.of(menu.settings.defaultLanguage);
    const QString removed = hs(QStringLiteral("It is removed from all items."));
    // With no dish using the group, the message ends after its first sentence.
    if (users.isEmpty())
        return removed;
    return removed + QStringLiteral("\n\n")
           + hs(QStringLiteral("Dishes that use it: {dishes}"), {{"dishes", users.join(QStringLiteral(", "))}});
}

} // namespace ostrel
