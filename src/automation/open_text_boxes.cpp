/*
 * Walks, reads and writes the boxes of the open document, which is fetched through
 * document::Open() on each call, so nothing is cached here. A box is known by its index, from
 * which its kind follows, and by its row in the parameter grid, which holds its ID. The walks hand
 * out both, and the look-ups lead from ID to index and back.
 */
#include "automation/open_text_boxes.h"

#include "boxes/box_index.h"
#include "boxes/box_kind.h"
#include "boxes/box_param_columns.h"
#include "boxes/box_param_grid.h"
#include "document/open_format.h"
#include "platform/runtime/vb_runtime.h"

#include <stdexcept>
#include <string>

namespace automation {

void ForEachOpenTextBox(const TextBoxVisit& visit) {
    boxes::BoxParamGrid* grid = document::Open().Rows();
    if (!grid)
        return;
    // The grid is fetched once before the walk, so it must outlive every visit and the handlers a
    // visit sets off.
    ForEachOpenBoxOfKind(boxes::kTextBox, [&](int index, qint32 row) { visit(index, row, *grid); });
}

void ForEachOpenBoxOfKind(int kind, const OpenBoxVisit& visit) {
    const document::BoxContents& contents = document::Open().Boxes();
    const int first = boxes::FirstCtlIndex(kind);
    const int count = contents.Count(kind);
    for (int index = first; index < first + count; ++index) {
        // A box gone under a handler of an earlier box is passed over.
        if (const document::BoxContent* box = contents.Find(index))
            visit(index, box->row);
    }
}

void ForEachOpenValueBox(const OpenBoxVisit& visit) {
    // Relies on the kinds with a name label being numbered without a gap from kTextBox on: the
    // first kind without one ends the loop.
    for (int kind = boxes::kTextBox; boxes::HasNameLabel(kind); ++kind)
        ForEachOpenBoxOfKind(kind, visit);
}

QString OpenBoxText(int index) { return document::Open().Boxes().Content(index); }

void SetOpenBoxText(int index, const QString& text) { document::Open().Boxes().SetContent(index, text); }

bool IsOpenBox(int index) { return document::Open().Boxes().Find(index) != nullptr; }

std::optional<int> OpenBoxOfID(const boxes::BoxParamGrid& grid, qint32 id) {
    const std::optional<int> row = grid.RowOfID(id);
    if (!row)
        return std::nullopt;
    const int kind = grid.KindOfRow(*row);
    // Checked before the kind is used to find the index; a bad kind is an error, unlike an unknown
    // ID, which gives nullopt.
    if (!boxes::IsBoxKind(kind))
        throw std::out_of_range("no box kind " + std::to_string(kind));
    return document::Open().Boxes().IndexOfRow(kind, *row);
}

std::optional<int> OpenBoxOfID(const boxes::BoxParamGrid& grid, qint32 id, int kind) {
    const std::optional<int> index = OpenBoxOfID(grid, id);
    if (!index || boxes::KindOfBoxIndex(*index) != kind)
        return std::nullopt;
    return index;
}

qint32 OpenBoxID(const boxes::BoxParamGrid& grid, int index) {
    const document::BoxContent* box = document::Open().Boxes().Find(index);
    if (!box)
        throw std::invalid_argument("no open box " + std::to_string(index));
    return platform::CLng(grid.TextMatrix(box->row, boxes::kColID));
}

}  // namespace automation
