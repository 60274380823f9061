// The Sales tab's state: period stepping, the latest loads and the actions on the loaded report.
#include "host/ui/reports/reports_screen_model.h"

#include "core/async/error_hook.h"
#include "core/async/task.h"
#include "host/ui/kit/error_text.h"
#include "host/ui/kit/files.h"
#include "host/ui/reports/day_details.h"
#include "host/ui/kit/labels.h"
#include "host/ui/reports/report_charts.h"
#include "host/ui/reports/report_csv.h"
#include "host/ui/reports/report_sections.h"
#include "host/ui/root/host_providers.h"

#include <QPointer>

namespace ostrel {

namespace {

// Keeps the selected period, the calendar month and the last results, and rebuilds the values QML
// reads whenever one of them changes. Navigation goes through show, which starts a report load
// and, when the month changes, a calendar load. Each kind of load has its own generation counter:
// starting one raises it, and a finished load is applied only if its number is still current.
// Results are stored raw and formatted by rebuild and rebuildCalendar, so a changed money format
// needs no new read.
QDate firstOfMonth(QDate date)
{
    return {date.year(), date.month(), 1};
}

} // namespace

ReportsScreenModel::ReportsScreenModel(QObject* parent) : ReportsScreenModel(HostProviders::instance(), parent) {}

ReportsScreenModel::ReportsScreenModel(HostProviders& host, QObject* parent) : QObject(parent), m_host(host)
{
    connect(&host, &HostProviders::coreChanged, this, &ReportsScreenModel::follow);
    connect(host.session(), &StaffSession::changed, this, &ReportsScreenModel::follow);
    // Restaurant settings supply the money format, which is baked into the finished texts, so both
    // views must be built again. Printer settings feed no such text and need only the signal
    // below.
    connect(host.restaurantStore(), &LiveStore::changed, this, [this] {
        rebuild();
        rebuildCalendar();
    });
    connect(host.printSettingsStore(), &LiveStore::changed, this, &ReportsScreenModel::changed);
    // The signals report later changes only; this call covers a core that is already open.
    follow();
}

bool ReportsScreenModel::canManage() const
{
    return m_host.session()->canManage();
}

QString ReportsScreenModel::title() const
{
    return periodTitle(m_period, m_date);
}

bool ReportsScreenModel::canNext() const
{
    return canStepForward(m_period, m_date, QDateTime::currentDateTime());
}

bool ReportsScreenModel::hasPrinter() const
{
    const auto& settings = m_host.printSettings().current();
    return settings && !settings->printers.empty();
}

QString ReportsScreenModel::monthTitle() const
{
    return monthLabel(m_month);
}

bool ReportsScreenModel::canNextMonth() const
{
    // Both sides are first days of a month, so the strict comparison stops at the current month:
    // in March 2025, February can step on and March can't.
    return m_month < firstOfMonth(QDate::currentDate());
}

void ReportsScreenModel::show(ReportPeriod period, QDate date)
{
    // The period and date must be stored before startReport, which passes them to the load, and
    // the month before startCalendar.
    const QDate day = shownDate(date, QDate::currentDate());
    m_period = period;
    m_date = day;
    startReport();
    if (firstOfMonth(day) != m_month) {
        m_month = firstOfMonth(day);
        startCalendar();
    }
    // Needed even when the month stays the same, because the selected days have moved.
    rebuildCalendar();
}

void ReportsScreenModel::step(int direction)
{
    show(m_period, shift(m_period, m_date, direction));
}

void ReportsScreenModel::openDay(const QString& date)
{
    show(ReportPeriod::day, QDate::fromString(date, Qt::ISODate));
}

void ReportsScreenModel::stepMonth(int direction)
{
    showMonth(m_month.addMonths(direction));
}

void ReportsScreenModel::showMonth(QDate month)
{
    m_month = firstOfMonth(month);
    startCalendar();
    rebuildCalendar();
}

void ReportsScreenModel::refresh()
{
    startReport();
    startCalendar();
}

QVariantMap ReportsScreenModel::dayDetails() const
{
    // The qualified name reaches the free function, which this member of the same name hides.
    return m_result && m_result->daily ? ostrel::dayDetails(*m_result->daily, money()) : QVariantMap();
}

QVariantList ReportsScreenModel::allBestSellers() const
{
    return m_result ? bestSellerRows(m_result->current.dishes, money(), m_result->current.dishes.size()) : QVariantList();
}

void ReportsScreenModel::exportCsv()
{
    spawn(exportLoaded());
}

QCoro::Task<> ReportsScreenModel::exportLoaded()
{
    if (!canExport())
        co_return;
    // Name and rows are built before the wait, so a load that finishes meanwhile doesn't alter the
    // file.
    auto exporting = ostrel::exportCsv(QPointer<QObject>(this), reportFileName(*m_result), reportRows(*m_result, money()));
    co_await exporting;
}

void ReportsScreenModel::printDaySummary()
{
    HostCore* core = m_host.openCore();
    if (!core || !canUseDay())
        return;
    // The day's report is copied into the job, so stepping to another period while printing leaves
    // the printout unchanged.
    spawn(m_printing.runBusy([context = QPointer<QObject>(this), core, day = *m_result->daily] {
        return printWithFeedback(context, [core, day] { return core->printing.printCloseReport(day); });
    }));
}

void ReportsScreenModel::startReport()
{
    HostCore* core = m_host.openCore();
    // Raised even when nothing can be loaded, so that a load still under way is discarded when it
    // returns. The shown generation then catches up at once, as no result will follow.
    ++m_reportGeneration;
    if (!core || !canManage()) {
        m_shownGeneration = m_reportGeneration;
        Q_EMIT changed();
        return;
    }
    spawn(loadReportAs(m_reportGeneration, m_period, m_date));
    Q_EMIT changed();
}

void ReportsScreenModel::startCalendar()
{
    ++m_calendarGeneration;
    if (m_host.openCore() && canManage())
        spawn(loadCalendarAs(m_calendarGeneration, m_month));
}

QCoro::Task<> ReportsScreenModel::loadReportAs(quint64 generation, ReportPeriod period, QDate date)
{
    // The model may be destroyed during the wait, so this guard must be tested before any member
    // is touched. With loads 3 and 4 started in turn, 3 is dropped even if it returns last.
    QPointer<ReportsScreenModel> self(this);
    std::optional<LoadedReport> loaded;
    QString error;
    try {
        auto loading = loadReport(m_host.core().reports, period, date, QDateTime::currentDateTime());
        loaded = co_await loading;
    } catch (...) {
        error = errorText(std::current_exception());
    }
    // A load that a newer one replaced is never shown.
    if (!self || generation != m_reportGeneration)
        co_return;
    m_shownGeneration = generation;
    // A successful load clears the previous error, as the text is then empty. A failed one sets it
    // and keeps the earlier result.
    m_error = error;
    if (loaded)
        m_result = std::move(loaded);
    rebuild();
}

QCoro::Task<> ReportsScreenModel::loadCalendarAs(quint64 generation, QDate month)
{
    QPointer<ReportsScreenModel> self(this);
    SalesByDay sales;
    try {
        // The end is the start of the next month and is exclusive, so the last day counts in full.
        auto loading = m_host.core().reports.salesByDay(month.startOfDay(), month.addMonths(1).startOfDay());
        sales = co_await loading;
    } catch (...) {
        reportError(std::current_exception());
    }
    if (!self || generation != m_calendarGeneration)
        co_return;
    // After a failed read the map is empty, so the month is drawn without amounts; the error goes
    // to the error hook, not to the screen's error text.
    m_calendar = std::move(sales);
    rebuildCalendar();
}

void ReportsScreenModel::follow()
{
    if (!m_host.openCore() || !canManage()) {
        Q_EMIT changed();
        return;
    }
    // The first load waits for an open core and a staff member who may manage. Later signals don't
    // repeat it.
    if (!m_started) {
        m_started = true;
        refresh();
    }
    Q_EMIT changed();
}

void ReportsScreenModel::rebuild()
{
    m_view = m_result ? reportView(*m_result, money(), QDate::currentDate()) : QVariantMap();
    Q_EMIT changed();
}

void ReportsScreenModel::rebuildCalendar()
{
    const ReportRange shown = around(m_period, m_date);
    const bool month = m_period == ReportPeriod::month;
    // A month view marks no days, as it would mark the whole grid. For a day or week the range is
    // half open: the end date itself is not selected.
    const auto selected = [&](QDate day) {
        return !month && day >= shown.start.date() && day < shown.end.date();
    };
    m_calendarCells = calendarCells(m_month, m_calendar, money(), selected, QDate::currentDate());
    Q_EMIT changed();
}

MoneyFormat ReportsScreenModel::money() const
{
    const auto& restaurant = m_host.restaurant().current();
    // Until restaurant settings are present, amounts use the format of default settings.
    return restaurant ? restaurant->money() : RestaurantSettings().money();
}

} // namespace ostrel
