#pragma once

#include <QFile>

#include <gtest/gtest.h>

namespace ostrel::test {

// `count` bytes of a file from `at` XORed, as a failing disk would.
inline void scrambleBytes(const QString& path, qint64 at, qint64 count)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    file.seek(at);
    QByteArray bytes = file.read(count);
    for (char& byte : bytes)
        byte = char(byte ^ 0x5A);
    file.seek(at);
    file.write(bytes);
}

// 40 bytes of a 4096-byte page scrambled: its b-tree header and the first of its cell
// pointers, so that its cells cannot all be found.
inline void scramblePage(const QString& path, qint64 page)
{
    ASSERT_GT(page, 0) << "no such page";
    scrambleBytes(path, (page - 1) * 4096 + (page == 1 ? 100 : 0) + 4, 40);
}

} // namespace ostrel::test
