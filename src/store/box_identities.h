#pragma once
// Box identities while a format is saved. A box row names its box by the
// text of its first cell: the `Fmt.ID` of its record, or a negative
// `TempBoxID` for a box not yet saved under this name. Saving gives boxes
// new IDs; every link cell that names a renumbered box must follow it.
//
// A link cell holds, for a box of identity F:
//   F          same content (`RelationLink`) or add (`SumLink`)
//   -F         related content, or multiply
//   F + 0.1    add, the box's value entering negated
//   -(F + 0.1) multiply, negated
// so for a temporary T (negative) the forms are T, |T|, T + 0.1 and
// -(T + 0.1) ("-2", "2", "-1.9", "1.9" for T = -2).
#include <QHash>
#include <QSet>
#include <QString>
#include <QtGlobal>

#include <optional>

namespace store {

// Old identity -> the ID the box has after the save (the same number for
// a box updated in place).
using IdentityMap = QHash<qint64, qint64>;

// The identity a row's first cell names: a whole number other than 0
// written as a number; nothing for an empty cell, a text that is no
// number, or a fraction.
std::optional<qint64> IdentityOfText(const QString& text);

// Which box a link cell points at, and in which of the four forms.
enum class LinkForm { Plain, Negated, Marked, MarkedNegated };
struct LinkTarget {
    qint64 identity = 0;
    LinkForm form = LinkForm::Plain;
};

// The box among identities that the link cell names, or nothing (an empty
// cell, "0", no number, or no such box). A whole number n names box n when
// there is one, else box -n: a row's own reading comes first, and a
// `TempBoxID` is never chosen so that its size is a stored box's ID.
std::optional<LinkTarget> ResolveLink(const QString& cell, const QSet<qint64>& identities);

// The link cell pointing at the box's new ID in the same form: T -> N,
// |T| -> -N, T + 0.1 -> N + 0.1, -(T + 0.1) -> -(N + 0.1). A cell whose box
// keeps its ID, or that names no box of the map, is given back as it is.
QString RenumberLink(const QString& cell, const QSet<qint64>& identities, const IdentityMap& newIds);
// The same for a cell already resolved to target.
QString RenumberLink(const QString& cell, const LinkTarget& target, const IdentityMap& newIds);

}  // namespace store
