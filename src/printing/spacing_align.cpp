#include "printing/spacing_align.h"

#include "platform/runtime/vb_runtime.h"

#include <cmath>

namespace printing {

qint16 GetTextAlignment(double spacingAlign) {
    return platform::CInt(platform::Int(std::abs(spacingAlign) / 1000.0));
}

double GetLineSpacing(double spacingAlign) {
    double a = std::abs(spacingAlign);
    // Alignments above 2 never occur; the bound keeps a wild value (1e300)
    // from looping for ever.
    for (int i = 0; i < 20 && a >= 1000.0; ++i) a -= 1000.0;
    return spacingAlign > 0 ? a : -a;
}

}  // namespace printing
