#pragma once

#include "core/async/outcome.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QFuture>
#include <QHash>
#include <QString>

#include <array>
#include <cstdint>
#include <list>
#include <optional>

namespace ostrel {

class ImageStore;

// Dish and restaurant photos narrowed for phones on background workers, kept in a memory
// cache with a byte budget; one copy is made however many phones ask at once.
class PhonePhotos {
public:
    static constexpr std::array<int, 3> kWidths{160, 240, 640};
    static constexpr std::int64_t kBudgetBytes = 32 * 1024 * 1024;
    static constexpr int kJpegQuality = 80;

    explicit PhonePhotos(const ImageStore& store, std::int64_t budgetBytes = kBudgetBytes);

    // The first allowed width at or above the asked one; none above the widest.
    [[nodiscard]] static std::optional<int> widthFor(int asked);
    // The photo at that width, or the stored photo without EXIF when there is no width; none
    // when it is missing.
    [[nodiscard]] QCoro::Task<std::optional<QByteArray>> read(QString id, std::optional<int> width);

    [[nodiscard]] std::int64_t cachedBytes() const { return m_cachedBytes; }
    [[nodiscard]] bool isCached(const QString& id, int width) const { return m_index.contains(key(id, width)); }
    [[nodiscard]] qsizetype jobsRunning() const { return m_jobs.size(); }
    [[nodiscard]] int narrowings() const { return m_narrowings; }

private:
    using Result = std::optional<QByteArray>;
    struct Entry {
        QString key;
        QByteArray bytes;
    };
    [[nodiscard]] static QString key(const QString& id, int width);
    [[nodiscard]] QCoro::Task<Result> narrowed(QString id, int width);
    QCoro::Task<> runJob(QString id, int width, QPromise<detail::Outcome<Result>> promise);
    void store(const QString& key, const QByteArray& bytes);

    const ImageStore& m_store;
    std::int64_t m_budgetBytes;
    // Oldest first.
    std::list<Entry> m_cache;
    QHash<QString, std::list<Entry>::iterator> m_index;
    std::int64_t m_cachedBytes = 0;
    QHash<QString, QFuture<detail::Outcome<Result>>> m_jobs;
    int m_narrowings = 0;
};

// The JPEG narrowed to the width, the height in proportion; the bytes themselves when they are
// no wider already or when the copy comes out no smaller. Runs off the event loop.
[[nodiscard]] QByteArray narrowJpeg(const QByteArray& jpeg, int width, int quality);

} // namespace ostrel
