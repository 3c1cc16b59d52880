/*
 * Keeps one process-wide reader in a function-local static, built on first use, and calls it
 * afresh for each name asked.
 */
#include "automation/open_format_source.h"

#include <utility>

namespace automation {
namespace {

OpenFormatSource& Source() {
    static OpenFormatSource source;
    return source;
}

}  // namespace

void SetOpenFormatSource(OpenFormatSource source) { Source() = std::move(source); }

QString OpenFormatName() {
    const OpenFormatSource& source = Source();
    return source ? source() : QString();
}

}  // namespace automation
