#include "host/db/database.h"

#include "core/async/error_hook.h"
#include "host/db/first_floor.h"
#include "host/db/schema_version.h"
#include "host/db/sql/table.h"
#include "host/db/sql/table_ops.h"
#include "host/db/tables/schema.h"
#include "host/texts/host_texts.h"
#include "platform/data_folder.h"

#include <QDir>
#include <QFileInfo>
#include <QMetaObject>
#include <QTimer>

#include <QCoro/QCoroTimer>

#include <sqlite3.h>

#include <mutex>

namespace ostrel {
namespace {

// SQLite keeps this folder in a process-wide variable; set it once, before the first open.
void setTemporaryFolder()
{
    static std::once_flag once;
    std::call_once(once, [] {
        const std::string folder = QDir::tempPath().toStdString();
        sqlite3_temp_directory = sqlite3_mprintf("%s", folder.c_str());
    });
}

} // namespace

QString AppDatabase::defaultPath()
{
    return QDir(dataDirectory()).filePath(QString::fromLatin1(kFileName));
}

AppDatabase::AppDatabase(QString path, QString firstFloorName)
    : m_path(std::move(path)), m_firstFloorName(std::move(firstFloorName))
{
    for (const TableInfo* table : schemaTables())
        m_changeCounts[table->name()];
}

AppDatabase::~AppDatabase()
{
    m_worker->waitForDone();
}

QString AppDatabase::defaultFirstFloorName()
{
    return hs(QStringLiteral("Ground floor"));
}

Connection& AppDatabase::open()
{
    if (m_connection)
        return *m_connection;
    if (m_closed)
        throw std::logic_error("the database is closed");
    setTemporaryFolder();
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    auto connection = std::make_unique<Connection>(m_path);
    bringToCurrentVersion(*connection, m_firstFloorName);
    // A commit appends to a log and flushes once, where the rollback journal flushed several times;
    // FULL still flushes before the commit returns. A step on the closed file first folds the log
    // back in (settleDatabase).
    connection->execute("PRAGMA journal_mode = WAL");
    connection->execute("PRAGMA synchronous = FULL");
    QObject* context = m_loopContext.get();
    connection->setChangeListener([this, context, written = &connection->writtenRows()](const TableNames& tables) {
        noteFull(false);
        for (const std::string& table : tables) {
            if (auto counter = m_changeCounts.find(table); counter != m_changeCounts.end())
                ++counter->second;
        }
        QMetaObject::invokeMethod(
            context,
            [this, changes = TableChanges{tables, *written}] {
                m_changes.add(changes.tables);
                m_rowChanges.add(changes);
            },
            Qt::QueuedConnection);
    });
    // To errors.log, which is written from the loop.
    connection->setUnreadableListener([context](const std::string& problem) {
        QMetaObject::invokeMethod(context, [problem] { reportError(std::make_exception_ptr(RowReadError(problem))); },
                                  Qt::QueuedConnection);
    });
    m_connection = std::move(connection);
    return *m_connection;
}

void AppDatabase::failed(const SqlError& error)
{
    if (error.primaryCode() != SQLITE_FULL)
        return;
    noteFull(true);
    throw DiskFullError(error, QFileInfo(m_path).absolutePath());
}

void AppDatabase::noteFull(bool full)
{
    if (m_full.exchange(full) == full)
        return;
    QMetaObject::invokeMethod(m_loopContext.get(), [this, full] { m_fullness.add(full); }, Qt::QueuedConnection);
}

std::uint64_t AppDatabase::changeCount(std::span<const TableInfo* const> tables) const
{
    std::uint64_t count = 0;
    for (const TableInfo* table : tables)
        count += m_changeCounts.at(table->name());
    return count;
}

QCoro::Task<std::int64_t> AppDatabase::ensureFirstFloor()
{
    // One job on the worker, so two callers cannot both find no floor and add one each.
    auto job = run([this](Connection& db) { return ostrel::ensureFirstFloor(db, m_firstFloorName); });
    co_return co_await job;
}

QCoro::Task<std::int64_t> AppDatabase::nextSort(TableInfo table, std::string column)
{
    auto job = run([table = std::move(table), column = std::move(column)](Connection& db) {
        return nextSortValue(db, table, column);
    });
    co_return co_await job;
}

QCoro::Task<> AppDatabase::close()
{
    auto job = m_worker->run([this] {
        m_connection.reset();
        m_closed = true;
    });
    co_await job;
    // A read that was between two jobs goes on with its next one, which now fails; its service must
    // still be there when it resumes, so the owner is told closed only once the last result is in.
    while (!m_worker->delivered()) {
        QTimer turn;
        turn.setSingleShot(true);
        turn.start(1);
        co_await turn;
    }
}

} // namespace ostrel
