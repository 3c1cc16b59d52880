/*
 * Forwards each question to one replaceable function, kept in a static built at first use.
 */
#include "store/ask_sel_format.h"

#include "store/program_globals.h"

namespace store {
namespace {

SelFormatAsker& Asker() {
    static SelFormatAsker asker;
    return asker;
}

}  // namespace

void SetSelFormatAsker(SelFormatAsker asker) { Asker() = std::move(asker); }

QString AskSelFormat(const QString& selContent, bool allowEdit, const QString& initialText, QObject* owner) {
    if (!Asker()) {
        // The shared result is emptied too, so an earlier answer cannot linger.
        SelResult.clear();
        return SelResult;
    }
    return Asker()(selContent, allowEdit, initialText, owner);
}

}  // namespace store
