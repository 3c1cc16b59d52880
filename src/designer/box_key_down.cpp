/*
 * Turns a key press into one step through BoxKeyStepFor and hands it to the matching target, true
 * meaning a target was called.
 */
#include "designer/box_key_down.h"

#include "designer/move_resize.h"

namespace designer {

bool BoxKeyDown(int keyCode, int shift, int locked, const BoxKeyTargets& targets) {
    const BoxKeyStep step = BoxKeyStepFor(keyCode, shift, locked);
    switch (step.kind) {
    case BoxKeyStep::Kind::Move:
        // Calling an empty std::function would throw, so each case tests its target first.
        if (!targets.moveSelected)
            return false;
        targets.moveSelected(step.dx, step.dy);
        return true;
    case BoxKeyStep::Kind::Resize:
        if (!targets.resizeSelected)
            return false;
        targets.resizeSelected(step.dx, step.dy);
        return true;
    case BoxKeyStep::Kind::Font:
        if (!targets.shiftFontSize)
            return false;
        // A font step carries its amount in points; dx and dy are not used.
        targets.shiftFontSize(step.points);
        return true;
    case BoxKeyStep::Kind::None:
        break;
    }
    return false;
}

}  // namespace designer
