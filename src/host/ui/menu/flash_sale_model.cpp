// The flash sale dialog's view model and the call that opens it.
#include "host/ui/menu/flash_sale_model.h"

#include "core/async/task.h"
#include "host/texts/host_texts.h"
#include "host/ui/kit/guard.h"
#include "host/ui/kit/screen_action.h"
#include "host/ui/menu/model_dialog.h"
#include "host/ui/order/id_lists.h"
#include "host/ui/root/host_providers.h"
#include "shared/strings/guest_strings.h"

#include <chrono>

namespace ostrel {

FlashSaleModel::FlashSaleModel(HostProviders& host, std::shared_ptr<const MenuSnapshot> menu, QObject* parent)
    : QObject(parent), m_host(host), m_menu(std::move(menu))
{
}

void FlashSaleModel::setName(const QString& name)
{
    m_name = name;
    Q_EMIT changed();
}

QVariantList FlashSaleModel::items() const
{
    return toVariantList(m_items);
}

void FlashSaleModel::setItems(const QVariantList& ids)
{
    m_items = toIds(ids);
    Q_EMIT changed();
}

void FlashSaleModel::setPreset(int preset)
{
    m_preset = preset;
    Q_EMIT changed();
}

void FlashSaleModel::setOther(const QString& text)
{
    m_other = text;
    Q_EMIT changed();
}

void FlashSaleModel::setMinutes(int minutes)
{
    m_minutes = minutes;
    Q_EMIT changed();
}

void FlashSaleModel::setAnnounce(bool on)
{
    m_announce = on;
    Q_EMIT changed();
}

int FlashSaleModel::percent() const
{
    // A preset above 0 wins over the typed text, so choosing "other" means setting the preset to
    // 0.
    if (m_preset > 0)
        return m_preset;
    bool ok = false;
    // " 15 " reads as 15, while "15%", "12.5" or an empty field fail to parse and give 0, which
    // problem() turns down.
    const int typed = m_other.trimmed().toInt(&ok);
    return ok ? typed : 0;
}

QString FlashSaleModel::problem() const
{
    // Only the first problem is reported, dishes before the discount; an empty string means the
    // sale can start.
    if (m_items.empty())
        return QStringLiteral("Choose at least one dish");
    if (const int off = percent(); off < 1 || off > 100)
        return QStringLiteral("Enter how much off");
    return {};
}

LText FlashSaleModel::saleName() const
{
    const RestaurantSettings& settings = m_menu->settings;
    // A typed name is stored under the default language only. A blank one gives the stock name in
    // each of the restaurant's languages.
    if (const QString typed = m_name.trimmed(); !typed.isEmpty())
        return LText::single(settings.defaultLanguage, typed);
    std::vector<LText::Entry> entries;
    for (const QString& language : settings.languages)
        entries.emplace_back(language, ostrel::tr(language, QStringLiteral("flashSale")));
    return LText(std::move(entries));
}

void FlashSaleModel::start(QQuickItem* context)
{
    if (m_busy || !problem().isEmpty())
        return;
    // Raised before the action starts, so a second click returns at the check above.
    m_busy = true;
    Q_EMIT changed();
    runAction(this, QStringLiteral("start"), [this, context] {
        // Both pointers are passed as parameters, not captured: a coroutine copies its parameters
        // into its own frame, while captures would go with the temporary lambda.
        return [](QPointer<FlashSaleModel> self, QPointer<QQuickItem> context) -> QCoro::Task<> {
            auto starting = guard(context.data(), [](QPointer<FlashSaleModel> self,
                                                     QPointer<QQuickItem> context) -> QCoro::Task<> {
                auto storing = self->store();
                // A failed start throws here, so neither the toast nor done() follows.
                co_await storing;
                // By now the sale is stored, so the toast is shown even if the model has gone;
                // only done() needs the model.
                showToast(context.data(), hs(QStringLiteral("Flash sale started")), QStringLiteral("bolt"));
                if (self)
                    Q_EMIT self->done();
            }(self, context));
            co_await starting;
            // The model may have been destroyed during the wait, for instance after done() closed
            // the dialog, so the flag is touched only if it is still there.
            if (!self)
                co_return;
            self->m_busy = false;
            Q_EMIT self->changed();
        }(this, context);
    });
}

QCoro::Task<> FlashSaleModel::store()
{
    // Name, discount and dishes are read when the call is made, so edits during the wait do not
    // change the sale being started.
    auto starting = m_host.core().promotions.startFlashSale(saleName(), percent(), std::chrono::minutes(m_minutes),
                                                            m_items, m_announce, m_host.staffId());
    co_await starting;
}

QCoro::Task<> showFlashSale(QPointer<QQuickItem> context, HostProviders& host, std::shared_ptr<const MenuSnapshot> menu)
{
    // The model is built at once and gets no parent here; the returned task is the one from
    // showModelDialog.
    return showModelDialog(context, QStringLiteral("FlashSaleDialog"), new FlashSaleModel(host, std::move(menu)));
}

} // namespace ostrel
