#pragma once
// OK of the column-mapping dialog without the dialog: the entries checked,
// the source opened and checked, and only then the batch grid filled. Any
// refusal or failure shows its message and leaves the grid as it was.
#include "batch/batch_fill.h"
#include "batch/import_choice.h"
#include "batch/mapping_store.h"

#include <optional>

namespace platform {
class GridModel;
}

namespace batch {

enum class ImportOutcome {
    kRead,       // the grid holds the records
    kStayOpen,   // an entry was refused; the user corrects it in the dialog
    kFailed,     // the source cannot be read; nothing changed
    kNoSource,   // no usable file was chosen; nothing to do
};

// The most records one import takes.
inline constexpr qint32 kMostRecordsPerImport = 30000;

// The number of an entry box: the number its text begins with (0 for
// none), to the nearest whole number, halves to even; nullopt beyond 32
// bits.
std::optional<qint32> EntryNumber(const QString& text);

// The `BoxIndex` of element k (1 .. N) of the merged mapping list.
int BoxIndexOfMerged(const BoxColumnMaps& maps, int k);

// Reads the chosen source into grid by the entries (`T`(0) .. `T`(3)) and
// the mappings, in this order:
//  1. first and last row (swapped when the last is the smaller): more than
//     30,000 rows apart is refused ("一次性导入数据不得超过3万条记录，请重新设置！");
//  2. an interval below 1 or above 30,000 is refused;
//  3. the source opened and checked: an unreadable file, a missing sheet,
//     an empty file fail with their message;
//  4. the rows lowered to the source's last line; none left is refused;
//  5. a mapping naming no column, or a column no line of the source has,
//     is refused with "输入表格列号超界，请重新输入！" and the box's caption;
//  6. the reader fills the grid.
ImportOutcome StartImport(platform::GridModel& grid, ImportChoice& choice, const ImportSettings& entries,
                          const BoxColumnMaps& maps, const FillContext& context);

}  // namespace batch
