#pragma once
// The operations the kill child can loop, by name. Each runs once per
// call on DATA.mdb of the program folder and leaves the store as a user
// would find it afterwards; iteration counts the calls from 0, for
// operations that alternate between two states.
#include <QtGlobal>

namespace killchild {

using KillOp = void (*)(qint64 iteration);

// The operation of that name; nullptr when there is none.
KillOp FindKillOp(const char* name);

}  // namespace killchild

#include "platform/files/program_folder.h"

#include <QFileInfo>
#include <QString>

namespace killchild {

// The PDF folder the "pdfbatch" operation prints into: beside the program
// folder, in the data home the test made.
inline QString KillPdfFolder() {
    return QFileInfo(platform::ProgramFolder()).absolutePath() + QStringLiteral("/VelmoraPdf");
}

}  // namespace killchild
