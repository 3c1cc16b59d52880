// The QR encoder's finite field and Reed-Solomon code, against the worked
// numbers of ISO/IEC 18004 and against their own defining properties.
#include "symbols/qr_galois_field.h"
#include "symbols/qr_reed_solomon.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

using symbols::GaloisField;
using symbols::ReedSolomonEncoder;

namespace {

// Builds the 256-element field with polynomial 285 and generator 2, which nearly all the tests
// start from, and checks first its tables and then the encoder that works on it. The encoder
// receives the field by pointer, so each test keeps the field in a local declared before it.
// Blocks are stored lowest degree first: check codewords take the low indexes and data the high
// ones. Results are compared with fixed numbers and, for random data, with the rule that a
// codeword is zero at each generator root.
GaloisField QrField() {
    GaloisField field;
    EXPECT_TRUE(field.Init(256, 285, 2));
    return field;
}

// The codeword polynomial, lowest degree first, at the point x.
int Evaluate(const GaloisField& f, const std::vector<int>& codeword, int x) {
    // Horner's rule, starting from the highest degree: for coefficients c0, c1, c2 it computes (c2
    // * x + c1) * x + c0 in field arithmetic.
    int value = 0;
    for (auto c = codeword.rbegin(); c != codeword.rend(); ++c)
        value = GaloisField::Add(f.Multiply(value, x), *c);
    return value;
}

}  // namespace

TEST(QrGaloisField, InitRefusesUnusableArgumentsAndKeepsTheField) {
    struct Row { int order, polynomial, generator; };
    // The rows cover orders below and above the accepted range, a zero polynomial, and zero and
    // negative orders.
    const Row rows[] = {{1, 285, 2}, {16385, 285, 2}, {256, 0, 2}, {0, 285, 2}, {-4, 285, 2}};
    GaloisField field = QrField();
    for (const Row& r : rows) {
        SCOPED_TRACE(r.order);
        EXPECT_FALSE(field.Init(r.order, r.polynomial, r.generator));
        EXPECT_EQ(field.Order(), 256);
        // A refused call must leave the old tables usable. 2^8 is 256, which reduces to 256 xor
        // 285 = 29.
        EXPECT_EQ(field.Exp(8), 29);
    }
}

TEST(QrGaloisField, TablesOfTheQrField) {
    const GaloisField f = QrField();
    const int expected[] = {1, 2, 4, 8, 16, 32, 64, 128, 29, 58, 116, 232};
    for (int k = 0; k < 12; ++k)
        EXPECT_EQ(f.Exp(k), expected[k]) << "k=" << k;
    // The powers repeat after 255 steps, so both 0 and 255 are exponents of 1. The loop below up
    // to 254 settles that `Log(1)` is 0.
    EXPECT_EQ(f.Exp(255), 1);
    EXPECT_EQ(f.Log(2), 1);
    // Starts at 1 because zero is no power of the generator and has no logarithm.
    for (int a = 1; a < 256; ++a)
        ASSERT_EQ(f.Exp(f.Log(a)), a) << a;
    for (int k = 0; k <= 254; ++k)
        ASSERT_EQ(f.Log(f.Exp(k)), k) << k;
}

TEST(QrGaloisField, TableProductEqualsBitwiseProduct) {
    const GaloisField f = QrField();
    // All 65536 pairs are compared. Those with a zero factor matter because logarithms cannot
    // produce them.
    for (int a = 0; a < 256; ++a)
        for (int b = 0; b < 256; ++b)
            ASSERT_EQ(f.Multiply(a, b), f.MultiplySlow(a, b)) << a << " * " << b;
}

TEST(QrGaloisField, SmallerFieldWorksToo) {
    // GF(16) with x^4 + x + 1: 2^4 = 3, and the powers of 2 run through
    // all fifteen non-zero elements.
    GaloisField f;
    ASSERT_TRUE(f.Init(16, 0b10011, 2));
    EXPECT_EQ(f.Exp(4), 3);
    std::vector<bool> seen(16, false);
    for (int k = 0; k < 15; ++k)
        seen[f.Exp(k)] = true;
    // Index 0 is skipped. A repeated power would leave some element unseen and bring the count
    // below 15.
    EXPECT_EQ(std::count(seen.begin() + 1, seen.end(), true), 15);
}

TEST(QrReedSolomon, InitChecksLengthsAndFirstRoot) {
    const GaloisField f = QrField();
    struct Row { int data, ecc, firstRoot; bool ok; };
    // 1 + 1023 is accepted and 1 + 1024 is not. 239 + 17 makes 256, one more than the 255 non-zero
    // elements of the field, and is accepted too.
    const Row rows[] = {
        {1, 1023, 0, true}, {1, 1024, 0, false}, {0, 10, 0, false},
        {10, 0, 0, false},  {10, 10, -1, false}, {239, 17, 0, true},
    };
    for (const Row& r : rows) {
        ReedSolomonEncoder rs;
        EXPECT_EQ(rs.Init(r.data, r.ecc, &f, 0, r.firstRoot), r.ok)
            << r.data << "+" << r.ecc << " root " << r.firstRoot;
    }
}

TEST(QrReedSolomon, InitWithoutAnyFieldFails) {
    ReedSolomonEncoder rs;
    // A null field means keeping the earlier one, and a new encoder has none. Encoding after the
    // failed call has to throw instead of leaving the block unchanged.
    EXPECT_FALSE(rs.Init(10, 7, nullptr, 0, 0));
    std::vector<int> block(17, 0);
    EXPECT_THROW(rs.Encode(block), std::logic_error);
}

TEST(QrReedSolomon, GeneratorOfDegreeSeven) {
    const GaloisField f = QrField();
    ReedSolomonEncoder rs;
    ASSERT_TRUE(rs.Init(19, 7, &f, 0, 0));
    // Zero was passed for alpha, so the encoder took the generator of the field.
    EXPECT_EQ(rs.Alpha(), 2);
    // Lowest degree first, with the leading 1 at x^7. The constant term is the product of the
    // roots 2^0 to 2^6, which is 2^21 = 117.
    const int expected[] = {117, 68, 11, 164, 154, 122, 127, 1};
    for (int i = 0; i <= 7; ++i)
        EXPECT_EQ(rs.GeneratorCoefficient(i), expected[i]) << "x^" << i;
}

TEST(QrReedSolomon, ShorterSecondInitLeavesNoStaleCoefficient) {
    const GaloisField f = QrField();
    ReedSolomonEncoder rs;
    ASSERT_TRUE(rs.Init(10, 30, &f, 0, 0));
    ASSERT_TRUE(rs.Init(19, 7, nullptr, 0, 0));  // keeps field and alpha
    EXPECT_EQ(rs.GeneratorCoefficient(7), 1);
    // The first call filled coefficients up to x^30, so those from x^8 on must have been cleared
    // by the second.
    for (int i = 8; i < ReedSolomonEncoder::kMaxLength; ++i)
        ASSERT_EQ(rs.GeneratorCoefficient(i), 0) << i;
}

TEST(QrReedSolomon, CheckCodewordsOfTheWorkedExample) {
    // Version 1-M data of "01234567"; its ten check codewords.
    const int data[] = {32, 91, 11, 120, 209, 114, 220, 77, 67, 64, 236, 17, 236, 17, 236, 17};
    const int expected[] = {196, 35, 39, 119, 235, 215, 231, 226, 93, 23};
    const GaloisField f = QrField();
    ReedSolomonEncoder rs;
    ASSERT_TRUE(rs.Init(16, 10, &f, 0, 0));
    // The -1 marks the check positions, which `Encode` has to overwrite.
    std::vector<int> block(26, -1);
    for (int k = 0; k < 16; ++k)
        block[25 - k] = data[k];
    rs.Encode(block);
    for (int m = 0; m < 10; ++m)
        EXPECT_EQ(block[9 - m], expected[m]) << "check codeword " << m;
    for (int k = 0; k < 16; ++k)
        EXPECT_EQ(block[25 - k], data[k]) << "data codeword " << k;
}

TEST(QrReedSolomon, EveryCodewordVanishesAtTheGeneratorRoots) {
    const GaloisField f = QrField();
    // A fixed seed gives the same blocks on every run, so a failure can be repeated.
    std::mt19937 random(18004);
    struct Row { int data, ecc; };
    const Row rows[] = {{1, 1}, {19, 7}, {16, 10}, {118, 30}, {225, 30}, {200, 55}};
    for (const Row& r : rows) {
        ReedSolomonEncoder rs;
        ASSERT_TRUE(rs.Init(r.data, r.ecc, &f, 0, 0));
        std::vector<int> block(r.data + r.ecc);
        // The check positions get random values as well, so the result must not depend on what
        // they held before.
        for (int& v : block)
            v = int(random() % 256);
        rs.Encode(block);
        // With a first root of 0, the roots are 2^0 to 2^(ecc - 1), one for each check codeword.
        for (int i = 0; i < r.ecc; ++i)
            ASSERT_EQ(Evaluate(f, block, f.Exp(i)), 0)
                << r.data << "+" << r.ecc << " at 2^" << i;
    }
}

TEST(QrReedSolomon, AllZeroDataGivesAllZeroChecks) {
    const GaloisField f = QrField();
    ReedSolomonEncoder rs;
    ASSERT_TRUE(rs.Init(20, 26, &f, 0, 0));
    std::vector<int> block(46, 0);
    block[3] = 99;  // stale check value from an earlier block
    rs.Encode(block);
    for (int v : block)
        EXPECT_EQ(v, 0);
}
