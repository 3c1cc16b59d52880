#pragma once
#include <QString>

namespace platform {

// `EnsureAppSubfolder`: makes the folder name (trimmed) in the program
// folder unless a folder or a file of that name is already there. False
// for an empty name or when the folder cannot be made.
bool EnsureAppSubfolder(const QString& name);

}  // namespace platform
