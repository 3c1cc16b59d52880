// Relation rings, single-choice groups and chains of related items built
// by the box menu over the selected boxes, and the links that deleting
// boxes leaves behind. The links go into `BoxParamGrid` only; they reach
// `Fmt` when the format is saved.
#include "mainwin/designer/box_menu_commands.h"

#include "boxes/box_index.h"
#include "boxes/box_kind.h"
#include "boxes/box_param_columns.h"
#include "boxes/box_param_grid.h"
#include "boxes/get_ctl_clas.h"
#include "designer/box_rings.h"
#include "designer/selected_look.h"
#include "mainwin/mf.h"

#include <algorithm>

namespace mainwin {
namespace {

designer::RingMember MemberOf(const boxes::BoxParamGrid& grid, const QObject* box) {
    return {boxes::BoxParamGrid::RowOfBox(box), grid.GetCtlID(box)};
}

// The selected boxes of the kind, in index order.
std::vector<designer::RingMember> SelectedMembers(const MF& mf, int kind) {
    std::vector<designer::RingMember> members;
    for (int index = boxes::FirstCtlIndex(kind); index <= mf.Boxes.LastCtlIndex(kind); ++index)
        if (const QWidget* box = mf.Boxes.GetCtlByIndex(index); box && designer::IsCtlSelected(box))
            members.push_back(MemberOf(mf.BoxParamGrid, box));
    return members;
}

void Write(boxes::BoxParamGrid& grid, const std::vector<designer::LinkWrite>& writes) {
    for (const designer::LinkWrite& write : writes)
        grid.SetTextMatrix(write.row, write.col, write.text);
}

}  // namespace

void BuildRing(MF& mf, QObject* start) {
    const qint16 kind = boxes::GetCtlClas(start);
    if (kind != boxes::kTextBox && kind != boxes::kCheckBox)
        return;
    const designer::RingMember first = MemberOf(mf.BoxParamGrid, start);
    Write(mf.BoxParamGrid, designer::RingLinks(first, SelectedMembers(mf, kind)));
}

void BuildChain(MF& mf, QObject* start) {
    if (boxes::GetCtlClas(start) != boxes::kTextBox)
        return;
    const designer::RingMember first = MemberOf(mf.BoxParamGrid, start);
    Write(mf.BoxParamGrid, designer::ChainLinks(first, SelectedMembers(mf, boxes::kTextBox)));
}

void UnlinkDeletedRows(boxes::BoxParamGrid& grid, const std::vector<int>& rows) {
    std::vector<designer::LinkRow> linkRows;
    for (int row = grid.FixedRows(); row < grid.Rows(); ++row) {
        designer::LinkRow link;
        link.row = row;
        link.id = grid.TextMatrix(row, boxes::kColID);
        link.links = {grid.TextMatrix(row, boxes::kColRCtl), grid.TextMatrix(row, boxes::kColSumID),
                      grid.TextMatrix(row, boxes::kColSumID1), grid.TextMatrix(row, boxes::kColRCtl1)};
        link.deleted = std::find(rows.begin(), rows.end(), row) != rows.end();
        linkRows.push_back(link);
    }
    Write(grid, designer::LinksAfterDeletion(linkRows));
    grid.RetireTempIDs(rows);
}

}  // namespace mainwin
