#include "store/save_fmt.h"

#include "platform/runtime/vb_runtime.h"
#include "store/connection.h"
#include "store/db_operate.h"

#include <QHash>
#include <QSet>

namespace store {
namespace {

// ---- Statements prepared once for the whole save -----------------------------

// One statement stepped once per row: bound afresh, stepped, reset. Binding
// straight into SQLite keeps a save of hundreds of rows close to what the
// engine itself needs.
class RowStatement {
public:
    explicit RowStatement(const QString& sql) : db_(detail::Handle()), statement_(detail::Prepare(db_, sql)) {}

    RowStatement& Text(const QString& text) {
        const QByteArray utf8 = text.toUtf8();
        Check(sqlite3_bind_text(Raw(), ++at_, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT));
        return *this;
    }
    RowStatement& Whole(qint64 value) {
        Check(sqlite3_bind_int64(Raw(), ++at_, value));
        return *this;
    }
    // A numeric column takes a cell's number; a cell that is empty or no
    // number binds NULL, which COALESCE turns into the record's own value.
    RowStatement& NumberOrKeep(const QString& cell) {
        const std::optional<double> value = platform::TryCDbl(cell);
        Check(value ? sqlite3_bind_double(Raw(), ++at_, *value) : sqlite3_bind_null(Raw(), ++at_));
        return *this;
    }
    RowStatement& TextOrKeep(const std::optional<QString>& text) {
        if (text)
            return Text(*text);
        Check(sqlite3_bind_null(Raw(), ++at_));
        return *this;
    }
    // Steps the bound statement; a row it gives is ignored. DbError on failure.
    void Run() {
        at_ = 0;
        const int rc = sqlite3_step(Raw());
        sqlite3_reset(Raw());
        if (rc != SQLITE_DONE && rc != SQLITE_ROW)
            throw DbError(detail::LastError(db_));
    }
    qint64 LastInsertId() const { return sqlite3_last_insert_rowid(db_); }

private:
    sqlite3_stmt* Raw() const { return statement_.Raw(); }
    void Check(int rc) const {
        if (rc != SQLITE_OK)
            throw DbError(detail::LastError(db_));
    }

    sqlite3* db_;
    detail::Statement statement_;
    int at_ = 0;
};

// ---- Step 1: the format's records ------------------------------------------

struct StoredRecords {
    QHash<QString, qint64> byText;  // a box record by its ID in decimal
    std::vector<qint64> boxes;      // every box record, by ID
    std::optional<qint64> whole;    // the `WholeFormatRow` kept (the first by ID)
    std::vector<qint64> extraWholes;
};

StoredRecords ReadRecords(const QString& name) {
    StoredRecords records;
    detail::Statement rs = detail::Prepare(detail::Handle(), QStringLiteral("SELECT ID, LBL=? FROM Fmt WHERE Fmt=? ORDER BY ID"));
    rs.Bind({kWholeFormatLabel, name});
    while (rs.Step()) {
        const qint64 id = sqlite3_column_int64(rs.Raw(), 0);
        if (sqlite3_column_int(rs.Raw(), 1) != 0) {
            if (records.whole)
                records.extraWholes.push_back(id);
            else
                records.whole = id;
            continue;
        }
        records.boxes.push_back(id);
        records.byText.insert(QString::number(id), id);
    }
    return records;
}

// ---- Step 2: removal of the records no row names ----------------------------

void RemoveUnnamedRecords(const StoredRecords& records, const std::vector<BoxRowValues>& rows) {
    QSet<QString> named;
    for (const BoxRowValues& row : rows)
        named.insert(row.id);
    RowStatement remove(QStringLiteral("DELETE FROM Fmt WHERE ID=?"));
    for (qint64 id : records.boxes)
        if (!named.contains(QString::number(id)))
            remove.Whole(id).Run();
    // Only one `WholeFormatRow` is read back; a second one is dead weight.
    for (qint64 id : records.extraWholes)
        remove.Whole(id).Run();
}

// ---- Step 3: the writing pass ----------------------------------------------

// Every column of a row but the links, in the order of the statements below;
// the name only for a new record.
void BindColumns(RowStatement& statement, const std::optional<QString>& name, const BoxRowValues& row) {
    if (name)
        statement.Text(*name);
    statement.Text(row.lbl).Whole(row.dir);
    for (const QString* cell : {&row.x, &row.y, &row.w, &row.h, &row.s, &row.l})
        statement.NumberOrKeep(*cell);
    statement.Whole(row.color).Text(row.fName).NumberOrKeep(row.fSize);
    for (bool style : {row.fBold, row.fItalic, row.fUnderline, row.fStrikethru})
        statement.Whole(style ? 1 : 0);
    statement.NumberOrKeep(row.clas).NumberOrKeep(row.cash).TextOrKeep(row.mem);
}

void BindLinks(RowStatement& statement, const std::array<QString, kLinkFields>& links) {
    for (const QString& link : links)
        statement.NumberOrKeep(link);
}

const QString kInsertRow = QStringLiteral(
    "INSERT INTO Fmt(Fmt, LBL, Dir, X, Y, W, H, S, L, Color, fName, fSize, fBold, fItalic, fUnderline, "
    "fStrikethru, Clas, Cash, Mem, RCtl, RCtl1, SumID, SumID1) "
    "VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");

// Records found by the name keep it (respelt beforehand where needed), so
// an update leaves the name and its index alone.
const QString kUpdateRow = QStringLiteral(
    "UPDATE Fmt SET LBL=?, Dir=?, X=COALESCE(?, X), Y=COALESCE(?, Y), W=COALESCE(?, W), "
    "H=COALESCE(?, H), S=COALESCE(?, S), L=COALESCE(?, L), Color=?, fName=?, fSize=COALESCE(?, fSize), "
    "fBold=?, fItalic=?, fUnderline=?, fStrikethru=?, Clas=COALESCE(?, Clas), Cash=COALESCE(?, Cash), "
    "Mem=COALESCE(?, Mem), RCtl=COALESCE(?, RCtl), RCtl1=COALESCE(?, RCtl1), SumID=COALESCE(?, SumID), "
    "SumID1=COALESCE(?, SumID1) WHERE ID=?");

const QString kUpdateLinks = QStringLiteral(
    "UPDATE Fmt SET RCtl=COALESCE(?, RCtl), RCtl1=COALESCE(?, RCtl1), SumID=COALESCE(?, SumID), "
    "SumID1=COALESCE(?, SumID1) WHERE ID=?");

// The identities of the rows, and those whose boxes get a record only in
// this save.
struct RowIdentities {
    QSet<qint64> all;
    QSet<qint64> pending;
};

RowIdentities IdentitiesOf(const std::vector<BoxRowValues>& rows, const StoredRecords& records) {
    RowIdentities identities;
    for (const BoxRowValues& row : rows) {
        const std::optional<qint64> identity = IdentityOfText(row.id);
        if (!identity)
            continue;
        identities.all.insert(*identity);
        if (!records.byText.contains(row.id))
            identities.pending.insert(*identity);
    }
    return identities;
}

// A row's links, final when every box they name has its ID already;
// nothing while one of them still waits for its record.
std::optional<std::array<QString, kLinkFields>> LinksNow(const BoxRowValues& row,
                                                         const RowIdentities& identities,
                                                         const IdentityMap& newIds) {
    std::array<QString, kLinkFields> links;
    for (int i = 0; i < kLinkFields; ++i) {
        const std::optional<LinkTarget> target = ResolveLink(row.links[i], identities.all);
        if (!target) {
            links[i] = row.links[i];
            continue;
        }
        if (identities.pending.contains(target->identity))
            return std::nullopt;
        links[i] = RenumberLink(row.links[i], *target, newIds);
    }
    return links;
}

}  // namespace

SaveFmtResult WriteFormatRows(const QString& name, const std::vector<BoxRowValues>& rows,
                              const WholeFormatValues& whole, const SaveStepped& stepped) {
    const auto step = [&stepped] {
        if (stepped)
            stepped();
    };
    const StoredRecords records = ReadRecords(name);
    RemoveUnnamedRecords(records, rows);
    step();
    // Every record of the format takes the name as spelt now.
    ExecuteSQL(QStringLiteral("UPDATE Fmt SET Fmt=?1 WHERE Fmt=?1 AND Fmt<>?1 COLLATE BINARY"), {name});
    RowIdentities identities = IdentitiesOf(rows, records);
    RowStatement insert(kInsertRow);
    RowStatement update(kUpdateRow);
    SaveFmtResult result;
    QHash<qint64, int> linksPending;  // record -> the row whose links wait for the end
    result.rows.resize(rows.size());
    std::vector<bool> waited(rows.size(), false);
    for (size_t i = 0; i < rows.size(); ++i) {
        const BoxRowValues& row = rows[i];
        const std::optional<std::array<QString, kLinkFields>> links = LinksNow(row, identities, result.newIds);
        // Rows naming one stored record both write into it, the later
        // winning; a row naming none is a box of its own and gets its own
        // record, even when another row carries the same temporary number.
        std::optional<qint64> record;
        if (records.byText.contains(row.id))
            record = records.byText.value(row.id);
        RowStatement& statement = record ? update : insert;
        BindColumns(statement, record ? std::nullopt : std::optional<QString>(name), row);
        BindLinks(statement, links ? *links : std::array<QString, kLinkFields>{});
        if (record)
            statement.Whole(*record);
        statement.Run();
        if (!record)
            record = insert.LastInsertId();
        // Links to a number two new boxes share follow the first of them.
        if (const std::optional<qint64> identity = IdentityOfText(row.id);
            identity && !result.newIds.contains(*identity)) {
            result.newIds.insert(*identity, *record);
            identities.pending.remove(*identity);
        }
        // The later of two rows of one record wins, its links too.
        if (links) {
            linksPending.remove(*record);
            result.rows[i].links = *links;
        } else {
            linksPending.insert(*record, int(i));
            waited[i] = true;
        }
        result.rows[i].id = *record;
        step();
    }

    // Every box has its ID now: the links that waited point at them.
    for (size_t i = 0; i < rows.size(); ++i)
        if (waited[i])
            for (int f = 0; f < kLinkFields; ++f)
                result.rows[i].links[f] = RenumberLink(rows[i].links[f], identities.all, result.newIds);
    RowStatement updateLinks(kUpdateLinks);
    for (auto it = linksPending.constBegin(); it != linksPending.constEnd(); ++it) {
        BindLinks(updateLinks, result.rows[size_t(it.value())].links);
        updateLinks.Whole(it.key()).Run();
    }

    if (!WriteWholeFormatRow(name, whole.page, whole.screenWidthTwips, whole.formatOptions))
        throw DbError(QStringLiteral("the WholeFormatRow of %1 was not written").arg(name));
    return result;
}

std::optional<SaveFmtResult> SaveFormatRows(const QString& name, const std::vector<BoxRowValues>& rows,
                                            const WholeFormatValues& whole, const SaveStepped& stepped) {
    SaveFmtResult result;
    if (!RunInTransaction([&] { result = WriteFormatRows(name, rows, whole, stepped); }))
        return std::nullopt;
    return result;
}

}  // namespace store
