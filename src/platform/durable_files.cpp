// File steps that survive a crash or a power cut: flushed files, flushed folders, one rename.
#include "platform/durable_files.h"

#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace ostrel {
namespace {

const QString kPartSuffix = QStringLiteral(".part");

[[noreturn]] void failWithErrno(const char* what, const QString& path)
{
    throw std::filesystem::filesystem_error(what, fsPath(path), std::error_code(errno, std::system_category()));
}

// A descriptor that is closed on every path; a failing close of a written file is an error.
class OpenFile {
public:
    OpenFile(const QString& path, int flags) : m_path(path), m_fd(::open(fsPath(path).c_str(), flags | O_CLOEXEC, 0666))
    {
        if (m_fd < 0)
            failWithErrno("open", path);
    }
    ~OpenFile()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;

    void write(const QByteArray& bytes)
    {
        const char* data = bytes.constData();
        qsizetype left = bytes.size();
        while (left > 0) {
            const ssize_t n = ::write(m_fd, data, static_cast<size_t>(left));
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0)
                failWithErrno("write", m_path);
            data += n;
            left -= n;
        }
    }
    void sync()
    {
        if (::fsync(m_fd) != 0)
            failWithErrno("flush", m_path);
    }
    [[nodiscard]] off_t size() const
    {
        struct stat status {};
        if (::fstat(m_fd, &status) != 0)
            failWithErrno("size", m_path);
        return status.st_size;
    }
    void truncate(off_t length)
    {
        if (::ftruncate(m_fd, length) != 0)
            failWithErrno("truncate", m_path);
    }
    void close()
    {
        const int fd = m_fd;
        m_fd = -1;
        if (::close(fd) != 0)
            failWithErrno("close", m_path);
    }

private:
    QString m_path;
    int m_fd;
};

[[nodiscard]] QString folderOf(const QString& path)
{
    return QFileInfo(path).absolutePath();
}

// A new, replaced or removed name lasts through a power cut only once its folder is flushed.
void syncFolder(const QString& folder)
{
    OpenFile dir(folder, O_RDONLY | O_DIRECTORY);
    dir.sync();
    dir.close();
}

void writeSynced(const QString& path, const QByteArray& bytes)
{
    OpenFile file(path, O_WRONLY | O_CREAT | O_TRUNC);
    file.write(bytes);
    file.sync();
    file.close();
}

} // namespace

std::filesystem::path fsPath(const QString& path)
{
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

void flushFile(const QString& path)
{
    OpenFile file(path, O_WRONLY | O_APPEND);
    file.sync();
    file.close();
}

void writeFlushed(const QString& path, const QByteArray& bytes)
{
    writeSynced(path, bytes);
    syncFolder(folderOf(path));
}

void appendFlushed(const QString& path, const QByteArray& bytes)
{
    OpenFile file(path, O_WRONLY | O_CREAT | O_APPEND);
    const off_t before = file.size();
    try {
        file.write(bytes);
        file.sync();
    } catch (const std::filesystem::filesystem_error&) {
        // Lost whole: a torn entry would run into the next one.
        try {
            file.truncate(before);
        } catch (const std::filesystem::filesystem_error&) {
        }
        throw;
    }
    file.close();
    if (before == 0)
        syncFolder(folderOf(path));
}

void writeReplacing(const QString& path, const QByteArray& bytes)
{
    const QString part = path + kPartSuffix;
    try {
        writeSynced(part, bytes);
        renameReplacing(part, path);
    } catch (...) {
        // A file that cannot be written or put in place (locked, a folder in its way, a full
        // disk) leaves nothing of the attempt behind.
        std::error_code ignored;
        std::filesystem::remove(fsPath(part), ignored);
        throw;
    }
}

void copyFlushed(const QString& source, const QString& target)
{
    const auto from = fsPath(source);
    const auto to = fsPath(target);
    std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing);
    // The damage check recognises a copy it already made by its length and this time.
    std::filesystem::last_write_time(to, std::filesystem::last_write_time(from));
    flushFile(target);
}

QString copyWhole(const QString& source, const QString& target)
{
    const QString part = target + kPartSuffix;
    copyFlushed(source, part);
    renameReplacing(part, target);
    return target;
}

void renameReplacing(const QString& from, const QString& to)
{
    std::filesystem::rename(fsPath(from), fsPath(to));
    syncFolder(folderOf(to));
    if (folderOf(from) != folderOf(to))
        syncFolder(folderOf(from));
}

void makeFolder(const QString& path)
{
    std::filesystem::create_directories(fsPath(path));
}

void removeIfExists(const QString& path)
{
    // A marker that comes back after a power cut would be acted on twice.
    if (std::filesystem::remove(fsPath(path)))
        syncFolder(folderOf(path));
}

void removeQuietly(const QString& path)
{
    std::error_code ignored;
    std::filesystem::remove(fsPath(path), ignored);
}

} // namespace ostrel
