/*
 * Checks the photos that the server narrows for phones: which width is chosen, what is sent, what
 * stays in the cache and how much work is done. Photos are made in memory as JPEGs, added to the
 * image store and then asked for over HTTP, or read from a PhonePhotos directly where a test needs
 * its own budget. Counters for narrowings, running jobs and cached bytes show what an answer alone
 * cannot, such as whether a copy was made anew or reused.
 */
#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QRandomGenerator>

#include "server_fixture.h"

namespace ostrel {
namespace {

using test::RawClient;
using test::runTask;

QByteArray jpeg(int width, int height, bool noisy = false)
{
    QImage image(width, height, QImage::Format_RGB32);
    // The fixed seed gives the same noise on each call. Noise compresses badly and gives large
    // files, while the default gradient gives small ones.
    QRandomGenerator random(7);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, noisy ? random.generate() : qRgb(x % 256, y % 256, 90));
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 90);
    return out;
}

int widthOf(const QByteArray& bytes)
{
    return QImage::fromData(bytes, "JPEG").width();
}

class PhonePhotosTest : public test::ServerFixture {
protected:
    QString photo(int width, int height) { return runTask(images.add(jpeg(width, height))); }
};

TEST(PhonePhotoWidths, AskedWidthsRoundUpToTheNextAllowedOne)
{
    // Widths from 160 down, zero and negatives included, become 160; above 640 there is no width,
    // and the request for 641 in the next test gets the stored photo.
    const struct {
        int asked;
        std::optional<int> width;
    } cases[] = {{-5, 160}, {0, 160}, {1, 160}, {160, 160}, {161, 240}, {240, 240},
                 {241, 640}, {640, 640}, {641, std::nullopt}, {5000, std::nullopt}};
    for (const auto& c : cases)
        EXPECT_EQ(PhonePhotos::widthFor(c.asked), c.width) << c.asked;
}

TEST_F(PhonePhotosTest, PhotosAreServedNarrowedAndCachedOrWholeWithoutAWidth)
{
    // At 1000 pixels the photo is wider than the largest allowed width, so each narrowed answer
    // really has to be scaled.
    const QString id = photo(1000, 500);
    const QByteArray path = "/images/" + id.toLatin1();
    const QByteArray stored = *runTask(images.read(id));
    for (const char* query : {"", "?w=641", "?w=wide"}) {
        const auto reply = get(path + query);
        EXPECT_EQ(reply->body, stored) << query;
    }
    const struct {
        const char* query;
        int width;
    } narrowed[] = {{"?w=1", 160}, {"?w=200", 240}, {"?w=241", 640}, {"?w=-3", 160}};
    for (const auto& c : narrowed) {
        const auto reply = get(path + c.query);
        ASSERT_EQ(reply->status, 200);
        EXPECT_EQ(reply->header("content-type"), "image/jpeg");
        EXPECT_EQ(reply->header("cache-control"), "public, max-age=31536000, immutable");
        EXPECT_EQ(widthOf(reply->body), c.width) << c.query;
        EXPECT_TRUE(server.photos().isCached(id, c.width));
    }
    // 200 rounds up to 240, and 500 * 240 / 1000 keeps the proportions at 120.
    EXPECT_EQ(QImage::fromData(get(path + "?w=200")->body).height(), 120);
    // Five requests were narrowed ones, but they need just three widths: 160 for 1 and -3, 240 for
    // 200 asked twice, and 640 for 241.
    EXPECT_EQ(server.photos().narrowings(), 3);
}

TEST_F(PhonePhotosTest, ACachedCopyIsServedWholeHoweverOftenItIsAskedFor)
{
    const QByteArray path = "/images/" + photo(1000, 500).toLatin1() + "?w=200";
    const QByteArray first = get(path)->body;
    ASSERT_EQ(widthOf(first), 240);
    for (int again = 0; again < 3; ++again)
        EXPECT_EQ(get(path)->body, first) << again;
}

TEST_F(PhonePhotosTest, APhotoNarrowerThanTheWidthIsServedAsStored)
{
    const QString id = photo(150, 100);
    const auto reply = get("/images/" + id.toLatin1() + "?w=160");
    EXPECT_EQ(reply->body, *runTask(images.read(id)));
    // The stored bytes take a place in the cache under the asked width, although nothing was
    // scaled down.
    EXPECT_TRUE(server.photos().isCached(id, 160));
}

TEST_F(PhonePhotosTest, BadIdsAndMissingPhotosAre404AndLeaveNothingBehind)
{
    const QString id = photo(400, 300);
    // The photo itself exists, so a loose match on its id in upper case, cut short or with a
    // suffix would show up here as a 200.
    for (const QByteArray& bad : {id.toUpper().toLatin1(), id.left(39).toLatin1(), id.toLatin1() + ".jpg",
                                  QByteArray(40, 'b'), QByteArray("..%2F..%2Fetc")}) {
        const auto reply = get("/images/" + bad + "?w=160");
        EXPECT_EQ(reply->status, 404) << bad.toStdString();
        EXPECT_TRUE(reply->body.isEmpty());
    }
    // A refused request must not leave an entry or a job, or bad ids could fill the cache.
    EXPECT_EQ(server.photos().cachedBytes(), 0);
    EXPECT_EQ(server.photos().jobsRunning(), 0);
}

TEST_F(PhonePhotosTest, PhonesAskingAtOnceShareOneNarrowing)
{
    const QString id = photo(1200, 800);
    std::vector<std::unique_ptr<RawClient>> phones;
    // All six requests are sent before any answer is read, and 300 rounds up to 640 for each of
    // them.
    for (int i = 0; i < 6; ++i) {
        phones.push_back(std::make_unique<RawClient>(port()));
        phones.back()->send("GET /images/" + id.toLatin1() + "?w=300 HTTP/1.1\r\n\r\n");
    }
    QByteArray first;
    for (auto& phone : phones) {
        const auto reply = phone->next();
        ASSERT_EQ(reply->status, 200);
        // The first body becomes the one that the others are compared with.
        first = first.isEmpty() ? reply->body : first;
        EXPECT_EQ(reply->body, first);
    }
    EXPECT_EQ(server.photos().narrowings(), 1);
}

// A narrowing resumes into the server's photo cache, so a server stopped meanwhile waits for it.
TEST_F(PhonePhotosTest, StoppingWaitsForAPhotoBeingNarrowed)
{
    // A photo this large keeps the narrowing running long enough to be seen by the wait below.
    const QString id = photo(3000, 2000);
    RawClient phone(port());
    phone.send("GET /images/" + id.toLatin1() + "?w=300 HTTP/1.1\r\n\r\n");
    // An answer that comes first ends the wait too, so that the test says what the phone got.
    QByteArray answered;
    ASSERT_TRUE(test::runUntil([&] {
        answered += phone.socket.readAll();
        return server.photos().jobsRunning() == 1 || !answered.isEmpty();
    }));
    ASSERT_EQ(server.photos().jobsRunning(), 1) << "the phone was answered first: " << answered.left(200).toStdString();
    runTask(server.stop());
    // Read straight after stop() has finished, so a job still running then would be one that
    // stop() did not wait for.
    EXPECT_EQ(server.photos().jobsRunning(), 0);
}

TEST_F(PhonePhotosTest, TheCacheDropsTheLeastRecentlyServedCopiesPastItsBudget)
{
    std::vector<QString> ids;
    // Widths of 900, 901 and 902 make three different photos from the same seed.
    for (int i = 0; i < 3; ++i)
        ids.push_back(runTask(images.add(jpeg(900 + i, 600, true))));
    // Measures a copy in a PhonePhotos of its own, which leaves the cache and the order of use in
    // the tested one untouched. It relies on the same photo encoding to the same size each time.
    const auto size = [&](const QString& id) { return runTask(PhonePhotos(images).read(id, 640))->size(); };
    // Room for two copies but not three.
    PhonePhotos photos(images, size(ids[0]) + size(ids[1]) + size(ids[2]) - 1);
    runTask(photos.read(ids[0], 640));
    runTask(photos.read(ids[1], 640));
    // Serving the first photo again makes the second the one unused for longest. The third then
    // exceeds the budget by one byte, and dropping the second is enough.
    runTask(photos.read(ids[0], 640));
    runTask(photos.read(ids[2], 640));
    EXPECT_TRUE(photos.isCached(ids[0], 640));
    EXPECT_FALSE(photos.isCached(ids[1], 640));
    EXPECT_TRUE(photos.isCached(ids[2], 640));
    EXPECT_EQ(photos.cachedBytes(), size(ids[0]) + size(ids[2]));

    // A copy larger than the whole budget stays alone.
    PhonePhotos tiny(images, 10);
    runTask(tiny.read(ids[0], 640));
    runTask(tiny.read(ids[1], 640));
    EXPECT_FALSE(tiny.isCached(ids[0], 640));
    EXPECT_TRUE(tiny.isCached(ids[1], 640));
}

TEST(NarrowJpeg, ACopyThatComesOutLargerGivesTheOriginalBytes)
{
    // Noise stored at a low quality grows when encoded again at 80.
    QImage image(700, 400, QImage::Format_RGB32);
    QRandomGenerator random(3);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, random.generate());
    QByteArray low;
    QBuffer buffer(&low);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 5);
    // At 700 pixels the image is wider than 640, so it is the size of the new copy, not the width,
    // that brings the original back.
    EXPECT_EQ(narrowJpeg(low, 640, PhonePhotos::kJpegQuality), low);
}

} // namespace
} // namespace ostrel
