// Tracks of the music library: display, JSON, ids, audio types and names from file names.
#include "host/music/track.h"

#include <QCryptographicHash>
#include <QRegularExpression>

namespace ostrel {

// Gives library tracks their display text, JSON, ids, audio types and names. The functions work
// from their arguments alone, so nothing has to be called first.
QString songDisplay(const QString& title, const QString& artist)
{
    return artist.isEmpty() ? title : title + QStringLiteral(" — ") + artist;
}

QString Track::display() const
{
    return songDisplay(title, artist);
}

Json Track::toJson() const
{
    Json json = Json::object();
    json["id"] = utf8(id);
    json["title"] = utf8(title);
    json["artist"] = utf8(artist);
    return json;
}

std::optional<QString> audioMimeType(const QString& fileName)
{
    // From the last dot on, so "Song.live.MP3" is looked up as ".mp3".
    const qsizetype dot = fileName.lastIndexOf(u'.');
    if (dot < 0)
        return std::nullopt;
    const QString extension = fileName.mid(dot).toLower();
    for (const AudioType& type : kAudioTypes)
        if (extension == QLatin1String(type.extension))
            return QString::fromLatin1(type.mimeType);
    return std::nullopt;
}

QString trackId(const QString& relativePath)
{
    QString path = relativePath;
    // Separators and case are levelled before hashing, so "Rock\A.mp3" and "rock/a.mp3" share one
    // id. Changing either step changes the ids of existing files.
    path.replace(u'\\', u'/');
    const QByteArray digest = QCryptographicHash::hash(path.toLower().toUtf8(), QCryptographicHash::Sha1);
    return QString::fromLatin1(digest.toHex().left(Track::kIdLength));
}

TrackNames parseFileName(const QString& fileName)
{
    // The closing whitespace is required, so "01 - Song" loses its number while "99Songs" keeps
    // its digits.
    static const QRegularExpression trackNumber(QStringLiteral(R"(^[0-9]{1,3}\s*[-.)]?\s+)"),
                                                QRegularExpression::UseUnicodePropertiesOption);
    const qsizetype dot = fileName.lastIndexOf(u'.');
    // A name whose only dot comes first is kept whole.
    QString text = dot > 0 ? fileName.left(dot) : fileName;
    text = text.replace(u'_', u' ').trimmed().remove(trackNumber);

    const QString separator = QStringLiteral(" - ");
    QStringList parts = text.split(separator);
    if (parts.size() < 2)
        return {QString(), text};
    // Only the first separator divides: "A - B - C" gives artist "A" and title "B - C".
    const QString artist = parts.takeFirst().trimmed();
    return {artist, parts.join(separator).trimmed()};
}

} // namespace ostrel
