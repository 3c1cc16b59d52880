#pragma once
// The look-up columns of a table grid ("<table>:<key field>:<shown
// field>"): the keys of all rows are gathered first and each looked-up
// table is then read with one query, however many cells refer to it.
// Internal to the table-grid loader.
#include <QHash>
#include <QString>
#include <QVariant>
#include <QVector>

#include <optional>

namespace store {

struct LookupField {
    QString table;
    QString keyField;
    QString shownField;
};

// The three parts of a look-up field name; nullopt when it has fewer than
// three. Parts after the third are ignored.
std::optional<LookupField> ParseLookupField(const QString& fieldName);

class GridLookups {
public:
    // Asks for shownField of the record of table whose ID is id.
    void Want(const QString& table, qint32 id, const QString& shownField);
    // Runs one query per table asked for. A table or field that cannot be
    // read leaves its values empty (with a warning on standard error).
    void Resolve();
    // The value found, or a null QVariant when there is no such record
    // or field.
    QVariant Value(const QString& table, qint32 id, const QString& shownField) const;

private:
    struct Table {
        QVector<qint32> ids;       // as asked, may repeat
        QStringList fields;        // distinct
        QHash<qint32, QVector<QVariant>> found;  // id -> value per field
    };
    void ResolveTable(const QString& name, Table& table);

    QHash<QString, Table> tables_;
};

}  // namespace store
