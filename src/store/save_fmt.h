#pragma once
// The store's half of `SaveFmt` and `SaveRowToRecord`: a format's box rows
// written into table Fmt in one transaction. Records of boxes no longer in
// the rows go, the others are updated in place, new boxes get records, and
// the `WholeFormatRow` is updated in place too (never deleted first, so it
// keeps its ID). Every link names its box's final ID in Fmt when the
// transaction commits: no `TempBoxID` and no 0.1-marked temporary link is
// left behind. The rows are plain values; the box model turns its grid
// into them and takes the new identities back after the commit.
#include "store/box_identities.h"
#include "store/format_params.h"

#include <QString>

#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace store {

// The four link columns, in the order a row's links are held.
enum LinkField : int { kLinkRCtl, kLinkRCtl1, kLinkSumID, kLinkSumID1, kLinkFields };

// One box row as Fmt takes it. Cells are the grid's texts; a numeric
// column whose cell is empty or no number keeps the record's value (the
// column's default in a new record).
struct BoxRowValues {
    QString id;  // the row's identity: a record ID or a `TempBoxID`
    QString lbl;
    qint16 dir = 0;  // the `LabelSide` code
    QString x, y, w, h, s, l;
    qint32 color = 0;  // black already 0
    QString fName, fSize;
    bool fBold = false, fItalic = false, fUnderline = false, fStrikethru = false;
    QString clas, cash;
    std::array<QString, kLinkFields> links;  // as the grid holds them before the save
    std::optional<QString> mem;              // a `FixedTextBox`'s text; others keep `Mem`
};

// What the `WholeFormatRow` receives.
struct WholeFormatValues {
    PageParams page;
    double screenWidthTwips = 0;
    QString formatOptions;
};

// A row after the save: the ID of its record and its link cells pointing
// at the boxes' new IDs.
struct SavedRow {
    qint64 id = 0;
    std::array<QString, kLinkFields> links;
};

struct SaveFmtResult {
    IdentityMap newIds;          // every numeric identity of the rows
    std::vector<SavedRow> rows;  // in the order of the rows given
};

// Called once when the records no row names are gone and once after each
// row is written, inside the transaction: a progress window moves with
// the save. It must not touch the database.
using SaveStepped = std::function<void()>;

// The writes of a save under name, inside the caller's transaction:
// failures throw DbError and the caller's transaction rolls back.
SaveFmtResult WriteFormatRows(const QString& name, const std::vector<BoxRowValues>& rows,
                              const WholeFormatValues& whole, const SaveStepped& stepped = {});

// A whole save in one transaction; nothing after a rollback, and then
// nothing stored has changed.
std::optional<SaveFmtResult> SaveFormatRows(const QString& name, const std::vector<BoxRowValues>& rows,
                                            const WholeFormatValues& whole, const SaveStepped& stepped = {});

}  // namespace store
