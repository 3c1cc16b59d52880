#include "automation/held_bill_words.h"

#include <QStringList>

namespace automation {
namespace {

// Enough of a bill to tell it from its neighbours on one line of a
// message box.
constexpr int kShortChars = 24;
constexpr int kBillsNamed = 3;

// "北京某某公司，NO-0002": the boxes' contents in their order, each on one
// line, cut at kShortChars.
QString ShortContent(const BillRows& rows) {
    QStringList contents;
    for (const BillRow& row : rows)
        if (const QString con = row.con.simplified(); !con.isEmpty()) contents << con;
    const QString text = contents.join(QStringLiteral("，"));
    return text.size() > kShortChars ? text.left(kShortChars) + QStringLiteral("…") : text;
}

// "2号（北京某某公司，NO-0002）"; a number whose bill gave its text up is
// its number alone.
QString BillWords(qint64 number, const BillRows& rows, const QString& noun) {
    const QString content = ShortContent(rows);
    const QString named = QStringLiteral("%1号%2").arg(number).arg(noun);
    return content.isEmpty() ? named : QStringLiteral("%1（%2）").arg(named, content);
}

}  // namespace

QString HeldBillsWords(const QString& format, const std::vector<std::pair<qint64, BillRows>>& bills) {
    std::vector<const std::pair<qint64, BillRows>*> numbered;
    for (const auto& bill : bills)
        if (bill.first > 0) numbered.push_back(&bill);
    const QString of = QStringLiteral("格式“%1”的").arg(format);
    if (numbered.empty()) return of + QStringLiteral("单据");
    if (numbered.size() == 1) return of + BillWords(numbered[0]->first, numbered[0]->second, QStringLiteral("单据"));
    QStringList named;
    for (std::size_t i = 0; i < numbered.size() && int(i) < kBillsNamed; ++i)
        named << BillWords(numbered[i]->first, numbered[i]->second, QString());
    const QString more = int(numbered.size()) > kBillsNamed ? QStringLiteral("等") : QString();
    return QStringLiteral("%1%2张单据：%3%4").arg(of).arg(numbered.size()).arg(named.join(QStringLiteral("、")), more);
}

}  // namespace automation
