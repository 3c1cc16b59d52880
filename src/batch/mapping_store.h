#pragma once
// Where an import's choices are kept between imports: each box's
// `ColumnMapping` per format in table `映射` (by the box's `ID`, so a
// mapping follows its box through moves and relabelling), and the four
// settings of the mapping dialog in the user's settings, shared by all
// formats.
#include <QString>

#include <array>
#include <vector>

namespace batch {

// One row of `映射`: the box's `ID` and its mapping exactly as typed.
struct StoredMapping {
    qint64 id = 0;
    QString map;
};

// The format's mappings in `ID` order. A table that cannot be read gives
// none: the dialog then starts from empty mappings.
std::vector<StoredMapping> LoadMappings(const QString& format);

// The format's rows replaced by these, in one transaction: a failure keeps
// the rows there were. False after a failure.
bool SaveMappings(const QString& format, const std::vector<StoredMapping>& mappings);

// The texts of `T`(0) .. `T`(3): first row, last row, row interval, flag
// column.
using ImportSettings = std::array<QString, 4>;

// The design defaults "2", "100", "1", "".
ImportSettings DefaultImportSettings();

// The stored settings over the defaults: an empty stored value leaves the
// default in place.
ImportSettings LoadImportSettings();

// Each text trimmed, under "T(0)" .. "T(3)".
void SaveImportSettings(const ImportSettings& settings);

}  // namespace batch
