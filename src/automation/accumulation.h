#pragma once
// The accumulation step of `AutoCalc`: the sums and products that the
// `SumLink`s of the text boxes make in their target boxes.
//
// A `SumLink` s names the target |whole part of s|; a negative whole part
// multiplies into it, a positive one adds; a fraction (the dialog writes
// .1) makes the box contribute its negated number. So 25 adds into box 25,
// 25.1 subtracts, -25 multiplies and -25.1 multiplies by the negated
// number.
#include <QString>
#include <QtGlobal>

#include <optional>

namespace automation {

struct LinkRun;

struct SumLink {
    qint32 target = 0;
    bool multiply = false;
};

// The link of a stored value; nullopt for no link (0, a target of 0 or
// beyond a box ID).
std::optional<SumLink> ReadSumLink(double stored);

// A running sum or product. A product with an empty factor is empty (its
// target is cleared) and stays so; held apart from every number, so that no
// real product is mistaken for it.
class Accumulator {
public:
    explicit Accumulator(bool multiply) : multiply_(multiply), value_(multiply ? 1.0 : 0.0) {}
    // One box's contribution: its number form as the user sees it (read by
    // `ParseAmount`: "￥1,234.56", "50%"), negated when asked.
    void Add(const QString& number, bool negate);
    bool Empty() const { return !value_; }
    // The text the target is given before its own conversion: "" when
    // empty, else the number with up to 15 significant digits.
    QString Text() const;

private:
    bool multiply_;
    std::optional<double> value_;
};

// The step for the row at position p: its `SumID`, then its `SumID1`, each
// recomputed over the whole table and written into its target when the
// text changes. A link to the box itself does nothing.
void AccumulateSumLinks(LinkRun& run, int p);

}  // namespace automation
