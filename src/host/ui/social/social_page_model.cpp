// The Social page over the host's chat, presence and settings stores.
#include "host/ui/social/social_page_model.h"

#include "core/async/task.h"
#include "host/texts/host_texts.h"
#include "host/ui/kit/dialogs.h"
#include "host/ui/kit/guard.h"
#include "host/ui/kit/labels.h"
#include "host/ui/kit/screen_action.h"
#include "host/ui/root/host_providers.h"
#include "host/ui/root/shell_rules.h"
#include "host/ui/social/social_rules.h"

#include <algorithm>
#include <iterator>

namespace ostrel {

namespace {

// Turns the host's stores into four keyed row lists and a set of properties, and sends staff's
// changes back to the host's services. Properties are read from the stores at each call, so a
// store change emits changed at once, while refresh() rebuilds the lists a little later through a
// timer. Switches and blocked words both end in save(), which copies the loaded settings, changes
// the copy and stores it whole. Most actions pass through runAction(), with service calls wrapped
// in guard().
struct GuestSwitch {
    const char* name;
    bool RestaurantSettings::*field;
};

// The names are both the keys of switches() and the fields setSwitch() accepts, so one row here
// serves reading and writing.
constexpr GuestSwitch kSwitches[] = {
    {"staffChatEnabled", &RestaurantSettings::staffChatEnabled},
    {"celebrationsEnabled", &RestaurantSettings::celebrationsEnabled},
    {"chatEnabled", &RestaurantSettings::chatEnabled},
    {"privateChatEnabled", &RestaurantSettings::privateChatEnabled},
    {"giftsEnabled", &RestaurantSettings::giftsEnabled},
    {"songRequestsEnabled", &RestaurantSettings::songRequestsEnabled},
};

// Lets callers loop over a list that has not loaded as if it were empty. The result refers into
// the argument or to one static empty value per type, so the optional must outlive every use of
// it.
template <typename T>
const T& valueOr(const std::optional<T>& value)
{
    static const T none{};
    return value ? *value : none;
}

// A table without a presence entry gives an empty nickname, which tableWho() turns into the plain
// "Table 7" form.
QString nicknameOf(const std::vector<TablePresence>& presence, std::int64_t tableId)
{
    const auto found = std::ranges::find(presence, tableId, &TablePresence::tableId);
    return found == presence.end() ? QString() : found->nickname;
}

// Waits until the dialog task ends and passes no result on, which gives runAction() a plain task
// to hold. The arguments are taken by value so they live in the coroutine while it waits.
QCoro::Task<> showDialog(QPointer<QQuickItem> context, QString type, QVariantMap properties)
{
    auto opening = openDialog(std::move(context), std::move(type), std::move(properties));
    co_await opening;
}

} // namespace

SocialPageModel::SocialPageModel(QObject* parent) : SocialPageModel(HostProviders::instance(), parent) {}

// The names given to each KeyedRows set the order of the values refresh() puts in its rows; change
// both together. The lists are children of this object and are deleted with it.
SocialPageModel::SocialPageModel(HostProviders& host, QObject* parent)
    : QObject(parent),
      m_host(host),
      m_threads(new KeyedRows({"label", "title", "preview", "ago", "unseen"}, this)),
      m_reported(new KeyedRows({"text", "subtitle"}, this)),
      m_publicMessages(new KeyedRows({"fromStaff", "label", "text", "sticker", "subtitle"}, this)),
      m_guests(new KeyedRows({"label", "title", "status", "muted"}, this))
{
    m_coalescing.setSingleShot(true);
    m_coalescing.setInterval(kCoalesceMs);
    connect(&m_coalescing, &QTimer::timeout, this, &SocialPageModel::refresh);
    // A running timer is not restarted, so a steady stream of changes can't put the refresh off.
    // Changes at 0, 5 and 10 ms give one refresh, about 16 ms after the first.
    const auto later = [this] {
        if (!m_coalescing.isActive())
            m_coalescing.start();
    };
    for (LiveStore* store : {host.restaurantStore(), host.reportedChatStore(), host.publicChatStore(),
                             host.staffChatStore(), host.presenceStore()}) {
        connect(store, &LiveStore::changed, this, &SocialPageModel::changed);
        connect(store, &LiveStore::changed, this, later);
    }
    // The session affects only canManage, so the rows need no refresh; a clock change affects only
    // the ages in the rows, so changed is not emitted for it.
    connect(host.session(), &StaffSession::changed, this, &SocialPageModel::changed);
    connect(&host, &HostProviders::clockChanged, this, later);
    // The stores may already hold data that no signal will announce again; without this first pass
    // the lists would stay empty until the next change.
    refresh();
}

void SocialPageModel::refresh()
{
    m_coalescing.stop();
    // One time for the whole pass, so the ages in all lists are measured from the same moment.
    const QDateTime now = m_host.clock();
    const auto& presence = valueOr(m_host.presence().current());

    std::vector<KeyedRow> threads;
    for (const auto& thread : staffThreads(valueOr(m_host.staffChat().current()))) {
        // staffThreads() makes no empty thread, so back() is valid here. The row is keyed by
        // table, not by message: a new message updates the table's row instead of adding another.
        const ChatMessage& newest = thread.back();
        threads.push_back({qint64(newest.fromTableId),
                           {newest.fromLabel, tableWho(newest.fromLabel, nicknameOf(presence, newest.fromTableId)),
                            threadPreview(newest), timeAgo(newest.createdAt, now), unseenCount(thread)}});
    }
    m_threads->sync(std::move(threads));

    std::vector<KeyedRow> reported;
    for (const ChatMessage& m : valueOr(m_host.reportedChat().current()))
        reported.push_back({qint64(m.id),
                            {messageText(m), hs(QStringLiteral("Table {from} → {to} · {time}"),
                                                {{QStringLiteral("from"), m.fromLabel},
                                                 {QStringLiteral("to"), reportTarget(m)},
                                                 {QStringLiteral("time"), timeAgo(m.createdAt, now)}})}});
    m_reported->sync(std::move(reported));

    const auto& settings = m_host.restaurant().current();
    // Staff messages carry the restaurant's own name; the general word stands in until the
    // settings load.
    const QString staffName = settings ? settings->name : hs(QStringLiteral("Staff"));
    std::vector<KeyedRow> room;
    for (const ChatMessage& m : valueOr(m_host.publicChat().current())) {
        // The nickname comes from the message itself, not from presence as in the threads above,
        // so a table that has left keeps its name in the room. A guest row's subtitle starts like
        // "Table 4 · Mia · " and ends with the age.
        const QString who = m.fromStaff ? staffName : tableWho(m.fromLabel, m.fromNickname);
        room.push_back({qint64(m.id),
                        {m.fromStaff, m.fromLabel, messageText(m), !m.sticker.isEmpty(),
                         who + QStringLiteral(" · ") + timeAgo(m.createdAt, now)}});
    }
    m_publicMessages->sync(std::move(room));

    std::vector<KeyedRow> guests;
    for (const TablePresence& p : presence) {
        // Tables that are no longer active get no row, so sync() receives only those with guests
        // now.
        if (p.active)
            guests.push_back({qint64(p.tableId),
                              {p.label, tableWho(p.label, p.nickname),
                               hs(p.muted ? QStringLiteral("Paused") : QStringLiteral("Can chat")), p.muted}});
    }
    m_guests->sync(std::move(guests));
}

bool SocialPageModel::loaded() const
{
    return m_host.restaurant().current().has_value();
}

bool SocialPageModel::canManage() const
{
    return m_host.session()->canManage();
}

QVariantMap SocialPageModel::switches() const
{
    QVariantMap out;
    if (const auto& settings = m_host.restaurant().current())
        for (const GuestSwitch& s : kSwitches)
            out.insert(QString::fromLatin1(s.name), (*settings).*s.field);
    return out;
}

QString SocialPageModel::blockedWords() const
{
    const auto& settings = m_host.restaurant().current();
    return settings ? blockedWordsText(settings->blockedWords) : QString();
}

int SocialPageModel::badge() const
{
    // A store that has not loaded counts as an empty list.
    return socialBadge(valueOr(m_host.reportedChat().current()), valueOr(m_host.staffChat().current()));
}

// Stores the whole settings object, not just the changed field, so the copy is taken here at the
// last moment and not when a prompt or switch was first shown. The manager text goes along for the
// service to use when it refuses.
QCoro::Task<> SocialPageModel::save(std::function<void(RestaurantSettings&)> change)
{
    const auto& current = m_host.restaurant().current();
    if (!current)
        co_return;
    RestaurantSettings settings = *current;
    change(settings);
    auto saving = m_host.core().settings.saveRestaurant(std::move(settings), m_host.staffId(), kSwitchesNeedManager);
    co_await saving;
}

QCoro::Task<> SocialPageModel::setSwitch(QString field, bool value)
{
    const auto* found = std::ranges::find_if(kSwitches, [&](const GuestSwitch& s) { return field == QLatin1String(s.name); });
    // An unknown name ends here without storing anything.
    if (found == std::end(kSwitches))
        co_return;
    // The lambda holds the member pointer and the value by copy, so it depends on nothing of this
    // call's frame.
    auto saving = save([member = found->field, value](RestaurantSettings& s) { s.*member = value; });
    co_await saving;
}

QCoro::Task<> SocialPageModel::setBlockedWords(QString text)
{
    auto saving = save([words = blockedWordsFrom(text)](RestaurantSettings& s) { s.blockedWords = words; });
    co_await saving;
}

void SocialPageModel::turn(QQuickItem* context, const QString& field, bool value)
{
    // The field is part of the action's name, so two switches run under different names, such as
    // "turn chatEnabled" and "turn giftsEnabled". The lambda copies its arguments, as the
    // references may end with this call.
    runAction(this, QStringLiteral("turn") + u' ' + field, [=, this] {
        return guard(QPointer<QObject>(context), setSwitch(field, value));
    });
}

void SocialPageModel::editBlockedWords(QQuickItem* context)
{
    // Before the settings load the prompt would open blank, and its answer could then replace a
    // stored list that staff never saw.
    if (loaded())
        runAction(this, QStringLiteral("editBlockedWords"), [=, this] { return askBlockedWords(context); });
}

QCoro::Task<> SocialPageModel::askBlockedWords(QPointer<QQuickItem> context)
{
    // The page can be closed while the prompt is open, so after the wait the model is reached only
    // through this pointer.
    QPointer<SocialPageModel> self(this);
    auto asking = promptText(context, hs(QStringLiteral("Blocked words")),
                             {.label = hs(QStringLiteral("Separate with commas. They appear as *** in chat.")),
                              .initial = blockedWords(),
                              .allowEmpty = true,
                              .maxLines = 3});
    const std::optional<QString> text = co_await asking;
    // No value means the prompt gave no answer and nothing is stored. An empty text is an answer:
    // it becomes an empty list and clears the blocked words.
    if (!text || !self)
        co_return;
    auto guarding = guard(QPointer<QObject>(context.data()), self->setBlockedWords(*text));
    co_await guarding;
}

void SocialPageModel::keep(QQuickItem* context, qint64 messageId)
{
    runAction(this, QStringLiteral("keep") + u' ' + QString::number(messageId), [=, this] {
        return guard(QPointer<QObject>(context), m_host.core().social.dismissReport(messageId));
    });
}

void SocialPageModel::remove(QQuickItem* context, qint64 messageId)
{
    runAction(this, QStringLiteral("remove") + u' ' + QString::number(messageId), [=, this] {
        return guard(QPointer<QObject>(context), m_host.core().social.deleteMessage(messageId));
    });
}

void SocialPageModel::setMuted(qint64 tableId, bool muted)
{
    m_host.core().social.setMuted(tableId, muted);
}

void SocialPageModel::openChat(QQuickItem* context, qint64 tableId, const QString& label)
{
    runAction(this, QStringLiteral("openChat") + u' ' + QString::number(tableId), [=, this] {
        return showDialog(context, QStringLiteral("Ostrel.Social.StaffChatDialog"), {{QStringLiteral("tableId"), tableId}, {QStringLiteral("label"), label}});
    });
}

void SocialPageModel::openCelebrate(QQuickItem* context)
{
    runAction(this, QStringLiteral("openCelebrate"), [=, this] {
        return showDialog(context, QStringLiteral("Ostrel.Social.CelebrateDialog"), {});
    });
}

} // namespace ostrel
