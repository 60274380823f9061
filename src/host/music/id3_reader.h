#pragma once

#include "host/music/track.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

namespace ostrel {

// The most of an ID3v2 tag a scan reads after the tag's 10-byte header.
inline constexpr qsizetype kMaxTagBytes = 524'288;

// The bytes of a file's start that hold its ID3v2 tag: the 10-byte header and at most
// kMaxTagBytes of the tag, or the first 10 bytes when there is no tag. Fails when the file
// can't be opened or read.
[[nodiscard]] QByteArray readTagHead(const QString& path);

// Title and artist of an ID3v2.2, 2.3 or 2.4 tag; none without a non-empty title.
// Unsynchronisation, compression and the other flags are not handled.
[[nodiscard]] std::optional<TrackNames> parseId3(QByteArrayView bytes);

} // namespace ostrel
