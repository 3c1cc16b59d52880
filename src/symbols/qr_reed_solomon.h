#pragma once
// `clsReedSolomon`: the check symbols of one systematic Reed-Solomon block.
// A codeword array is indexed lowest degree first: the check symbols sit at
// 0 .. EccLength - 1 and the data above them, so the first data symbol sent
// is the one with the highest index.

#include "symbols/qr_galois_field.h"

#include <array>
#include <span>

namespace symbols {

class ReedSolomonEncoder {
public:
    static constexpr int kMaxLength = 1024;  // data plus check symbols

    // Builds the monic generator (x - a^r)(x - a^(r+1)) .. (x - a^(r+e-1))
    // with a = alpha and r = firstRoot. A null field keeps the stored one;
    // alpha 0 means the stored alpha, else the field's generator. False for
    // lengths that do not fit, a negative first root, no field or no alpha;
    // the lengths and generator then stay as they were.
    bool Init(int dataLength, int eccLength, const GaloisField* field,
              int alpha, int firstRoot);

    // Fills codeword[0 .. EccLength - 1] from the data above them, leaving
    // the data as it is. Throws std::logic_error before a successful Init
    // and std::out_of_range for an array shorter than one block.
    void Encode(std::span<int> codeword) const;

    int DataLength() const { return dataLength_; }
    int EccLength() const { return eccLength_; }
    int Alpha() const { return alpha_; }
    // Coefficient of x^i of the generator polynomial.
    int GeneratorCoefficient(int i) const { return generator_[i]; }

private:
    int Power(int base, int exponent) const;

    const GaloisField* field_ = nullptr;
    int dataLength_ = 0;
    int eccLength_ = 0;
    int alpha_ = 0;
    int firstRoot_ = 0;
    std::array<int, kMaxLength> generator_{};
};

}  // namespace symbols
