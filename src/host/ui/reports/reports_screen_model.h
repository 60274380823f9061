#pragma once

#include "host/services/reports/report_period.h"
#include "host/ui/kit/busy_state.h"
#include "host/ui/reports/report_load.h"

#include <QCoro/QCoroTask>
#include <QDate>
#include <QObject>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace ostrel {

class HostProviders;

// The Sales tab's state: the period and date shown, the latest report load and the calendar's
// month. Only the latest load of each kind is shown; while a newer report loads, the previous
// result stays and the actions on it are off. Loads start only on a step, a refresh or the
// first show, and only for owners and managers.
class ReportsScreenModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool canManage READ canManage NOTIFY changed)
    Q_PROPERTY(int period READ period NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(bool canNext READ canNext NOTIFY changed)
    Q_PROPERTY(bool hasResult READ hasResult NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY changed)
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    Q_PROPERTY(bool hasPrinter READ hasPrinter NOTIFY changed)
    Q_PROPERTY(bool canUseDay READ canUseDay NOTIFY changed)
    Q_PROPERTY(bool canExport READ canExport NOTIFY changed)
    Q_PROPERTY(QVariantMap view READ view NOTIFY changed)
    Q_PROPERTY(QString monthTitle READ monthTitle NOTIFY changed)
    Q_PROPERTY(bool canNextMonth READ canNextMonth NOTIFY changed)
    Q_PROPERTY(QVariantList calendar READ calendar NOTIFY changed)
    Q_PROPERTY(ostrel::BusyState* printing READ printing CONSTANT)

public:
    explicit ReportsScreenModel(QObject* parent = nullptr);
    ReportsScreenModel(HostProviders& host, QObject* parent);

    [[nodiscard]] bool canManage() const;
    [[nodiscard]] int period() const { return int(m_period); }
    [[nodiscard]] QDate date() const { return m_date; }
    [[nodiscard]] QDate month() const { return m_month; }
    [[nodiscard]] QString title() const;
    [[nodiscard]] bool canNext() const;
    [[nodiscard]] bool hasResult() const { return m_result.has_value(); }
    [[nodiscard]] const std::optional<LoadedReport>& result() const { return m_result; }
    [[nodiscard]] QString error() const { return m_error; }
    // A newer report load runs while the previous result or error is shown.
    [[nodiscard]] bool busy() const { return m_shownGeneration != m_reportGeneration; }
    [[nodiscard]] bool hasPrinter() const;
    // The loaded day may be opened in details and printed.
    [[nodiscard]] bool canUseDay() const { return canExport() && m_result->daily.has_value(); }
    [[nodiscard]] bool canExport() const { return m_result && m_error.isEmpty() && !busy(); }
    // The loaded result's sections: cards, charts, payments, best sellers.
    [[nodiscard]] QVariantMap view() const { return m_view; }
    [[nodiscard]] QString monthTitle() const;
    [[nodiscard]] bool canNextMonth() const;
    [[nodiscard]] QVariantList calendar() const { return m_calendarCells; }
    [[nodiscard]] const SalesByDay& calendarSales() const { return m_calendar; }
    [[nodiscard]] BusyState* printing() { return &m_printing; }

    // Shows a period around a date; a date after today shows today.
    void show(ReportPeriod period, QDate date);
    Q_INVOKABLE void choosePeriod(int period) { show(ReportPeriod(period), m_date); }
    // The period before (-1) or after (+1).
    Q_INVOKABLE void step(int direction);
    // The day of an ISO date, from a bar or a calendar cell.
    Q_INVOKABLE void openDay(const QString& date);
    Q_INVOKABLE void showToday() { show(m_period, QDate::currentDate()); }
    // The calendar's month before (-1) or after (+1); the report stays.
    Q_INVOKABLE void stepMonth(int direction);
    void showMonth(QDate month);
    Q_INVOKABLE void refresh();
    Q_INVOKABLE [[nodiscard]] QVariantMap dayDetails() const;
    Q_INVOKABLE [[nodiscard]] QVariantList allBestSellers() const;
    Q_INVOKABLE void exportCsv();
    Q_INVOKABLE void printDaySummary();
    QCoro::Task<> exportLoaded();

Q_SIGNALS:
    void changed();

private:
    void startReport();
    void startCalendar();
    QCoro::Task<> loadReportAs(quint64 generation, ReportPeriod period, QDate date);
    QCoro::Task<> loadCalendarAs(quint64 generation, QDate month);
    void follow();
    void rebuild();
    void rebuildCalendar();
    [[nodiscard]] MoneyFormat money() const;

    HostProviders& m_host;
    ReportPeriod m_period = ReportPeriod::day;
    QDate m_date = QDate::currentDate();
    QDate m_month = QDate(m_date.year(), m_date.month(), 1);
    quint64 m_reportGeneration = 0;
    quint64 m_calendarGeneration = 0;
    // The load whose result or error is on screen.
    quint64 m_shownGeneration = 0;
    std::optional<LoadedReport> m_result;
    QString m_error;
    QVariantMap m_view;
    SalesByDay m_calendar;
    QVariantList m_calendarCells;
    BusyState m_printing;
    bool m_started = false;
};

} // namespace ostrel
