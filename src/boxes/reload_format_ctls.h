#pragma once
// `ReloadFormatCtls`: the canvas rebuilt from `BoxParamGrid`: one box per
// data row in grid order, each shown as its row says at the current zoom;
// so after any change to the rows or their scale the boxes' Tags are their
// rows again and their `BoxIndex`es run without gaps.
//
// What the user typed lives only in the boxes. A rebuild over the rows the
// canvas shows already (the zoom, a new page size) shows the same boxes
// again for their rows (reuse_box_ctls.h): they keep what they hold, and
// pictures and codes are drawn at their new size. Any other rebuild throws
// every box away and makes it again; over the same rows (rows appended) it
// keeps what they held: the texts, check-box values and picture-box
// contents are taken before the boxes go and given back, by box ID, to the
// new boxes. After rows were deleted or the grid loaded again nothing is
// kept: those callers refill the boxes from the remembered contents.
namespace boxes {

class BoxArrays;

// The progress caption of a rebuild that shows one.
inline constexpr char kReloadProgressCaption[] = "重新加载格式……";

// With showProgress the progress window runs over the rebuild: total the
// grid's Rows, one step after the unloading and one per data row. A row
// whose column 17 is no kind gets no box; the others are built as usual.
void ReloadFormatCtls(BoxArrays& boxes, bool showProgress);

}  // namespace boxes
