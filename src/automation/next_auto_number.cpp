#include "automation/next_auto_number.h"

#include "automation/held_bill_search.h"
#include "automation/held_bills.h"
#include "automation/increment_number_text.h"
#include "store/db_operate.h"

#include <algorithm>
#include <vector>

namespace automation {

// "+ID" keeps the engine off the (Fmt, ID) index: walking a format's whole
// history newest first to find a box that was never printed would take
// long on a big history, whereas the (CID, Fmt, …) index of the typed-text
// completion holds just this box's rows, Con and ID included, and keeping
// the newest few of those is cheap.
const QString kNewestContentsSql =
    QStringLiteral("SELECT ID, Con FROM 历史 WHERE Fmt=? AND CID=? ORDER BY +ID DESC LIMIT ?");

// The history's Con compares without letter case: "= ? COLLATE BINARY"
// keeps the comparison exact, and is a seek in the same index, which
// holds Con in binary order.
const QString kContentTakenSql =
    QStringLiteral("SELECT 1 FROM 历史 WHERE CID=? AND Fmt=? AND Con=? COLLATE BINARY LIMIT 1");
const QString kContentTakenBeforeSql =
    QStringLiteral("SELECT 1 FROM 历史 WHERE CID=? AND Fmt=? AND Con=? COLLATE BINARY AND ID<? LIMIT 1");

namespace {

// A reprint is rare, so a few of the newest bills almost always hold the
// number the box counts on from. Beyond them the newest content is taken
// all the same: counting on past every carried number still gives a
// number no bill has, only by more steps.
constexpr qint64 kNewestWalked = 32;

struct BoxContent {
    qint64 bill = 0;
    QString con;
};

bool HeldInBox(const QString& format, qint32 id, const QString& text, qint64& bill) {
    bill = NewestHeldMatch(format, text, [id](qint64 cid) { return cid == id; }).bill;
    return bill != 0;
}

// The box's newest contents, newest first: the filed ones and the newest
// held one in their place by bill number.
std::vector<BoxContent> NewestContents(const QString& format, qint32 id) {
    std::vector<BoxContent> contents;
    store::Recordset rs = store::OpenRs(kNewestContentsSql, {format, id, kNewestWalked});
    for (; !rs.Eof(); rs.MoveNext())
        contents.push_back({rs.Field(0).toLongLong(), rs.Field(1).toString()});
    store::CloseRs(rs);
    if (const std::optional<std::pair<qint64, QString>> held = NewestHeldContent(format, id)) {
        const auto below = std::find_if(contents.begin(), contents.end(),
                                        [&](const BoxContent& content) { return content.bill < held->first; });
        contents.insert(below, {held->first, held->second});
    }
    return contents;
}

// Whether a bill below content.bill carries its text: content is then a
// reprint's, or a number typed again, and gave no new number.
bool CarriedBefore(const QString& format, qint32 id, const BoxContent& content) {
    store::Recordset rs = store::OpenRs(kContentTakenBeforeSql, {id, format, content.con, content.bill});
    const bool filed = !rs.Eof();
    store::CloseRs(rs);
    qint64 held = 0;
    return filed || (HeldInBox(format, id, content.con, held) && held < content.bill);
}

}  // namespace

bool AutoNumberTaken(const QString& format, qint32 id, const QString& text) {
    store::Recordset rs = store::OpenRs(kContentTakenSql, {id, format, text});
    const bool filed = !rs.Eof();
    store::CloseRs(rs);
    qint64 held = 0;
    return filed || HeldInBox(format, id, text, held);
}

QString FirstFreeAutoNumber(const QString& format, qint32 id, const QString& number) {
    // Each successor is greater than the one before, so the walk ends after
    // at most as many steps as the box has bills.
    QString free = number;
    while (AutoNumberTaken(format, id, free)) {
        QString next = IncrementNumberText(free);
        if (next == free)
            break;
        free = std::move(next);
    }
    return free;
}

std::optional<QString> NextAutoNumber(const QString& format, qint32 id) {
    const std::vector<BoxContent> contents = NewestContents(format, id);
    if (contents.empty())
        return std::nullopt;
    const BoxContent* from = &contents.front();
    for (const BoxContent& content : contents)
        if (!CarriedBefore(format, id, content)) {
            from = &content;
            break;
        }
    return FirstFreeAutoNumber(format, id, IncrementNumberText(from->con));
}

}  // namespace automation
