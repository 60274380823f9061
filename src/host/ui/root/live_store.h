#pragma once

#include "core/async/stream.h"
#include "core/json.h"
#include "host/db/tables/settings_staff_tables.h"
#include "host/music/song_request.h"
#include "host/services/floor/open_orders_change.h"
#include "host/services/floor/table_overview.h"
#include "host/trivia/trivia_status.h"
#include "host/ui/kit/error_text.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <map>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

namespace ostrel {

class HostCore;

// What a screen binds of one live list of the host: its latest value, whether the first one is
// still coming and the last failure. C++ view models read the typed value of the store itself.
// A store made to listen `whileUsed` follows its stream only while a `StoreUse` holds it: one that
// only a page or a dialog needs costs nothing while none is shown.
class LiveStore : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(QVariant value READ value NOTIFY changed)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY changed)

public:
    enum class Listening { always, whileUsed };

    explicit LiveStore(Listening listening, QObject* parent) : QObject(parent), m_listening(listening) {}

    [[nodiscard]] virtual QVariant value() const = 0;
    [[nodiscard]] bool loading() const { return m_loading; }
    [[nodiscard]] QString error() const { return m_error; }
    // Whether the store follows its stream now.
    [[nodiscard]] virtual bool listening() const = 0;

    // Follows the given core from now on; none forgets the value and stops listening.
    virtual void follow(HostCore* core) = 0;
    // Listens again from the start.
    Q_INVOKABLE virtual void refresh() = 0;

Q_SIGNALS:
    void changed();

protected:
    friend class StoreUse;

    [[nodiscard]] bool wanted() const { return m_listening == Listening::always || m_users > 0; }
    // A store used again listens again; its last value stays until the first new one replaces it.
    virtual void startListening() = 0;
    virtual void stopListening() = 0;

    bool m_loading = true;
    QString m_error;

private:
    void addUser();
    void removeUser();

    Listening m_listening;
    int m_users = 0;
};

// Holds a store's listening for as long as it lives.
class StoreUse {
public:
    StoreUse() = default;
    explicit StoreUse(LiveStore* store);
    StoreUse(StoreUse&& other) noexcept : m_store(std::exchange(other.m_store, nullptr)) {}
    StoreUse& operator=(StoreUse&& other) noexcept;
    StoreUse(const StoreUse&) = delete;
    StoreUse& operator=(const StoreUse&) = delete;
    ~StoreUse();

private:
    QPointer<LiveStore> m_store;
};

// The JSON form of a value as QML reads it.
[[nodiscard]] QVariant jsonToVariant(const Json& value);

template <typename T>
QVariant qmlValue(const T& value)
    requires requires { value.toJson(); }
{
    return jsonToVariant(value.toJson());
}

template <typename T>
QVariant qmlValue(const std::vector<T>& values)
{
    QVariantList list;
    list.reserve(qsizetype(values.size()));
    for (const T& value : values)
        list.append(qmlValue(value));
    return list;
}

inline QVariant qmlValue(int value)
{
    return value;
}

template <typename T>
QVariant qmlValue(const std::optional<T>& value)
{
    return value ? qmlValue(*value) : QVariant::fromValue(nullptr);
}

[[nodiscard]] QVariant qmlValue(const std::map<std::int64_t, QString>& values);
// Without the PIN's hash, which stays in the services.
[[nodiscard]] QVariant qmlValue(const StaffRow& member);
[[nodiscard]] QVariant qmlValue(const TableOverview& overview);
// As a phone without a vote of its own sees it.
[[nodiscard]] QVariant qmlValue(const SongRequest& song);
[[nodiscard]] QVariant qmlValue(const TriviaStatus& status);

// A store over one stream of the opened core's services. A stream of changes to the value
// (`Given`, with `applyTo`) keeps the value up to date by them.
template <typename T, typename Given = T>
class StreamStore : public LiveStore {
public:
    using Source = std::function<Stream<Given>(HostCore&)>;

    StreamStore(Source source, QObject* parent, Listening listening = Listening::always)
        : LiveStore(listening, parent), m_source(std::move(source))
    {
    }

    [[nodiscard]] const std::optional<T>& current() const { return m_current; }
    [[nodiscard]] QVariant value() const override { return m_current ? qmlValue(*m_current) : QVariant(); }
    [[nodiscard]] bool listening() const override { return m_subscription.active(); }
    // While `changed` is emitted for a change the stream gave, that change; else none.
    [[nodiscard]] const Given* telling() const { return m_telling; }

    void follow(HostCore* core) override
    {
        m_core = core;
        refresh();
    }

    void refresh() override
    {
        m_subscription.cancel();
        m_current.reset();
        m_loading = true;
        m_error.clear();
        startListening();
        tell(nullptr);
    }

protected:
    void startListening() override
    {
        if (!m_core || !wanted() || m_subscription.active())
            return;
        m_subscription = m_source(*m_core).listen(
            [this](const Given& given) {
                if constexpr (std::is_same_v<T, Given>) {
                    m_current = given;
                } else {
                    if (!m_current)
                        m_current.emplace();
                    given.applyTo(*m_current);
                }
                m_loading = false;
                m_error.clear();
                tell(&given);
            },
            [this](std::exception_ptr error) {
                m_loading = false;
                m_error = ostrel::errorText(error);
                tell(nullptr);
            });
    }

    void stopListening() override { m_subscription.cancel(); }

private:
    void tell(const Given* given)
    {
        const Given* outer = std::exchange(m_telling, given);
        Q_EMIT changed();
        m_telling = outer;
    }

    Source m_source;
    HostCore* m_core = nullptr;
    std::optional<T> m_current;
    Subscription m_subscription;
    const Given* m_telling = nullptr;
};

// The open orders, kept up by the orders each change touched.
using OpenOrdersStore = StreamStore<std::vector<Order>, OpenOrdersChange>;

} // namespace ostrel
