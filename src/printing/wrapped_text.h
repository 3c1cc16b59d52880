#pragma once
// Wrapped text: the general layout of a box's text on paper. The text is
// split at CR LF, wrapped into the box width by units (`NextWord`), spaced
// by character and line spacing and aligned left, right or centred. Every
// position, width and spacing is in the surface's current scale, which the
// page printer has set to twips; the font, colour and scale are the ones
// the surface holds.
//
// The box height plays no part: the lines go on downwards as far as the
// text needs.
#include "platform/printing/drawing_surface.h"

#include <QString>
#include <QStringList>

namespace printing {

// The width a line takes when it is wrapped: TextWidth(line) + S × (n − 1)
// for n characters.
double SpacedLineWidth(const platform::DrawingSurface& surface, const QString& line,
                       double charSpacing);

// The lines `PrintWrappedText` prints, in order. A line is never wider than
// width unless its first unit alone is; an empty part of the text gives an
// empty line. An empty text gives no line.
QStringList WrapTextLines(const platform::DrawingSurface& surface, const QString& text,
                          double width, double charSpacing);

// The left edge of one line, rounded to a whole unit (halves to even).
// Right and centre alignment keep S × n + 1 free for n characters, one
// spacing and one unit more than the line takes; a layout the printed
// bills have always had, so it stays.
qint32 AlignedLineLeft(const platform::DrawingSurface& surface, const QString& line, double x,
                       double width, double charSpacing, qint16 alignment);

// The top of the line after the one at top: the height of "钟" (a full
// width character in the current font) + lineSpacing + 1 further down,
// rounded to a whole unit; the same after an empty line.
qint32 NextLineTop(const platform::DrawingSurface& surface, double top, double lineSpacing);

// `PrintWrappedText`(text, x, y, width, S, lineSpacing, alignment): the
// first line's top at y. False when the surface refused a drawing.
bool PrintWrappedText(platform::DrawingSurface& surface, const QString& text, double x, double y,
                      double width, double charSpacing, double lineSpacing, qint16 alignment);

// `PrintSpacedLine`(line, x, y, S): each character S after the end of the
// one before, the line drawn in one go (see PrintCharactersAt).
bool PrintSpacedLine(platform::DrawingSurface& surface, const QString& line, double x, double y,
                     double charSpacing);

}  // namespace printing
