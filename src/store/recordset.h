#pragma once
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QVector>

namespace store {

// What a column holds, from its declared type in the schema, so that grids
// can tell numbers, dates and yes/no apart.
enum class FieldKind { Text, Int32, Int16, Double, Number, YesNo, Date, Other };

FieldKind FieldKindOfDeclType(const QString& declType);

// The rows of a query, read when it was opened (keyset-like). Rows of a
// query over a single table can be changed: AddNew/Update/Delete write
// through to the table by row id, and after Update of an added row its
// engine-assigned ID is readable.
class Recordset {
public:
    Recordset() = default;

    bool IsOpen() const { return open_; }
    // Rows read at open plus rows added, less rows deleted.
    int RecordCount() const;
    // EOF in the recordset's sense (EOF itself is a C macro).
    bool Eof() const { return cur_ < 0 || cur_ >= rows_.size(); }
    void MoveFirst();
    void MoveNext();
    int Position() const { return cur_; }

    int FieldCount() const { return names_.size(); }
    QString FieldName(int index) const { return names_.value(index); }
    FieldKind FieldType(int index) const { return kinds_.value(index, FieldKind::Other); }
    // Index of a field by name, letter case ignored as the engine does; -1
    // when there is none.
    int FieldIndex(const QString& name) const;

    // Value of the current row; a missing field or no current row throws
    // DbError. NULL reads as a null QVariant.
    QVariant Field(const QString& name) const;
    QVariant Field(int index) const;
    void SetField(const QString& name, const QVariant& value);
    void SetField(int index, const QVariant& value);

    bool Updatable() const { return !table_.isEmpty(); }
    void AddNew();
    void Update();
    void Delete();
    void Close();

private:
    friend class RecordsetReader;
    struct Row {
        qint64 rowid = 0;
        bool isNew = false;
        bool deleted = false;
        QVector<QVariant> values;
        QVector<bool> changed;
    };

    void RequireCurrent() const;
    void RequireUpdatable() const;
    void InsertRow(Row& row);
    void UpdateRow(Row& row);
    void ReloadRow(Row& row);
    static qint64 ExecuteOrThrow(const QString& sql, const QVariantList& params);

    bool open_ = false;
    QString table_;              // the one table the rows come from, or empty
    QStringList names_;          // field names as the query delivers them
    QStringList originNames_;    // the table's column behind each field
    QVector<FieldKind> kinds_;
    QVector<Row> rows_;
    int cur_ = -1;
};

}  // namespace store
