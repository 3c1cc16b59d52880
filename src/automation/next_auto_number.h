#pragma once
// The next automatic number of a box (data type 122). There is no counter
// of its own: the bills of the box, filed in the print history or held for
// a waiting job (held_bills.h), are the numbering state. A bill printed
// again files its old number once more, so the newest content of a box is
// not always the last number given; and no number a bill of the box
// carries is ever given to another bill. The cost of a number grows with
// the reprints on top of the newest new number, never with the history.
#include <QString>
#include <QtGlobal>

#include <optional>

namespace automation {

// The number the next bill of format takes in box id: the successor
// (`IncrementNumberText`) of the box's newest content that no earlier bill
// carries (a reprint or a number typed again is passed over), counted on
// while some bill of the box carries it. A content without a trailing
// digit run has no successor and comes back unchanged. nullopt when no
// bill of the box has a content. A query that fails throws store::DbError.
std::optional<QString> NextAutoNumber(const QString& format, qint32 id);

// Whether a bill of format, filed or held, or a label printed carries text
// in box id (compared exactly).
bool AutoNumberTaken(const QString& format, qint32 id, const QString& text);

// The first of number, its successor, the successor's successor ... that
// no bill of the box carries; number itself when it has no successor.
// Past a long run of carried numbers, the first after the highest number
// of the same prefix and width that a bill of the box carries.
QString FirstFreeAutoNumber(const QString& format, qint32 id, const QString& number);

// The statements behind them, their "?" values (format, box ID, ...)
// unbound, for checking their query plans.
extern const QString kBoxContentsWindowSql;
extern const QString kNewestContentsSql;
extern const QString kBoxHasContentSql;
extern const QString kContentTakenSql;
extern const QString kContentTakenBeforeSql;
extern const QString kHighestOfShapeSql;
extern const QString kLabelNumberTakenSql;
extern const QString kLabelHighestOfShapeSql;

}  // namespace automation
