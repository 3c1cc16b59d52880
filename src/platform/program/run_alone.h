#pragma once
// A step of a sequence whose steps stand alone (opening a format, the main
// window's load and unload, a window's commands): when it fails, the
// failure is written to standard error and the sequence goes on with its
// next step.
#include "platform/program/warn.h"

#include <exception>
#include <utility>

namespace platform {

template <class Step>
void RunAlone(const char* what, Step&& step) {
    try {
        std::forward<Step>(step)();
    } catch (const std::exception& e) {
        Warn(QStringLiteral("%1 skipped: %2").arg(QLatin1String(what), QString::fromUtf8(e.what())));
    }
}

}  // namespace platform
