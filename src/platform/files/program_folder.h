#pragma once
#include <QString>

namespace platform {

// The program folder: where DATA.mdb, the background pictures and Temp/
// live. It is the user's data folder for this application (it follows
// XDG_DATA_HOME), made on first use, so the program works when its
// executable is installed read-only.
QString ProgramFolder();

// The user's config folder for this application, where the per-user
// settings files live (follows XDG_CONFIG_HOME); made on first use.
QString ConfigFolder();

// The platform's temporary folder (follows TMPDIR).
QString TempFolder();

}  // namespace platform
