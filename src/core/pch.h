#pragma once
// Heavy headers used across most translation units; compiled once per target.
#include <QDateTime>
#include <QString>
#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>
