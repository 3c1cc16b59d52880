#include "store/parse_amount.h"

#include "platform/runtime/vb_runtime.h"
#include "store/program_globals.h"

namespace store {

double ParseAmount(const QString& text) {
    QString amount = text;
    // The order matters: "$" goes before the format's own symbol is looked
    // for, so a symbol like "US$" is never found whole.
    amount.remove(QChar(0xFFE5));
    amount.remove(QLatin1Char('$'));
    if (!CurrencyChr.isEmpty())
        amount.remove(CurrencyChr);
    amount.remove(QLatin1Char(','));
    if (amount.endsWith(QLatin1Char('%'))) {
        amount.remove(QLatin1Char('%'));
        return platform::Val(amount) / 100;
    }
    return platform::Val(amount);
}

}  // namespace store
