#pragma once
// The program-wide settings the amount conversions read, set for one test
// and put back afterwards: `CurrencyChr` and `NumCutMethod`.
#include "document/open_format.h"
#include "store/num_cut_method.h"
#include "store/program_globals.h"

#include <QString>
#include <QtGlobal>

namespace amounttest {

class AmountSettings {
public:
    explicit AmountSettings(qint16 method = 0, const QString& currency = QStringLiteral("￥"))
        : savedMethod_(store::NumCutMethod), savedCurrency_(document::Open().CurrencyChr()) {
        store::NumCutMethod = method;
        document::Open().SetCurrencyChr(currency);
    }
    ~AmountSettings() {
        store::NumCutMethod = savedMethod_;
        document::Open().SetCurrencyChr(savedCurrency_);
    }
    AmountSettings(const AmountSettings&) = delete;
    AmountSettings& operator=(const AmountSettings&) = delete;

private:
    qint16 savedMethod_;
    QString savedCurrency_;
};

}  // namespace amounttest
