#pragma once
// A bill of one word, an inch from the page's corner: the least a print
// job must carry to open and end whole.
#include "platform/printing/print_job.h"

#include <QString>

namespace platform_test {

inline bool DrawTextBill(platform::PrintJob& job, const QString& text) {
    platform::DrawingSurface* surface = job.Surface();
    if (!surface) return false;
    surface->SetCurrentX(1440);
    surface->SetCurrentY(1440);
    return surface->Print(text);
}

}  // namespace platform_test
