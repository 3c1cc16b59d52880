#pragma once
// The copy step of `AutoCalc`: a box's content carried along its positive
// `RelationLink`s (the "same content" links).
#include <QString>

namespace automation {

struct LinkRun;

// `PropagateCopyLinks`: from the row at position p, first along `RCtl`, then
// along `RCtl1`, each target receiving text converted by its own data type.
// A chain stops back at p, at a target whose text is already that, or after
// `kMaxChainHops`. A target that is no text box receives text as its
// picture content and ends the whole step.
void PropagateCopyLinks(LinkRun& run, int p, const QString& text);

}  // namespace automation
