/*
 * Writes prefixed UTF-8 lines to standard error, flushing each at once.
 */
#include "platform/program/warn.h"

#include <cstdio>

namespace platform {

void Warn(const QString& text) {
    std::fprintf(stderr, "velmora: %s\n", text.toUtf8().constData());
    std::fflush(stderr);
}

}  // namespace platform
