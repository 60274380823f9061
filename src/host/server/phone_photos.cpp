// Photos for phones: narrowing on background workers, the LRU byte-budget cache, shared jobs.
#include "host/server/phone_photos.h"

#include "core/async/background.h"
#include "core/async/task.h"
#include "host/services/backup/image_store.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <QPromise>

namespace ostrel {

// Serves photos at one of a few fixed widths, or as stored when no width is given. A request for a
// width tries the cache first, then joins the job already running for that photo and width, and
// starts a job only when there is neither. The job reads the image store, narrows on a background
// worker, caches the result and shares one outcome, bytes or exception, with its waiters. The
// cache list and its index change together, with the entry used last at the back.
QByteArray narrowJpeg(const QByteArray& jpeg, int width, int quality)
{
    QImage image;
    if (!image.loadFromData(jpeg, "JPEG"))
        throw ImageFormatError("Not a supported image");
    if (image.width() <= width)
        return jpeg;
    const QImage smaller = image.scaledToWidth(width, Qt::SmoothTransformation);
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(quality);
    if (!writer.write(smaller))
        throw ImageFormatError("The narrowed photo could not be written");
    return out.size() < jpeg.size() ? out : jpeg;
}

PhonePhotos::PhonePhotos(const ImageStore& store, std::int64_t budgetBytes) : m_store(store), m_budgetBytes(budgetBytes) {}

std::optional<int> PhonePhotos::widthFor(int asked)
{
    for (int width : kWidths)
        if (width >= asked)
            return width;
    return std::nullopt;
}

QString PhonePhotos::key(const QString& id, int width)
{
    return id + u'@' + QString::number(width);
}

QCoro::Task<std::optional<QByteArray>> PhonePhotos::read(QString id, std::optional<int> width)
{
    if (!width) {
        auto reading = m_store.read(id);
        co_return co_await reading;
    }
    auto narrowing = narrowed(id, *width);
    co_return co_await narrowing;
}

QCoro::Task<PhonePhotos::Result> PhonePhotos::narrowed(QString id, int width)
{
    const QString k = key(id, width);
    if (const auto hit = m_index.constFind(k); hit != m_index.constEnd()) {
        // A hit moves to the back, the end that eviction reaches last; splice relinks the node, so
        // the iterators in m_index stay valid.
        m_cache.splice(m_cache.end(), m_cache, *hit);
        // co_return would move the bytes out of the cache entry.
        auto kept = m_cache.back().bytes;
        co_return kept;
    }
    auto job = m_jobs.value(k);
    if (!m_jobs.contains(k)) {
        QPromise<detail::Outcome<Result>> promise;
        job = promise.future();
        // Entered before the spawn, because runJob removes the key when it ends and may end before
        // spawn returns; entered later, a finished job would stay listed.
        m_jobs.insert(k, job);
        promise.start();
        spawn(runJob(id, width, std::move(promise)));
    }
    auto waiting = detail::awaitSharedOutcome<Result>(job);
    co_return co_await waiting;
}

QCoro::Task<> PhonePhotos::runJob(QString id, int width, QPromise<detail::Outcome<Result>> promise)
{
    const QString k = key(id, width);
    detail::Outcome<Result> outcome;
    try {
        auto reading = m_store.read(id);
        const Result stored = co_await reading;
        if (!stored) {
            outcome.value.emplace(std::nullopt);
        } else {
            ++m_narrowings;
            auto narrowing = inBackground([bytes = *stored, width] { return narrowJpeg(bytes, width, kJpegQuality); });
            const QByteArray bytes = co_await narrowing;
            store(k, bytes);
            outcome.value.emplace(bytes);
        }
    } catch (...) {
        // The failure travels to the waiters as the outcome; like a missing photo it is not
        // cached, so the next request tries again.
        outcome.error = std::current_exception();
    }
    m_jobs.remove(k);
    promise.addResult(std::move(outcome));
    promise.finish();
}

void PhonePhotos::store(const QString& key, const QByteArray& bytes)
{
    m_cache.push_back({key, bytes});
    m_index.insert(key, std::prev(m_cache.end()));
    m_cachedBytes += bytes.size();
    // The newest entry stays even when it alone exceeds the budget: with a budget of 100, entries
    // of 60 and 70 shrink to the 70, while a lone 150 stays.
    while (m_cachedBytes > m_budgetBytes && m_cache.size() >= 2) {
        m_cachedBytes -= m_cache.front().bytes.size();
        m_index.remove(m_cache.front().key);
        m_cache.pop_front();
    }
}

} // namespace ostrel
