// The pause switch of guest ordering over the restaurant settings.
#include "host/ui/orders/pause_ordering.h"

#include "core/async/task.h"
#include "host/texts/host_texts.h"
#include "host/ui/kit/dialogs.h"
#include "host/ui/kit/guard.h"
#include "host/ui/root/host_providers.h"

namespace ostrel {

PauseOrdering::PauseOrdering(QObject* parent) : PauseOrdering(HostProviders::instance(), parent) {}

PauseOrdering::PauseOrdering(HostProviders& host, QObject* parent) : QObject(parent), m_host(host)
{
    // One signal serves loaded, paused and message, since all three are read afresh from the same
    // settings.
    connect(host.restaurantStore(), &LiveStore::changed, this, &PauseOrdering::changed);
}

bool PauseOrdering::loaded() const
{
    return m_host.restaurant().current().has_value();
}

bool PauseOrdering::paused() const
{
    const auto& settings = m_host.restaurant().current();
    // Settings not loaded yet read as not paused, so a false here means running only when loaded()
    // is true.
    return settings && settings->orderingPaused;
}

QString PauseOrdering::message() const
{
    const auto& settings = m_host.restaurant().current();
    return settings ? settings->orderingPausedMessage : QString();
}

QCoro::Task<> PauseOrdering::pause(QString message)
{
    auto saving = save(true, std::move(message));
    co_await saving;
}

QCoro::Task<> PauseOrdering::resume()
{
    // save() overwrites the message along with the flag, so the present one is passed back in to
    // keep it.
    auto saving = save(false, message());
    co_await saving;
}

QCoro::Task<> PauseOrdering::save(bool paused, QString message)
{
    const auto& current = m_host.restaurant().current();
    if (!current)
        co_return;
    // The whole record is saved, so the change is made on a full copy; the settings other than
    // these two fields go back as they were read.
    RestaurantSettings settings = *current;
    settings.orderingPaused = paused;
    settings.orderingPausedMessage = std::move(message);
    auto saving = m_host.core().settings.saveRestaurant(std::move(settings));
    co_await saving;
}

void PauseOrdering::toggle(QQuickItem* context)
{
    if (!loaded())
        return;
    // Read once at the press, so the direction stays fixed even if the settings change while the
    // work runs.
    const bool resuming = paused();
    spawn(m_working.runBusy([this, resuming, screen = QPointer<QQuickItem>(context)] {
        return resuming ? guard(QPointer<QObject>(screen.data()), resume()) : askAndPause(screen);
    }));
}

QCoro::Task<> PauseOrdering::askAndPause(QPointer<QQuickItem> context)
{
    // The question can stay open for long, and this object may be gone when it is answered. After
    // the wait, members are reached only through this pointer, once it has been checked.
    QPointer<PauseOrdering> self(this);
    auto asking = promptText(context, hs(QStringLiteral("Pause ordering for all guests?")),
                             {.label = hs(QStringLiteral("Message for guests (optional)")),
                              .initial = message(),
                              .allowEmpty = true,
                              .action = hs(QStringLiteral("Pause"))});
    const std::optional<QString> text = co_await asking;
    // No text at all ends here without saving. An empty text is an answer: it pauses with an empty
    // message, as does one of spaces only, which is trimmed below.
    if (!text || !self)
        co_return;
    auto guarding = guard(QPointer<QObject>(context.data()), self->pause(text->trimmed()));
    co_await guarding;
}

} // namespace ostrel
