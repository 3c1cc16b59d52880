#include "store/grid_lookups.h"

#include "platform/program/warn.h"
#include "store/db_error.h"
#include "store/db_operate.h"

#include <QSet>

namespace store {
namespace {

// Up to this many distinct keys are asked for by name (bound values in an
// IN list); beyond it the table is read whole, which is then cheaper than
// a long list and stays clear of the engine's limit on bound values.
constexpr int kMaxListedKeys = 500;

// The ID of a row as the engine compares it with a bound 32-bit integer:
// integers and whole reals by value, a text only in its plain decimal form.
std::optional<qint32> RowId(const QVariant& value) {
    bool ok = false;
    switch (value.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int: {
        const qlonglong v = value.toLongLong();
        if (v >= INT32_MIN && v <= INT32_MAX)
            return qint32(v);
        return std::nullopt;
    }
    case QMetaType::Double: {
        const double v = value.toDouble();
        if (v >= INT32_MIN && v <= INT32_MAX && qint32(v) == v)
            return qint32(v);
        return std::nullopt;
    }
    case QMetaType::QString: {
        const QString text = value.toString();
        const qint32 v = text.toInt(&ok);
        if (ok && QString::number(v) == text)
            return v;
        return std::nullopt;
    }
    default:
        return std::nullopt;
    }
}

}  // namespace

std::optional<LookupField> ParseLookupField(const QString& fieldName) {
    const QStringList parts = fieldName.split(u':');
    if (parts.size() < 3)
        return std::nullopt;
    return LookupField{parts[0], parts[1], parts[2]};
}

void GridLookups::Want(const QString& table, qint32 id, const QString& shownField) {
    Table& t = tables_[table];
    t.ids << id;
    if (!t.fields.contains(shownField))
        t.fields << shownField;
}

void GridLookups::Resolve() {
    for (auto it = tables_.begin(); it != tables_.end(); ++it) {
        try {
            ResolveTable(it.key(), it.value());
        } catch (const std::exception& e) {
            platform::Warn(QStringLiteral("look-up in %1: %2").arg(it.key(), QString::fromUtf8(e.what())));
        }
    }
}

void GridLookups::ResolveTable(const QString& name, Table& table) {
    const QList<qint32> ids = QSet<qint32>(table.ids.cbegin(), table.ids.cend()).values();
    QString sql = QStringLiteral("SELECT * FROM ") + QuoteIdent(name);
    QVariantList params;
    if (ids.size() <= kMaxListedKeys) {
        QStringList marks;
        for (const qint32 id : ids) {
            marks << QStringLiteral("?");
            params << id;
        }
        sql += QStringLiteral(" WHERE ID IN (") + marks.join(u',') + u')';
    }
    Recordset rs = OpenRs(sql, params);
    const int idIndex = rs.FieldIndex(QStringLiteral("ID"));
    if (idIndex < 0)
        throw DbError(QStringLiteral("no field ID"));
    QVector<int> fieldIndex;
    for (const QString& field : table.fields)
        fieldIndex << rs.FieldIndex(field);
    for (; !rs.Eof(); rs.MoveNext()) {
        const auto id = RowId(rs.Field(idIndex));
        // The first record with that ID counts, as a look-up by ID finds it.
        if (!id || table.found.contains(*id))
            continue;
        QVector<QVariant> values;
        for (const int index : fieldIndex)
            values << (index >= 0 ? rs.Field(index) : QVariant());
        table.found.insert(*id, values);
    }
    CloseRs(rs);
}

QVariant GridLookups::Value(const QString& table, qint32 id, const QString& shownField) const {
    const auto t = tables_.constFind(table);
    if (t == tables_.constEnd())
        return QVariant();
    const auto row = t->found.constFind(id);
    const qsizetype field = t->fields.indexOf(shownField);
    if (row == t->found.constEnd() || field < 0)
        return QVariant();
    return row->value(field);
}

}  // namespace store
