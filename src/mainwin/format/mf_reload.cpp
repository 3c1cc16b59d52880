// The main window's way into the canvas rebuild, for the zoom, the page
// size and the commands that delete or replace boxes.
#include "mainwin/mf.h"

#include "boxes/reload_format_ctls.h"

namespace mainwin {

void MF::ReloadFormatCtls(bool showProgress) { boxes::ReloadFormatCtls(Boxes, showProgress); }

}  // namespace mainwin
