#pragma once

#include "core/json.h"

#include <string>

namespace ostrel {

// Reads a stored list as its owner does, throwing where any element does not read as `Record`.
template <typename Record>
void readRecordList(const std::string& stored)
{
    const Json list = parseJson(stored);
    if (!list.is_array())
        throw JsonFormatError("expected a list");
    for (const Json& element : list)
        (void)Record::fromJson(element);
}

} // namespace ostrel
