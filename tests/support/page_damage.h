#pragma once

#include <QFile>

#include <gtest/gtest.h>

namespace ostrel::test {

// 40 bytes of a 4096-byte page XORed, as a failing disk would: its b-tree header and the first
// of its cell pointers, so that its cells cannot all be found.
inline void scramblePage(const QString& path, qint64 page)
{
    ASSERT_GT(page, 0) << "no such page";
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    const qint64 at = (page - 1) * 4096 + (page == 1 ? 100 : 0) + 4;
    file.seek(at);
    QByteArray bytes = file.read(40);
    for (char& byte : bytes)
        byte = char(byte ^ 0x5A);
    file.seek(at);
    file.write(bytes);
}

} // namespace ostrel::test
