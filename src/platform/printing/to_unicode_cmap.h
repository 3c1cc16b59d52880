#pragma once
// The ToUnicode CMap of a PDF font: which text each glyph code stands
// for. Qt's PDF engine writes one per embedded font, naming a glyph by the
// lowest code point the font draws with it.
#include "platform/printing/ideograph_twins.h"

#include <QByteArray>

namespace platform {

// The CMap with every CJK sign that twins turns into an ideograph named
// by that ideograph, written again in single-glyph entries after the
// original's code space. Empty when nothing changes, and when the CMap
// holds what Qt does not write (it then stays as it is).
QByteArray ToUnicodeWithTwins(const QByteArray& cmap, const IdeographTwins& twins);

}  // namespace platform
