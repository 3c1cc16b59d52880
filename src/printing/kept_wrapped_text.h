#pragma once
// Wrapped texts kept by what they were laid out from. A batch prints the
// same dates, names and remarks bill after bill, often in several boxes
// of one bill, and wrapping a text measures every candidate line anew:
// the lines of a text and the widths `PrintWrappedText` places them by are
// worked out once for each text, font, resolution, scale, box width and
// spacing, which is all they depend on. A changed text or box is never
// served the old lines. Used from the interface thread only.
#include "platform/printing/drawing_surface.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace printing {

// One line as `PrintWrappedText` places it, in the surface's scale.
struct WrappedLine {
    QString text;
    QStringList characters;        // SplitCharacters(text)
    std::vector<double> advances;  // TextWidth of each character
    double width = 0.0;            // TextWidth(text)
    qsizetype count = 0;           // CharacterCount(text)
};

struct WrappedLayout {
    std::vector<WrappedLine> lines;  // WrapTextLines
    double lineHeight = 0.0;         // the height NextLineTop steps by, before spacing
};

// The layout of text wrapped into width with charSpacing, in the
// surface's current font and scale.
std::shared_ptr<const WrappedLayout> KeptWrappedLayout(const platform::DrawingSurface& surface,
                                                       const QString& text, double width,
                                                       double charSpacing);

// How many layouts were worked out rather than taken from what is kept,
// since the program started.
long long WrappedLayoutsMade();

}  // namespace printing
