#include "designer/box_key_down.h"

namespace designer {

void BoxKeyDown(int, int, int) {}

}  // namespace designer
