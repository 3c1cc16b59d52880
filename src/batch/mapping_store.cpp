/*
 * Keeps column mappings in the database and the four dialog entries in the registry store. The two
 * halves share no state; the settings functions meet in SettingKey, which must give the same key
 * for saving and loading.
 */
#include "batch/mapping_store.h"

#include "store/db_operate.h"
#include "store/registry_store.h"

#include <QDebug>

namespace batch {
namespace {

const QString kApplication = QStringLiteral("MXV");
const QString kSection = QStringLiteral("DovirevEdove");

QString SettingKey(std::size_t k) { return QStringLiteral("T(%1)").arg(k); }

}  // namespace

std::vector<StoredMapping> LoadMappings(const QString& format) {
    std::vector<StoredMapping> mappings;
    try {
        store::Recordset rs = store::OpenRs(QStringLiteral("SELECT ID, Map FROM 映射 WHERE Fmt=? ORDER BY ID"), {format});
        // The ID goes through text and double to an integer, so a null or non-numeric ID becomes
        // 0.
        for (; !rs.Eof(); rs.MoveNext())
            mappings.push_back({qint64(rs.Field(0).toString().toDouble()), rs.Field(1).toString()});
    } catch (const std::exception& error) {
        qWarning() << "映射:" << error.what();
    }
    return mappings;
}

bool SaveMappings(const QString& format, const std::vector<StoredMapping>& mappings) {
    return store::RunInTransaction([&] {
        // Deleting first also drops boxes absent from the new list; an empty list clears the
        // format.
        store::ExecuteSQL(QStringLiteral("DELETE FROM 映射 WHERE Fmt=?"), {format});
        for (const StoredMapping& mapping : mappings)
            store::ExecuteSQL(QStringLiteral("INSERT INTO 映射 (ID, Fmt, Map) VALUES (?, ?, ?)"),
                              {mapping.id, format, mapping.map});
    });
}

ImportSettings DefaultImportSettings() {
    return {QStringLiteral("2"), QStringLiteral("100"), QStringLiteral("1"), QString()};
}

ImportSettings LoadImportSettings() {
    ImportSettings settings = DefaultImportSettings();
    for (std::size_t k = 0; k < settings.size(); ++k) {
        const QString stored = store::GetRegValue(kApplication, kSection, SettingKey(k), QString());
        // An entry saved blank therefore comes back as its default: a cleared interval loads as
        // "1", while a cleared flag column stays empty.
        if (!stored.isEmpty())
            settings[k] = stored;
    }
    return settings;
}

void SaveImportSettings(const ImportSettings& settings) {
    for (std::size_t k = 0; k < settings.size(); ++k)
        store::SetRegValue(kApplication, kSection, SettingKey(k), settings[k].trimmed());
}

}  // namespace batch
