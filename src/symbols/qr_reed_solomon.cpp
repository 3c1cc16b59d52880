/*
 * Computes check symbols as the remainder of dividing the shifted data by a generator polynomial.
 * Init fixes the block lengths and multiplies that polynomial out once, and Encode then reuses it
 * for each block of those lengths. The field is held by pointer, so it must outlive the encoder's
 * use of it.
 */
#include "symbols/qr_reed_solomon.h"

#include <cassert>
#include <stdexcept>

namespace symbols {

bool ReedSolomonEncoder::Init(int dataLength, int eccLength,
                              const GaloisField* field, int alpha,
                              int firstRoot) {
    if (dataLength + eccLength > kMaxLength || dataLength <= 0 ||
        eccLength <= 0 || firstRoot < 0)
        return false;
    if (field)
        field_ = field;
    if (!field_)
        return false;
    if (alpha == 0)
        alpha = alpha_ != 0 ? alpha_ : field_->Generator();
    if (alpha == 0)
        return false;

    dataLength_ = dataLength;
    eccLength_ = eccLength;
    alpha_ = alpha;
    firstRoot_ = firstRoot;

    // Multiply in one factor (x - root) at a time, the roots being
    // consecutive powers of alpha.
    generator_.fill(0);
    int root = Power(alpha, firstRoot);
    generator_[0] = GaloisField::Negate(root);
    generator_[1] = 1;
    for (int i = 2; i <= eccLength; ++i) {
        root = field_->Multiply(root, alpha);
        const int factor = GaloisField::Negate(root);
        generator_[i] = 1;
        // Runs downwards so that generator_[j - 1] still holds the previous round's coefficient
        // when it is read.
        for (int j = i - 1; j >= 1; --j)
            generator_[j] = GaloisField::Add(
                generator_[j - 1], field_->Multiply(generator_[j], factor));
        generator_[0] = field_->Multiply(generator_[0], factor);
    }
    assert(generator_[eccLength] == 1);
    return true;
}

// Squares and multiplies: exponent 5, binary 101, combines base and base^4. Exponent 0 gives 1, so
// a first root of 0 starts at alpha^0.
int ReedSolomonEncoder::Power(int base, int exponent) const {
    int result = 1;
    for (; exponent > 0; exponent >>= 1) {
        if (exponent & 1)
            result = field_->Multiply(result, base);
        base = field_->Multiply(base, base);
    }
    return result;
}

void ReedSolomonEncoder::Encode(std::span<int> codeword) const {
    if (!field_ || eccLength_ == 0)
        throw std::logic_error("Reed-Solomon encoder used before Init");
    const std::size_t blockLength = std::size_t(eccLength_) + dataLength_;
    if (codeword.size() < blockLength)
        throw std::out_of_range("Reed-Solomon block shorter than its data");

    // Long division of data(x) * x^ecc by the monic generator, highest
    // degree first; what is left below x^ecc is the remainder.
    std::array<int, kMaxLength> work;
    std::copy(codeword.begin(), codeword.begin() + blockLength, work.begin());
    // The check positions may hold anything on entry; clearing them supplies the zero low
    // coefficients of the shifted data.
    std::fill(work.begin(), work.begin() + eccLength_, 0);
    for (int i = dataLength_ - 1; i >= 0; --i) {
        const int coef = work[eccLength_ + i];
        if (coef == 0)
            continue;
        // The generator's leading 1 would only cancel work[eccLength_ + i], which is not read
        // again, so that term is left out.
        for (int j = 0; j < eccLength_; ++j)
            work[i + j] = GaloisField::Subtract(
                work[i + j], field_->Multiply(coef, generator_[j]));
    }
    for (int j = 0; j < eccLength_; ++j)
        codeword[j] = GaloisField::Negate(work[j]);
}

}  // namespace symbols
