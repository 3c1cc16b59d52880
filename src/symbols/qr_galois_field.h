#pragma once
// `clsFiniteField`: arithmetic in GF(2^m), elements being the integers
// 0 .. order - 1 read as polynomials over GF(2). Products go through a log
// and an antilog table built once by `Init`, so Reed-Solomon encoding does
// two look-ups and an addition per product.

#include <vector>

namespace symbols {

class GaloisField {
public:
    // False, and the field unchanged, for an order outside 2 .. 16384 or
    // not a power of two, a polynomial of 0 or a generator of 0. The
    // polynomial includes its top bit x^m; it must be primitive and the
    // generator a primitive element (not checked).
    bool Init(int order, int polynomial, int generator);

    int Order() const { return order_; }
    int Generator() const { return generator_; }

    static int Add(int a, int b) { return a ^ b; }
    static int Subtract(int a, int b) { return a ^ b; }
    static int Negate(int a) { return a; }
    // Operands must be field elements of an initialised field.
    int Multiply(int a, int b) const;
    // The carry-less product reduced bit by bit; builds the tables.
    int MultiplySlow(int a, int b) const;

    // generator^k for k = 0 .. order - 1, and its inverse (log[0] = 0).
    int Exp(int k) const { return exp_[k]; }
    int Log(int a) const { return log_[a]; }

private:
    int order_ = 0;
    int polynomial_ = 0;
    int generator_ = 0;
    std::vector<int> log_;
    std::vector<int> exp_;
};

}  // namespace symbols
