#pragma once
// The automatic fills that `OpenFmt` runs once the remembered contents are
// back (`FillAutoNumberBoxes`, `AutoFillBoxes`, `FillCipherBoxes`, in this
// order). They are content automation's; tests put failing ones in their
// place to see that an opening still finishes. OpenFmt itself is declared
// with the main window (mf.h).
#include <functional>

namespace mainwin {

struct OpenFmtAutoFills {
    std::function<void()> fillAutoNumberBoxes;
    std::function<void()> autoFillBoxes;
    std::function<void()> fillCipherBoxes;
};

// Replaces the fills; an empty one is content automation's own, so a
// default-made set restores them all.
void SetOpenFmtAutoFills(OpenFmtAutoFills fills);

}  // namespace mainwin
