#pragma once
// `clsQRCode`: the QR Code model 2 encoder, versions 1 to 40. It turns a
// byte string into the module matrix of a finished symbol; drawing it is
// `DrawQRCode`'s business.

#include "symbols/qr_galois_field.h"
#include "symbols/qr_reed_solomon.h"
#include "symbols/qr_tables.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace symbols {

struct QrSymbol {
    int version = 0;
    int levelIndex = 0;  // 0 L, 1 M, 2 Q, 3 H
    int mask = 0;
    int size = 0;
    // size x size modules, row after row from the top: 1 dark, 0 light.
    std::vector<std::uint8_t> modules;

    bool Dark(int x, int y) const {
        return modules[std::size_t(y) * size + x] != 0;
    }
};

enum class QrEncodeError {
    None,
    NegativeVersion,
    DataTooLong,  // fits no version (or not the forced one)
};

struct QrEncodeResult {
    std::optional<QrSymbol> symbol;
    QrEncodeError error = QrEncodeError::None;
};

class QRCode {
public:
    static constexpr int kAutomaticVersion = 0;
    static constexpr int kDefaultMask = -1;

    QRCode();

    // version: 0 or above 40 picks the smallest that fits, 1 .. 40 forces
    // one, a negative one fails. level: `QrEccLevel` (anything else is M).
    // mask: 0 .. 7, anything else 0; the mask is not chosen by penalty.
    QrEncodeResult Encode(std::span<const std::uint8_t> data, int version,
                          int level, int mask);

    // The data codewords, terminator and padding included, for a version
    // and level index; empty when the data do not fit.
    std::vector<std::uint8_t> DataCodewordsFor(std::span<const std::uint8_t> data,
                                               int version, int levelIndex) const;
    // Data and check codewords in the interleaved order they are placed.
    std::vector<std::uint8_t> InterleaveWithChecks(
        std::span<const std::uint8_t> dataCodewords, int version, int levelIndex);

    // The smallest version whose capacity holds the data, each version
    // group judged by the segmentation for its first version; nothing when
    // even version 40 is too small.
    std::optional<int> ChooseVersion(std::span<const std::uint8_t> data,
                                     int levelIndex) const;

    const GaloisField& Field() const { return field_; }

private:
    GaloisField field_;
    ReedSolomonEncoder reedSolomon_;
};

}  // namespace symbols
