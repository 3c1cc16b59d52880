#include "automation/box_link_table.h"

#include "automation/box_number.h"
#include "boxes/box_kind.h"
#include "boxes/box_param_columns.h"
#include "boxes/box_param_grid.h"
#include "document/open_format.h"
#include "platform/runtime/vb_runtime.h"

#include <exception>

namespace automation {
namespace {

// A `RelationLink` cell: the number at the start of the text, to the
// nearest whole number; an empty or unreadable text is no link.
qint32 LinkCell(const QString& text) { return platform::TryCLng(platform::Val(text)).value_or(0); }

// The row of a text box, or nullopt for any other kind and for a row whose
// kind or ID cannot be read.
std::optional<BoxLinkRow> ReadRow(const boxes::BoxParamGrid& grid, const document::BoxContents& boxes, int row) {
    try {
        if (grid.KindOfRow(row) != boxes::kTextBox)
            return std::nullopt;
        BoxLinkRow link;
        link.id = platform::CLng(grid.TextMatrix(row, boxes::kColID));
        link.rCtl = LinkCell(grid.TextMatrix(row, boxes::kColRCtl));
        link.rCtl1 = LinkCell(grid.TextMatrix(row, boxes::kColRCtl1));
        link.sumId = platform::Val(grid.TextMatrix(row, boxes::kColSumID));
        link.sumId1 = platform::Val(grid.TextMatrix(row, boxes::kColSumID1));
        link.box = boxes.IndexOfRow(boxes::kTextBox, row).value_or(0);
        link.row = row;
        return link;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace

BoxLinkTable BoxLinkTable::Build(const boxes::BoxParamGrid& grid, const document::BoxContents& boxes) {
    BoxLinkTable table;
    table.rows_.reserve(grid.Rows());
    for (int row = grid.FixedRows(); row < grid.Rows(); ++row) {
        std::optional<BoxLinkRow> link = ReadRow(grid, boxes, row);
        if (!link)
            continue;
        if (!table.firstById_.contains(link->id))
            table.firstById_.insert(link->id, table.Count());
        table.rows_.push_back(std::move(*link));
    }
    return table;
}

std::optional<int> BoxLinkTable::RowById(qint32 id) const {
    const auto found = firstById_.constFind(id);
    if (found == firstById_.constEnd())
        return std::nullopt;
    return *found;
}

bool HasBox(const BoxLinkRow& row) {
    const document::BoxContent* box = row.box ? document::Open().Boxes().Find(row.box) : nullptr;
    return box && box->row == row.row;
}

QString BoxNumber(const BoxLinkRow& row) { return HasBox(row) ? GetBoxNumber(row.box) : QString(); }

}  // namespace automation
