// The Promotions tab's view of the stored promotions.
#include "host/ui/menu/promotions_tab_model.h"

#include "core/async/task.h"
#include "host/ui/kit/guard.h"
#include "host/ui/kit/screen_action.h"
#include "host/ui/menu/flash_sale_model.h"
#include "host/ui/menu/promotion_editor_model.h"
#include "host/ui/menu/promotion_rules.h"
#include "host/ui/root/host_providers.h"

#include <QHash>

#include <algorithm>
#include <utility>

namespace ostrel {

PromotionsTabModel::PromotionsTabModel(QObject* parent) : PromotionsTabModel(HostProviders::instance(), parent) {}

// The clock is a source of changes as well as the two stores, because a promotion can start or end
// without any edit. The last call fills the cards from what is loaded already.
PromotionsTabModel::PromotionsTabModel(HostProviders& host, QObject* parent) : QObject(parent), m_host(host)
{
    connect(host.menuStore(), &LiveStore::changed, this, &PromotionsTabModel::rebuild);
    connect(host.promotionsStore(), &LiveStore::changed, this, &PromotionsTabModel::rebuild);
    connect(&host, &HostProviders::clockChanged, this, &PromotionsTabModel::rebuild);
    rebuild();
}

namespace {

QString idOf(const QVariant& card)
{
    return card.toMap().value(QStringLiteral("id")).toString();
}

// The cards in the order of `shown`, those not shown before after them in their own order.
QVariantList inPlaces(const QVariantList& cards, const QVariantList& shown)
{
    QHash<QString, qsizetype> place;
    for (qsizetype i = 0; i < shown.size(); ++i)
        place.insert(idOf(shown[i]), i);
    QVariantList out = cards;
    // A card not in `shown` gets a place past the last one, and the stable sort keeps such cards
    // in their own order. With A, B, C shown and C, A, D, B new, the places are 2, 0, 3, 1, giving
    // A, B, C, D.
    std::ranges::stable_sort(out, {}, [&](const QVariant& card) { return place.value(idOf(card), shown.size()); });
    return out;
}

} // namespace

// While held, cards keep their places even when their status changes. Letting go rebuilds at once,
// which puts them back in status order.
void PromotionsTabModel::setHeld(bool held)
{
    if (held == m_held)
        return;
    m_held = held;
    Q_EMIT heldChanged();
    if (!held)
        rebuild();
}

void PromotionsTabModel::rebuild()
{
    // Takes the old cards for their order and empties the list in one step, so it stays empty when
    // the menu or the promotions are not loaded.
    const QVariantList shown = std::exchange(m_cards, {});
    const auto& menu = m_host.menu().current();
    const auto& stored = m_host.promotions().current();
    if (menu && stored) {
        // One moment for the whole pass, so that sorting, status and texts of a card agree.
        const QDateTime now = QDateTime::currentDateTime();
        const QString& language = menu->settings.defaultLanguage;
        const MoneyFormat money = menu->settings.money();
        for (const Promotion& promotion : byStatus(*stored, now)) {
            const PromotionStatus status = promotionStatus(promotion, now);
            const QStringList line{promotionDiscount(promotion, money), promotionTargets(promotion, *menu, language),
                                   promotionWhen(promotion)};
            m_cards << QVariantMap{{QStringLiteral("id"), promotion.id},
                                   {QStringLiteral("name"), promotion.name.of(language)},
                                   {QStringLiteral("line"), line.join(QStringLiteral(" · "))},
                                   {QStringLiteral("status"), int(status)},
                                   {QStringLiteral("statusText"), promotionStatusText(promotion, now)},
                                   {QStringLiteral("enabled"), promotion.enabled}};
        }
    }
    // Only the order comes from the old cards; their contents are the new ones, and a deleted
    // promotion does not come back.
    if (m_held)
        m_cards = inPlaces(m_cards, shown);
    Q_EMIT changed();
}

void PromotionsTabModel::setEnabled(QQuickItem* context, const QString& id, bool enabled)
{
    if (!m_host.openCore())
        return;
    // The id is part of the action's name, so switches of different promotions are different
    // actions.
    runAction(this, QStringLiteral("setEnabled ") + id,
              [this, context, id, enabled] {
                  return guard(context, m_host.core().promotions.setEnabled(id, enabled, m_host.staffId()));
              });
}

// An empty id opens the editor for a new promotion. An id no longer among the stored ones opens
// nothing, as the card was out of date.
void PromotionsTabModel::edit(QQuickItem* context, const QString& id)
{
    const auto& menu = m_host.menu().current();
    const auto& stored = m_host.promotions().current();
    if (!menu || !m_host.openCore())
        return;
    std::optional<Promotion> promotion;
    if (!id.isEmpty() && stored) {
        const auto found = std::ranges::find(*stored, id, &Promotion::id);
        if (found == stored->end())
            return;
        promotion = *found;
    }
    // The lambda holds its own copies, not references into the stores, and the editor gets a
    // snapshot that later menu changes leave alone. It is `mutable` so that the promotion can be
    // moved out of it.
    runAction(this, QStringLiteral("edit") + u' ' + id, [=, this]() mutable {
        return showPromotionEditor(context, m_host, std::move(promotion), std::make_shared<const MenuSnapshot>(*menu));
    });
}

// Needs a loaded menu and an open core, as `edit` does, and passes on its own copy of the menu in
// the same way.
void PromotionsTabModel::flashSale(QQuickItem* context)
{
    const auto& menu = m_host.menu().current();
    if (!menu || !m_host.openCore())
        return;
    runAction(this, QStringLiteral("flashSale"), [=, this] {
        return showFlashSale(context, m_host, std::make_shared<const MenuSnapshot>(*menu));
    });
}

} // namespace ostrel
