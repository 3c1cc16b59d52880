#pragma once
#include <QtGlobal>

#include <cmath>
#include <optional>

namespace boxes {

// value as an integer when it is one (a row number, a box identity);
// nullopt for a fraction or a value beyond 64 bits.
inline std::optional<qint64> WholeNumber(double value) {
    constexpr double kLimit = 9.0e18;
    if (value != std::floor(value) || std::abs(value) > kLimit)
        return std::nullopt;
    return qint64(value);
}

}  // namespace boxes
