// Fuzz target of the ID3 tag reader: any bytes as the head of an MP3 file.
#include "host/music/id3_reader.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto names = ostrel::parseId3(QByteArrayView(data, static_cast<qsizetype>(size)));
    if (names && names->title.isEmpty())
        __builtin_trap();
    return 0;
}
