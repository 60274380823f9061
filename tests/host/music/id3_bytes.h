#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>

namespace ostrel::test {

// ID3v2 tags written byte by byte, as a tagging program would.

inline QByteArray syncsafe(std::uint32_t n)
{
    QByteArray out;
    for (int shift : {21, 14, 7, 0})
        out.append(char(n >> shift & 0x7f));
    return out;
}

inline QByteArray bigEndian(std::uint32_t n, int bytes)
{
    QByteArray out;
    for (int i = bytes - 1; i >= 0; --i)
        out.append(char(n >> (8 * i) & 0xff));
    return out;
}

// A text frame's data: the encoding byte, then the text's bytes.
inline QByteArray text(char encoding, const QByteArray& bytes)
{
    return QByteArray(1, encoding) + bytes;
}
inline QByteArray latin1(const char* s)
{
    return text(0, QByteArray(s));
}

// One frame of a tag of the given major version.
inline QByteArray frame(int version, const char* id, const QByteArray& data)
{
    if (version == 2)
        return QByteArray(id) + bigEndian(data.size(), 3) + data;
    const QByteArray size = version == 4 ? syncsafe(data.size()) : bigEndian(data.size(), 4);
    return QByteArray(id) + size + QByteArray(2, '\0') + data;
}

// The header and the frames, with `padding` zero bytes counted in the tag's size.
inline QByteArray tag(int version, const QByteArray& frames, int padding = 0, char flags = 0)
{
    return QByteArray("ID3") + char(version) + '\0' + flags + syncsafe(frames.size() + padding) + frames +
           QByteArray(padding, '\0');
}

} // namespace ostrel::test
