// The Guests' phones section's form.
#include "host/ui/settings/guest_phones_form.h"

#include "core/async/task.h"
#include "host/ui/kit/guard.h"
#include "host/ui/kit/labels.h"
#include "host/ui/kit/screen_action.h"
#include "host/ui/root/host_providers.h"
#include "host/ui/settings/settings_rules.h"

namespace ostrel {

// Holds an editable copy of the settings for guests' phones, apart from the stored ones until a
// save. reset() fills the copy, the setters alter it through change(), which checks the right to
// manage and signals, and edited() lays it over the settings last given to build what saveNow()
// stores. Choosing a QR picture runs as a coroutine and changes the copy only once a picture id
// has come back.
GuestPhonesForm::GuestPhonesForm(QObject* parent) : GuestPhonesForm(HostProviders::instance(), parent) {}

GuestPhonesForm::GuestPhonesForm(HostProviders& host, QObject* parent) : SettingsForm(host, parent)
{
    // While the base constructor runs, a virtual call does not yet reach this class's reset();
    // from this body it does.
    follow();
}

// Overwrites all the fields, so edits not yet saved are lost. It emits nothing itself.
void GuestPhonesForm::reset(const RestaurantSettings& settings)
{
    m_paused = settings.orderingPaused;
    m_pauseMessage = settings.orderingPausedMessage;
    m_tips = settings.tipsEnabled;
    m_presets = tipPresetsText(settings.tipPresets);
    m_qr = settings.paymentQrImageId;
    m_qrNote = settings.paymentQrNote;
    m_requests = settings.freeRequests;
}

// An equal value ends here without a signal, which keeps a field bound in both directions from
// looping. A member who may not manage changes nothing.
template <typename T>
void GuestPhonesForm::change(T& field, const T& value)
{
    if (!canManage() || field == value)
        return;
    field = value;
    Q_EMIT changed();
}

void GuestPhonesForm::setPaused(bool paused)
{
    change(m_paused, paused);
}

void GuestPhonesForm::setPauseMessage(const QString& message)
{
    change(m_pauseMessage, message);
}

void GuestPhonesForm::setTips(bool tips)
{
    change(m_tips, tips);
}

void GuestPhonesForm::setPresets(const QString& presets)
{
    // Presets can be edited only while tips are on. Turning tips off keeps the text, and edited()
    // still stores it.
    if (m_tips)
        change(m_presets, presets);
}

void GuestPhonesForm::setQrNote(const QString& note)
{
    change(m_qrNote, note);
}

QVariantList GuestPhonesForm::requests() const
{
    QVariantList list;
    // Goes through the offered codes, not the stored ones, so a stored code that is no longer
    // offered is not listed.
    for (const char* code : kFreeRequestCodes) {
        const QString name = QString::fromLatin1(code);
        list.append(QVariantMap{{QStringLiteral("code"), name},
                                {QStringLiteral("label"), requestLabel(name)},
                                {QStringLiteral("selected"), m_requests.contains(name)}});
    }
    return list;
}

void GuestPhonesForm::toggleRequest(const QString& code)
{
    // Works on a copy because change() compares the new list with the field; altering the field
    // directly would make both equal and no signal would follow.
    QStringList requests = m_requests;
    if (requests.contains(code))
        requests.removeAll(code);
    else
        requests << code;
    change(m_requests, requests);
}

void GuestPhonesForm::chooseQr(QQuickItem* context, const QUrl& file)
{
    if (canManage())
        runAction(this, QStringLiteral("chooseQr"), [=, this] { return pickQr(context, file); });
}

QCoro::Task<> GuestPhonesForm::pickQr(QPointer<QQuickItem> context, QUrl file)
{
    // The form may be destroyed while the picture is being picked, so no member may be touched
    // after the wait until this pointer has been checked.
    QPointer<GuestPhonesForm> self(this);
    auto picking = pickedPicture(std::move(context), std::move(file));
    const std::optional<QString> id = co_await picking;
    // Without an id the present picture stays as it is.
    if (!id || !self)
        co_return;
    m_qr = id;
    Q_EMIT changed();
}

void GuestPhonesForm::removeQr()
{
    change(m_qr, std::optional<QString>());
}

RestaurantSettings GuestPhonesForm::edited() const
{
    // Starts from the settings last given, so the ones this form does not show are stored again
    // unchanged.
    RestaurantSettings settings = m_given.value_or(RestaurantSettings{});
    settings.orderingPaused = m_paused;
    settings.orderingPausedMessage = m_pauseMessage.trimmed();
    settings.tipsEnabled = m_tips;
    settings.tipPresets = tipPresetsFrom(m_presets);
    QStringList requests;
    // Rebuilds the list in offering order, whatever order staff toggled in: offered a, b, c and
    // toggled c then a, it stores a, c. Codes not offered and duplicates drop out.
    for (const char* code : kFreeRequestCodes) {
        if (m_requests.contains(QString::fromLatin1(code)))
            requests << QString::fromLatin1(code);
    }
    settings.freeRequests = requests;
    settings.paymentQrImageId = m_qr;
    settings.paymentQrNote = m_qrNote.trimmed();
    return settings;
}

void GuestPhonesForm::save(QQuickItem* context)
{
    if (loaded() && canManage())
        runAction(this, QStringLiteral("save"), [=, this] { return saveNow(context); });
}

QCoro::Task<> GuestPhonesForm::saveNow(QPointer<QQuickItem> context)
{
    // saveNow() is public and can be reached without the check in save(); with nothing given yet,
    // a save would store default values for all the other settings.
    if (!m_given)
        co_return;
    auto guarding = guard(QPointer<QObject>(context.data()), store(edited(), QPointer<QObject>(context.data())));
    co_await guarding;
}

} // namespace ostrel
