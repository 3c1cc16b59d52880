#pragma once
#include <QtGlobal>

namespace platform {

// `GetCursorPosTwips`: the mouse position on the screen in twips.
void GetCursorPosTwips(qint32& x, qint32& y);

}  // namespace platform
