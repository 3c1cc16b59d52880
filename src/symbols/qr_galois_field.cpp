/*
 * Builds power and logarithm tables of a binary field by multiplying repeatedly by the generator,
 * then answers products by adding logarithms. Init must succeed before Multiply is used, since
 * both tables are empty until then.
 */
#include "symbols/qr_galois_field.h"

#include <cassert>

namespace symbols {

namespace {
constexpr int kLargestOrder = 16384;
}

bool GaloisField::Init(int order, int polynomial, int generator) {
    if (order < 2 || order > kLargestOrder || (order & (order - 1)) != 0)
        return false;
    if (polynomial == 0 || generator == 0)
        return false;
    order_ = order;
    polynomial_ = polynomial;
    generator_ = generator;
    log_.assign(order, 0);
    exp_.assign(order, 0);
    exp_[0] = 1;
    exp_[order - 1] = 1;
    exp_[1] = generator;
    log_[generator] = 1;
    int x = generator;
    for (int i = 2; i <= order - 2; ++i) {
        x = MultiplySlow(x, generator);
        log_[x] = i;
        exp_[i] = x;
    }
#ifndef NDEBUG
    for (int a = 1; a < order; ++a)
        assert(exp_[log_[a]] == a && "polynomial or generator not primitive");
#endif
    return true;
}

int GaloisField::Multiply(int a, int b) const {
    if (a == 0 || b == 0)
        return 0;
    int s = log_[a] + log_[b];
    // Powers of the generator repeat after order_ - 1 steps, so one subtraction is enough: with
    // order 256, 200 + 100 becomes 45.
    if (s >= order_ - 1)
        s -= order_ - 1;
    return exp_[s];
}

int GaloisField::MultiplySlow(int a, int b) const {
    if (a == 0 || b == 0)
        return 0;
    int acc = 0;
    for (int mask = 1;; mask <<= 1) {
        if (b & mask) {
            b &= ~mask;
            acc ^= a;
        }
        if (b == 0)
            return acc;
        a <<= 1;
        // With order 256 and polynomial 285, 128 doubles to 256 and folds back to 29.
        if (a & order_)
            a = (a ^ polynomial_) & (order_ - 1);
    }
}

}  // namespace symbols
