#include "printing/wrapped_text.h"

#include "platform/runtime/vb_runtime.h"
#include "printing/kept_wrapped_text.h"
#include "printing/spacing_align.h"
#include "printing/wrap_units.h"

#include <vector>

namespace printing {
namespace {

const QString kLineBreak = QStringLiteral("\r\n");
const QString kLineHeightSample = QStringLiteral("钟");

// Width of the first count characters of chars, spaced.
double SpacedWidth(const platform::DrawingSurface& surface, const QStringList& chars,
                   qsizetype count, double charSpacing) {
    const QString line = chars.mid(0, count).join(QString());
    return surface.TextWidth(line) + charSpacing * double(count - 1);
}

// Step 2 for one part: the first line of what is left, at least one unit
// long. Returns the number of characters it takes; the candidate is
// measured whole every time a unit is added, as the printed bills were.
qsizetype TakeLine(const platform::DrawingSurface& surface, const QStringList& part,
                   qsizetype from, double width, double charSpacing) {
    const QStringList rest = part.mid(from);
    // A part that fits whole: each shorter candidate is narrower (a
    // character widens the line by its advance, and the spacing is not
    // negative), so the loop would take it all, measuring every candidate
    // on the way. A box's text mostly fits on one line. Asked of the part's
    // first line only: a part that wraps would have its rest measured again
    // for every line.
    if (from == 0 && charSpacing >= 0 && SpacedWidth(surface, rest, rest.size(), charSpacing) < width)
        return rest.size();
    qsizetype taken = NextWordLength(rest, 0);
    double w = SpacedWidth(surface, rest, taken, charSpacing);
    while (taken < rest.size() && w < width) {
        const qsizetype candidate = taken + NextWordLength(rest, taken);
        w = SpacedWidth(surface, rest, candidate, charSpacing);
        if (w > width) break;  // the unit starts the next line
        taken = candidate;
    }
    return taken;
}

// AlignedLineLeft of a line measured lineWidth wide, of count characters.
qint32 LeftOfLine(double lineWidth, qsizetype count, double x, double width, double charSpacing,
                  qint16 alignment) {
    const double reserved = lineWidth + charSpacing * double(count) + 1.0;
    if (alignment == kAlignRight) return platform::CLng(x + width - reserved);
    if (alignment == kAlignCentre) return platform::CLng(x + (width - reserved) / 2.0);
    return platform::CLng(x);
}

// NextLineTop for a line height measured lineHeight.
qint32 TopAfterLine(double lineHeight, double top, double lineSpacing) {
    return platform::CLng(lineHeight + top + lineSpacing + 1.0);
}

// Each character charSpacing after the end of the one before, from x.
void SpacedLefts(const std::vector<double>& advances, double x, double charSpacing, std::vector<double>& lefts) {
    lefts.clear();
    lefts.reserve(advances.size());
    for (const double advance : advances) {
        lefts.push_back(x);
        x += advance + charSpacing;
    }
}

}  // namespace

double SpacedLineWidth(const platform::DrawingSurface& surface, const QString& line,
                       double charSpacing) {
    return surface.TextWidth(line) + charSpacing * double(CharacterCount(line) - 1);
}

QStringList WrapTextLines(const platform::DrawingSurface& surface, const QString& text,
                          double width, double charSpacing) {
    QStringList lines;
    if (text.isEmpty()) return lines;
    for (const QString& partText : text.split(kLineBreak)) {
        const QStringList part = SplitCharacters(partText);
        if (part.isEmpty()) {
            lines.append(QString());
            continue;
        }
        for (qsizetype from = 0; from < part.size();) {
            const qsizetype taken = TakeLine(surface, part, from, width, charSpacing);
            lines.append(part.mid(from, taken).join(QString()));
            from += taken;
        }
    }
    return lines;
}

qint32 AlignedLineLeft(const platform::DrawingSurface& surface, const QString& line, double x,
                       double width, double charSpacing, qint16 alignment) {
    return LeftOfLine(surface.TextWidth(line), CharacterCount(line), x, width, charSpacing, alignment);
}

qint32 NextLineTop(const platform::DrawingSurface& surface, double top, double lineSpacing) {
    return TopAfterLine(surface.TextHeight(kLineHeightSample), top, lineSpacing);
}

bool PrintWrappedText(platform::DrawingSurface& surface, const QString& text, double x, double y,
                      double width, double charSpacing, double lineSpacing, qint16 alignment) {
    // The same places as AlignedLineLeft, PrintSpacedLine and NextLineTop
    // give, from the widths measured when the text was first laid out.
    const std::shared_ptr<const WrappedLayout> layout = KeptWrappedLayout(surface, text, width, charSpacing);
    bool drawn = true;
    double top = platform::CLng(y);
    std::vector<double> lefts;
    for (const WrappedLine& line : layout->lines) {
        const qint32 left = LeftOfLine(line.width, line.count, x, width, charSpacing, alignment);
        if (!line.characters.isEmpty()) {
            SpacedLefts(line.advances, left, charSpacing, lefts);
            surface.SetCurrentY(top);
            drawn = surface.PrintCharactersAt(line.characters, lefts) && drawn;
        }
        top = TopAfterLine(layout->lineHeight, top, lineSpacing);
    }
    return drawn;
}

bool PrintSpacedLine(platform::DrawingSurface& surface, const QString& line, double x, double y,
                     double charSpacing) {
    const QStringList characters = SplitCharacters(line);
    if (characters.isEmpty()) return true;
    std::vector<double> advances;
    advances.reserve(size_t(characters.size()));
    for (const QString& ch : characters) advances.push_back(surface.TextWidth(ch));
    std::vector<double> lefts;
    SpacedLefts(advances, x, charSpacing, lefts);
    surface.SetCurrentY(y);
    return surface.PrintCharactersAt(characters, lefts);
}

}  // namespace printing
