#pragma once

#include "core/json.h"

#include <QString>

#include <array>
#include <optional>

namespace ostrel {

// One audio file of the music library.
struct Track {
    static constexpr qsizetype kIdLength = 12;

    // The start of the SHA-1 of the path within the music folder, so it survives rescans.
    QString id;
    // Never sent to phones.
    QString path;
    QString title;
    // May be empty.
    QString artist;

    // "title — artist", or the title alone.
    [[nodiscard]] QString display() const;
    // What phones see: id, title, artist.
    [[nodiscard]] Json toJson() const;

    friend bool operator==(const Track&, const Track&) = default;
};

// Artist and title as a tag or a file name gives them; the artist may be empty.
struct TrackNames {
    QString artist;
    QString title;

    friend bool operator==(const TrackNames&, const TrackNames&) = default;
};

struct AudioType {
    const char* extension;
    const char* mimeType;
};

inline constexpr std::array<AudioType, 9> kAudioTypes{{
    {".mp3", "audio/mpeg"},
    {".m4a", "audio/mp4"},
    {".aac", "audio/aac"},
    {".wav", "audio/wav"},
    {".ogg", "audio/ogg"},
    {".oga", "audio/ogg"},
    {".opus", "audio/ogg"},
    {".flac", "audio/flac"},
    {".webm", "audio/webm"},
}};

// "title — artist", or the title alone when there is no artist.
[[nodiscard]] QString songDisplay(const QString& title, const QString& artist);

// The MIME type of an audio file by its name's extension, any case; none for other files.
[[nodiscard]] std::optional<QString> audioMimeType(const QString& fileName);

// The id of a file at this path within the music folder.
[[nodiscard]] QString trackId(const QString& relativePath);

// Artist and title from a file name such as "01 - Some Band - A Song.mp3".
[[nodiscard]] TrackNames parseFileName(const QString& fileName);

} // namespace ostrel
