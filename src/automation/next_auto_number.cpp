#include "automation/next_auto_number.h"

#include "automation/held_bills.h"
#include "automation/increment_number_text.h"
#include "store/db_operate.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <vector>

namespace automation {

// A box's contents newest first, a window of bill numbers at a time, along
// the (Fmt, ID) index: "+CID" keeps the engine off the content index, by
// which it would read every row the box ever had and sort them. A window
// costs the rows of its bills, so walking stops as soon as the number to
// count on from is found, a few bills below the newest.
const QString kBoxContentsWindowSql = QStringLiteral(
    "SELECT ID, Con FROM 历史 WHERE Fmt=? AND +CID=? AND ID>=? AND ID<? ORDER BY ID DESC");

// A box filled on none of the newest bills has few rows: read whole from
// the content index, which holds just this box's rows, rather than walked
// through the bills of the whole format ("+ID" keeps the engine off the
// (Fmt, ID) index for this one).
const QString kNewestContentsSql =
    QStringLiteral("SELECT ID, Con FROM 历史 WHERE Fmt=? AND CID=? AND +ID<? ORDER BY +ID DESC");

const QString kBoxHasContentSql = QStringLiteral("SELECT 1 FROM 历史 WHERE CID=? AND Fmt=? LIMIT 1");

// The history's Con compares without letter case: "= ? COLLATE BINARY"
// keeps the comparison exact, and is a seek in the content index, which
// holds Con in binary order.
const QString kContentTakenSql =
    QStringLiteral("SELECT 1 FROM 历史 WHERE CID=? AND Fmt=? AND Con=? COLLATE BINARY LIMIT 1");
const QString kContentTakenBeforeSql =
    QStringLiteral("SELECT 1 FROM 历史 WHERE CID=? AND Fmt=? AND Con=? COLLATE BINARY AND ID<? LIMIT 1");
// A number printed on a label (label_numbers.h) is taken as well.
const QString kLabelNumberTakenSql =
    QStringLiteral("SELECT 1 FROM 标签编号 WHERE CID=? AND Fmt=? AND Con=? COLLATE BINARY LIMIT 1");

// The highest content of a number's shape (its prefix, then as many ASCII
// digits as its run): numbers of one width sort by value in binary order,
// so this is the last entry of a range of the content index.
QString HighestOfShapeIn(const char* table) {
    return QStringLiteral("SELECT Con FROM %1 WHERE CID=? AND Fmt=? AND Con>=? COLLATE BINARY AND Con<=? COLLATE "
                          "BINARY AND Con GLOB ? ORDER BY Con COLLATE BINARY DESC LIMIT 1")
        .arg(QString::fromUtf8(table));
}
const QString kHighestOfShapeSql = HighestOfShapeIn("历史");
const QString kLabelHighestOfShapeSql = HighestOfShapeIn("标签编号");

namespace {

constexpr qint64 kFirstWindow = 64;       // bills
constexpr qint64 kWalkedBills = 4096;     // then the box's rows are read whole
constexpr int kStepsBeforeJump = 16;      // successors tried one by one

struct BoxContent {
    qint64 bill = 0;
    QString con;
};

using Visit = std::function<bool(const BoxContent&)>;  // false ends the walk

bool BoxHasContent(const QString& format, qint32 id) {
    store::Recordset rs = store::OpenRs(kBoxHasContentSql, {id, format});
    const bool has = !rs.Eof();
    store::CloseRs(rs);
    return has;
}

qint64 HighestFiledBill(const QString& format) {
    store::Recordset rs = store::OpenRs(QStringLiteral("SELECT MAX(ID) FROM 历史 WHERE Fmt=?"), {format});
    const qint64 highest = rs.Eof() ? 0 : rs.Field(0).toLongLong();
    store::CloseRs(rs);
    return highest;
}

std::vector<BoxContent> Read(const QString& sql, const QVariantList& params) {
    std::vector<BoxContent> contents;
    store::Recordset rs = store::OpenRs(sql, params);
    for (; !rs.Eof(); rs.MoveNext())
        contents.push_back({rs.Field(0).toLongLong(), rs.Field(1).toString()});
    store::CloseRs(rs);
    return contents;
}

// Visits the box's contents, filed and held, newest first, until visit
// says enough. Held bills are few and read once; the filed ones are read
// a window at a time, each window twice the one before.
void WalkBoxContents(const QString& format, qint32 id, const Visit& visit) {
    const std::vector<std::pair<qint64, QString>> held = HeldBoxContents(format, id);
    auto nextHeld = held.begin();
    // Held contents above `above` first; false when visit ended the walk.
    const auto heldAbove = [&](qint64 above) {
        for (; nextHeld != held.end() && nextHeld->first > above; ++nextHeld)
            if (!visit({nextHeld->first, nextHeld->second})) return false;
        return true;
    };
    const auto filed = [&](const std::vector<BoxContent>& contents) {
        for (const BoxContent& content : contents)
            if (!heldAbove(content.bill) || !visit(content)) return false;
        return true;
    };
    if (BoxHasContent(format, id)) {
        qint64 below = HighestFiledBill(format) + 1;
        qint64 window = kFirstWindow;
        for (qint64 walked = 0; below > 0 && walked < kWalkedBills; walked += window, window *= 2) {
            const qint64 from = std::max<qint64>(0, below - window);
            if (!filed(Read(kBoxContentsWindowSql, {format, id, from, below}))) return;
            below = from;
        }
        if (below > 0 && !filed(Read(kNewestContentsSql, {format, id, below}))) return;
    }
    heldAbove(std::numeric_limits<qint64>::min());
}

bool HeldBelow(const QString& format, qint32 id, const QString& text, qint64 bill) {
    for (const auto& [number, con] : HeldBoxContents(format, id))
        if (number < bill && con == text) return true;
    return false;
}

// Whether a bill below content.bill carries its text: content is then a
// reprint's, or a number typed again, and gave no new number.
bool CarriedBefore(const QString& format, qint32 id, const BoxContent& content) {
    store::Recordset rs = store::OpenRs(kContentTakenBeforeSql, {id, format, content.con, content.bill});
    const bool filed = !rs.Eof();
    store::CloseRs(rs);
    return filed || HeldBelow(format, id, content.con, content.bill);
}

// A GLOB pattern matching prefix literally: each character in a bracket
// of its own, so that "*", "?" and "[" stand for themselves.
QString LiteralGlob(const QString& prefix) {
    QString glob;
    for (const QChar c : prefix)
        glob += c == u'^' ? QStringLiteral("[]^]") : QStringLiteral("[") + c + u']';
    return glob;
}

// The successor of the highest number of taken's shape that a bill of the
// box carries: past every number of that shape, so free of them.
QString PastHighestOfShape(const QString& format, qint32 id, const QString& taken) {
    const qsizetype start = DigitRunStart(taken);
    const QString prefix = taken.left(start);
    const qsizetype width = taken.size() - start;
    QString highest = taken;
    for (const QString& sql : {kHighestOfShapeSql, kLabelHighestOfShapeSql}) {
        store::Recordset rs = store::OpenRs(sql, {id, format, taken, prefix + QString(width, u'9'),
                                                  LiteralGlob(prefix) + QStringLiteral("[0-9]").repeated(width)});
        // "[]^]" lets "]" stand for a "^" of the prefix: checked here again.
        if (!rs.Eof() && rs.Field(0).toString().startsWith(prefix))
            highest = std::max(highest, rs.Field(0).toString());
        store::CloseRs(rs);
    }
    for (const auto& held : HeldBoxContents(format, id)) {
        const QString& con = held.second;
        if (con.size() == taken.size() && con.startsWith(prefix) && DigitRunStart(con) == start)
            highest = std::max(highest, con);
    }
    return IncrementNumberText(highest);
}

}  // namespace

bool AutoNumberTaken(const QString& format, qint32 id, const QString& text) {
    for (const QString& sql : {kContentTakenSql, kLabelNumberTakenSql}) {
        store::Recordset rs = store::OpenRs(sql, {id, format, text});
        const bool taken = !rs.Eof();
        store::CloseRs(rs);
        if (taken) return true;
    }
    return HeldBelow(format, id, text, std::numeric_limits<qint64>::max());
}

QString FirstFreeAutoNumber(const QString& format, qint32 id, const QString& number) {
    // A few successors one by one find a gap nearby; past a long run of
    // taken numbers (a low number typed into a gap below many bills) the
    // walk goes on after the highest of their shape, so that it never
    // takes as many steps as the box has bills. Each step or jump gives a
    // greater number, so the walk ends.
    QString free = number;
    for (int steps = 0; AutoNumberTaken(format, id, free); ++steps) {
        QString next = steps < kStepsBeforeJump ? IncrementNumberText(free) : PastHighestOfShape(format, id, free);
        if (steps >= kStepsBeforeJump) steps = 0;
        if (next == free)
            break;
        free = std::move(next);
    }
    return free;
}

std::optional<QString> NextAutoNumber(const QString& format, qint32 id) {
    // The newest content that no earlier bill carries: the walk passes
    // over reprints and numbers typed again, as many as lie on top, and
    // ends at the latest. Every content has a first bill, so one is found.
    std::optional<BoxContent> newest;
    std::optional<BoxContent> from;
    WalkBoxContents(format, id, [&](const BoxContent& content) {
        if (!newest) newest = content;
        if (CarriedBefore(format, id, content)) return true;
        from = content;
        return false;
    });
    if (!newest)
        return std::nullopt;
    // A number filed with blanks after it counts on from the number itself.
    return FirstFreeAutoNumber(format, id,
                               IncrementNumberText(NumberWithoutTrailingBlanks(from.value_or(*newest).con)));
}

}  // namespace automation
