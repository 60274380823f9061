#pragma once

#include "core/async/stream.h"
#include "host/ui/reports/activity_filter.h"
#include "host/ui/reports/activity_rows.h"

#include <QCoro/QCoroTask>
#include <QDate>
#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace ostrel {

class HostProviders;

// The activity log of one local day, live, with its filters and its CSV export. Only owners
// and managers read it: for anyone else nothing is loaded.
class ActivityScreenModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool canManage READ canManage NOTIFY changed)
    Q_PROPERTY(QString day READ dayText NOTIFY changed)
    Q_PROPERTY(bool isToday READ isToday NOTIFY changed)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY changed)
    Q_PROPERTY(bool dayHasEntries READ dayHasEntries NOTIFY changed)
    Q_PROPERTY(int count READ count NOTIFY changed)
    Q_PROPERTY(ActivityRows* rows READ rows CONSTANT)
    Q_PROPERTY(QString whoFilter READ whoFilter WRITE setWhoFilter NOTIFY changed)
    Q_PROPERTY(QVariantList whoChoices READ whoChoices NOTIFY whoChoicesChanged)
    Q_PROPERTY(int whoIndex READ whoIndex NOTIFY changed)
    Q_PROPERTY(QVariantList kinds READ kinds CONSTANT)
    Q_PROPERTY(int kindFilter READ kindFilter NOTIFY changed)
    Q_PROPERTY(QString search READ search WRITE setSearch NOTIFY changed)

public:
    explicit ActivityScreenModel(QObject* parent = nullptr);
    ActivityScreenModel(HostProviders& host, QObject* parent);

    [[nodiscard]] bool canManage() const;
    [[nodiscard]] QDate day() const { return m_day; }
    [[nodiscard]] QString dayText() const;
    [[nodiscard]] bool isToday() const;
    [[nodiscard]] bool loading() const { return (!m_entries || m_entriesDay != m_day) && m_error.isEmpty(); }
    [[nodiscard]] QString error() const { return m_error; }
    [[nodiscard]] bool dayHasEntries() const { return m_entries && !m_entries->empty(); }
    [[nodiscard]] int count() const { return int(m_rows->rows().size()); }
    [[nodiscard]] ActivityRows* rows() const { return m_rows; }
    [[nodiscard]] QString whoFilter() const { return m_filter.who; }
    void setWhoFilter(const QString& who);
    // {text, value} per choice: everyone, guests, then each name of the day.
    [[nodiscard]] QVariantList whoChoices() const { return m_whoChoices; }
    [[nodiscard]] int whoIndex() const;
    // {label, icon} per kind, in the order of the chips.
    [[nodiscard]] QVariantList kinds() const;
    // The kind's position, or -1 for all kinds.
    [[nodiscard]] int kindFilter() const { return m_filter.kind ? int(*m_filter.kind) : -1; }
    [[nodiscard]] QString search() const { return m_filter.search; }
    void setSearch(const QString& search);
    // The entries that pass the filters, newest first.
    [[nodiscard]] std::vector<ActivityEntry> matching() const;

    // Shows another day; the filters stay.
    void show(QDate day);
    // The day after (+1) or before (-1) as a calendar date.
    Q_INVOKABLE void step(int days);
    Q_INVOKABLE void showToday() { show(QDate::currentDate()); }
    // -1 is "All"; choosing the kind already chosen clears it.
    Q_INVOKABLE void chooseKind(int kind);
    Q_INVOKABLE void exportCsv();
    // The shown entries into the Downloads folder, with the message saying where.
    QCoro::Task<> exportShown();

Q_SIGNALS:
    void changed();
    // Apart from the rest, so that an open drop-down stays open while entries arrive.
    void whoChoicesChanged();

private:
    void follow();
    void refilter();
    [[nodiscard]] MoneyFormat money() const;
    [[nodiscard]] QVariantList buildWhoChoices() const;

    HostProviders& m_host;
    QDate m_day = QDate::currentDate();
    ActivityFilter m_filter;
    std::optional<std::vector<ActivityEntry>> m_entries;
    // The day m_entries belong to: another day's list stays shown while the new day loads.
    QDate m_entriesDay;
    QString m_error;
    QVariantList m_whoChoices;
    Subscription m_watch;
    ActivityRows* m_rows;
};

} // namespace ostrel
