/*
 * Reads cell texts as box identities and rewrites links after a renumbering. Both readings go
 * through whole tenths, so no decision rests on an inexact decimal fraction. A link is resolved to
 * an identity and a form, the identity is looked up in the map, and the new number is written back
 * in the same form.
 */
#include "store/box_identities.h"

#include "platform/runtime/vb_runtime.h"

#include <cmath>

namespace store {
namespace {

// Links carry at most the one decimal of the 0.1 mark; tenths are compared
// as whole numbers so that -1.9 - 0.1 is exactly -2.
std::optional<qint64> WholeTenths(const QString& cell) {
    const std::optional<double> value = platform::TryCDbl(cell);
    // The bound keeps the tenths, at most 1e16, inside qint64 for the cast below.
    if (!value || !std::isfinite(*value) || std::fabs(*value) > 1e15)
        return std::nullopt;
    const double tenths = *value * 10;
    const double whole = std::round(tenths);
    // Rounding noise passes, but a second decimal does not: 2.55 gives 25.5 tenths and names
    // nothing.
    if (std::fabs(tenths - whole) > 1e-6)
        return std::nullopt;
    return qint64(whole);
}

qint64 FlooredRemainder(qint64 a, qint64 b) {
    // C++ gives % the sign of a: -19 % 10 is -9, which becomes 1, so "-1.9" is read as Marked with
    // identity -2.
    const qint64 r = a % b;
    return r < 0 ? r + b : r;
}

double LinkValue(qint64 id, LinkForm form) {
    switch (form) {
    case LinkForm::Plain:
        return double(id);
    case LinkForm::Negated:
        return -double(id);
    case LinkForm::Marked:
        return double(id) + 0.1;
    case LinkForm::MarkedNegated:
        return -(double(id) + 0.1);
    }
    return double(id);
}

}  // namespace

std::optional<qint64> IdentityOfText(const QString& text) {
    const std::optional<qint64> tenths = WholeTenths(text);
    if (!tenths || *tenths == 0 || *tenths % 10 != 0)
        return std::nullopt;
    return *tenths / 10;
}

std::optional<LinkTarget> ResolveLink(const QString& cell, const QSet<qint64>& identities) {
    const std::optional<qint64> tenths = WholeTenths(cell);
    if (!tenths || *tenths == 0)
        return std::nullopt;
    const qint64 k = *tenths;
    LinkTarget target;
    switch (FlooredRemainder(k, 10)) {
    case 0:
        if (identities.contains(k / 10))
            return LinkTarget{k / 10, LinkForm::Plain};
        target = {-k / 10, LinkForm::Negated};
        break;
    case 1:  // F + 0.1
        target = {(k - 1) / 10, LinkForm::Marked};
        break;
    case 9:  // -(F + 0.1)
        // "1.9" is 19 tenths, so (-19 - 1) / 10 gives -2.
        target = {(-k - 1) / 10, LinkForm::MarkedNegated};
        break;
    default:
        return std::nullopt;
    }
    // "0.1" and "-0.1" come out as identity 0, which is no box.
    if (target.identity == 0 || !identities.contains(target.identity))
        return std::nullopt;
    return target;
}

QString RenumberLink(const QString& cell, const QSet<qint64>& identities, const IdentityMap& newIds) {
    const std::optional<LinkTarget> target = ResolveLink(cell, identities);
    return target ? RenumberLink(cell, *target, newIds) : cell;
}

QString RenumberLink(const QString& cell, const LinkTarget& target, const IdentityMap& newIds) {
    const auto found = newIds.constFind(target.identity);
    if (found == newIds.constEnd() || *found == target.identity)
        return cell;
    return platform::NumText(LinkValue(*found, target.form));
}

}  // namespace store
