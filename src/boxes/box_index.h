#pragma once
// `BoxIndex`: the control-array index of a box, kind x 1000 + k with k
// counting the live boxes of that kind from 1. An index alone names a box
// across the five arrays. Element kind x 1000 of each array (and 0 of the
// name labels) is the hidden template, never a box.
#include <QtGlobal>

#include <optional>

namespace boxes {

// `FirstCtlIndex`: kind x 1000 + 1. A kind whose index would not fit 16
// bits throws platform::ConversionError.
qint16 FirstCtlIndex(int kind);

// `LastCtlIndex` for a kind holding count boxes: kind x 1000 + count, one
// below FirstCtlIndex when the kind has none, so a walk over the kind runs
// zero times.
qint16 LastCtlIndex(int kind, int count);

// The template element of a kind's array: kind x 1000.
int TemplateIndex(int kind);

// The kind whose live range (1-999, 1001-1999, ... 4001-4999) holds index;
// nullopt for the templates and every index outside the five ranges.
std::optional<int> KindOfBoxIndex(qint32 index);

}  // namespace boxes
