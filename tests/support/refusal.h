#pragma once

#include <QString>

namespace ostrel::test {

// The message of the error of kind E that fn throws; empty when it throws none.
template <typename E, typename Fn>
QString refusal(Fn fn)
{
    try {
        fn();
    } catch (const E& e) {
        return QString::fromUtf8(e.what());
    }
    return {};
}

} // namespace ostrel::test
