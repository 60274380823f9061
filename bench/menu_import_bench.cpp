// Importing a menu file of 100 dishes, each with a photo as large as the photo store makes one:
// the time the import takes, and the longest the event loop (which answers the phones) went
// without running a 5 ms timer meanwhile.

#include "core/json.h"
#include "host/services/menu/menu_file.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

#include "large_menu.h"
#include "support/noise_photo.h"

namespace ostrel::bench {
namespace {

// Also the import's expected result: any other count marks the run as failed.
constexpr int kPhotos = 100;

// Every dish sits in the one category, id 1, and its imageId is the key of its own photo in the
// photos object, so p0 belongs to dish 1 and p99 to dish 100.
QString writeMenuFile(const QString& folder)
{
    Json content = {{"format", kMenuFileFormat}, {"version", kMenuFileVersion}};
    content["categories"] = Json::array({{{"id", 1}, {"name", {{"en", "Mains"}}}}});
    content["items"] = Json::array();
    content["photos"] = Json::object();
    for (int k = 0; k < kPhotos; ++k) {
        const std::string id = "p" + std::to_string(k);
        content["items"].push_back({{"id", k + 1}, {"categoryId", 1}, {"price", 500}, {"imageId", id}});
        const QSize largest(ImageStore::kMaxSide, ImageStore::kMaxSide);
        // The loop index k goes into each noise photo. Base64 makes each photo a third larger in
        // the file than its JPEG bytes.
        content["photos"][id] = test::noisePhoto(k, largest, "jpeg", ImageStore::kJpegQuality).toBase64().toStdString();
    }
    const QString path = folder + QStringLiteral("/bench.ostrel.json");
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(QByteArray::fromStdString(dumpJson(content)));
    return path;
}

void import(benchmark::State& state)
{
    Restaurant& r = restaurant();
    const QString path = writeMenuFile(r.dir.path());
    const ImageStore photos = test::runTask(ImageStore::open(r.dir.filePath(QStringLiteral("images"))));
    qint64 longestGap = 0;
    for (auto _ : state) {
        // The clock starts before the timer, so the wait for the first tick counts as a gap too.
        // Each tick reads the milliseconds since the one before and restarts the clock. The
        // maximum is kept over all iterations, while the clock and timer are new in each, so time
        // between imports is not counted.
        QElapsedTimer sinceTick;
        sinceTick.start();
        QTimer tick;
        QObject::connect(&tick, &QTimer::timeout, [&] { longestGap = std::max(longestGap, sinceTick.restart()); });
        tick.start(5);
        if (test::runTask(r.menu.importMenuFile(path, photos, true)) != kPhotos)
            state.SkipWithError("dishes missing");
    }
    const double megabytes = double(QFileInfo(path).size()) / (1024.0 * 1024.0);
    state.counters["file_MB"] = megabytes;
    // The rate divides the megabytes of all iterations by the measured time: three imports of a 60
    // MB file in 6 s give 30 MB/s.
    state.counters["MB_per_s"] = benchmark::Counter(megabytes * double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["longest_loop_gap_ms"] = double(longestGap);
}

BENCHMARK(import)->Name("menu_file/import_100_full_size_photos")->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

} // namespace
} // namespace ostrel::bench

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Reset while app still exists; left to static destruction, it would go only after main had
    // returned and app was gone.
    ostrel::bench::shared.reset();
    return 0;
}
