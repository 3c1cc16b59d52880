#pragma once
#include <QString>

namespace testsupport {

// Points XDG_DATA_HOME, XDG_CONFIG_HOME, XDG_CACHE_HOME, XDG_RUNTIME_DIR and
// TMPDIR at new folders under one fresh temporary root, so the program
// folder (and DATA.mdb in it) and the settings files start empty.
// Returns the root; it is removed when the process ends.
QString MakeFreshDirs();

// The root made by the last MakeFreshDirs().
QString FreshRoot();

// Makes the folder "文档" under the fresh root and names it the user's
// documents folder (in user-dirs.dirs of XDG_CONFIG_HOME, where the
// desktop keeps it); returns its path.
QString MakeDocumentsFolder();

}  // namespace testsupport
