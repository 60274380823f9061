#pragma once

#include <QLatin1String>
#include <QString>
#include <QAnyStringView>

#include <array>
#include <cstddef>
#include <optional>

namespace ostrel {

// The stored names of an enum whose values run 0, 1, 2, ... in declaration order.
template <typename E, std::size_t N>
class EnumNames {
public:
    constexpr explicit EnumNames(std::array<const char*, N> names) : m_names(names) {}

    [[nodiscard]] QString name(E value) const
    {
        return QString::fromLatin1(m_names.at(static_cast<std::size_t>(value)));
    }

    // Exact, with case: names are only ever written by name().
    [[nodiscard]] std::optional<E> fromName(QAnyStringView name) const
    {
        for (std::size_t i = 0; i < N; ++i) {
            if (QAnyStringView::equal(name, QLatin1String(m_names[i])))
                return static_cast<E>(i);
        }
        return std::nullopt;
    }

private:
    std::array<const char*, N> m_names;
};

} // namespace ostrel
