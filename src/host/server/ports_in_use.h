#pragma once

#include <QtGlobal>

#include <stdexcept>
#include <vector>

namespace ostrel {

// The guest server could not start because other programs hold every port it tried.
class PortsInUse : public std::runtime_error {
public:
    explicit PortsInUse(std::vector<quint16> tried);
    std::vector<quint16> ports;
};

} // namespace ostrel
