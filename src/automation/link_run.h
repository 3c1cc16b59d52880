#pragma once
// What one `AutoCalc` run works on: the open format's boxes, the link table read
// at its start and its worklist. The steps (copy, recall, accumulation)
// each take the run.
#include "automation/box_link_table.h"
#include "automation/link_worklist.h"

namespace boxes {
class BoxParamGrid;
}
namespace document {
class BoxContents;
}

namespace automation {

// At most this many worklist entries are processed in a run, and at most
// this many hops are made along one chain in one pass: bounds that end
// every run, whatever loops the links make.
inline constexpr int kMaxWorklistEntries = 151;
inline constexpr int kMaxChainHops = 501;

struct LinkRun {
    // What the open format's boxes hold, and their rows.
    document::BoxContents& boxes;
    const boxes::BoxParamGrid& grid;
    BoxLinkTable table;
    LinkWorklist worklist;
};

}  // namespace automation
