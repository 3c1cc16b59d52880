/*
 * Holds one program-wide set of callbacks, empty until installed; installing replaces the whole
 * set, so members left unset become empty.
 */
#include "exchange/main_window_hooks.h"

namespace exchange {
namespace {
MainWindowHooks& Stored() {
    static MainWindowHooks hooks;
    return hooks;
}
}  // namespace

void SetMainWindowHooks(MainWindowHooks hooks) { Stored() = std::move(hooks); }

const MainWindowHooks& Hooks() { return Stored(); }

void OpenFormatByName(const QString& name) {
    if (Stored().openFormat)
        Stored().openFormat(name);
}

}  // namespace exchange
