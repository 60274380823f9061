#pragma once

#include <QCoro/QCoroTask>
#include <QString>
#include <QUrl>

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>

namespace ostrel {

// A release as the update feed describes it.
struct AppUpdate {
    QString version;
    std::int64_t build = 0;
    QString url;
    // Lower-case hexadecimal.
    QString sha256;
    // 0 when the feed gives none.
    std::int64_t size = 0;

    friend bool operator==(const AppUpdate&, const AppUpdate&) = default;
};

// The feed answered with a status other than 200: "HTTP 500".
class HttpError : public std::runtime_error {
public:
    explicit HttpError(int status);
    int status;
};

// The installer's server answered with a status other than 200.
class InstallerUnavailable : public std::runtime_error {
public:
    explicit InstallerUnavailable(int status);
    int status;
};

// The connection, the proxy or the secure channel failed.
class NetworkError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The downloaded installer's digest differs from the feed's.
class DamagedInstaller : public std::runtime_error {
public:
    DamagedInstaller() : std::runtime_error("The downloaded installer is damaged") {}
};

// The installer could not be written on this computer: the disk is full or the file is blocked.
class InstallerNotSaved : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The feed is larger than any feed is: it is refused before more of it is held.
class FeedTooLarge : public std::runtime_error {
public:
    FeedTooLarge() : std::runtime_error("The update feed is too large") {}
};

class NetworkTimeout : public std::runtime_error {
public:
    NetworkTimeout() : std::runtime_error("The connection timed out") {}
};

// Whether an installer address is one the host trusts: https on the maker's site or the
// earlier product's site, or a host below either.
[[nodiscard]] bool isTrustedInstaller(const QUrl& url);

// Tells whether a newer release exists, downloads its installer and checks it by its SHA-256
// digest, and starts it. Both requests go through the user's proxy.
class UpdateService {
public:
    static constexpr std::int64_t kCurrentBuild = 27;
    // The version staff see for this build.
    static constexpr const char* kCurrentVersion = "1.0.26";
    static constexpr std::chrono::seconds kNetworkTimeout{15};
    static constexpr std::chrono::seconds kChunkTimeout{60};
    // A feed is a few hundred bytes; this leaves room for any that is sound.
    static constexpr qint64 kMaxFeedBytes = 1024 * 1024;
    // The version names the installer file, so it is held to a plain file-name part.
    static constexpr int kMaxVersionLength = 40;

    using TrustTest = std::function<bool(const QUrl&)>;
    using Progress = std::function<void(double)>;

    [[nodiscard]] static QUrl defaultFeed();

    explicit UpdateService(QUrl feed = defaultFeed(), std::int64_t currentBuild = kCurrentBuild,
                           TrustTest trusted = isTrustedInstaller,
                           std::chrono::milliseconds timeout = kNetworkTimeout,
                           std::chrono::milliseconds chunkTimeout = kChunkTimeout);

    // The newer trusted release, or none.
    QCoro::Task<std::optional<AppUpdate>> check() const;
    // The verified installer file in the download folder, emptied first. Progress runs from 0
    // to 1 while the expected size is known.
    QCoro::Task<QString> download(AppUpdate update, Progress progress = {}) const;
    // Starts the installer; gives the file's path when this system leaves installing to staff.
    [[nodiscard]] std::optional<QString> install(const QString& file) const;

    // The temporary folder's "ostrel_update".
    [[nodiscard]] static QString downloadFolder();

private:
    QUrl m_feed;
    std::int64_t m_currentBuild;
    TrustTest m_trusted;
    std::chrono::milliseconds m_timeout;
    std::chrono::milliseconds m_chunkTimeout;
};

// The feed's JSON read into a release; a missing or mistyped key throws JsonFormatError.
[[nodiscard]] AppUpdate readUpdateFeed(const QByteArray& body);
// A version that may name the installer file: 1 to 40 of [0-9A-Za-z._-].
[[nodiscard]] bool isSafeVersion(const QString& version);

} // namespace ostrel
