#pragma once
// The columns of a `BoxParamRow`: row 0 of `BoxParamGrid` holds the
// `Fmt` field names, row 1 the captions. Columns 0 (`ID`) and 1 (the
// running number) are the fixed ones. The 23 columns of the format's
// parameters are followed by one hidden column, `Mem`: the working copy of
// a fixed-text box's text (see fixed_text.h), loaded from `Fmt.Mem` with
// the rest of the row.
#include <QStringList>

namespace boxes {

enum BoxParamCol : int {
    kColID = 0,          // the box's `Fmt.ID`, or its negative `TempBoxID`
    kColSerial = 1,      // running number
    kColLBL = 2,         // name label text; a line "线条"; a label its text
    kColDir = 3,         // `LabelSide` as text
    kColX = 4,           // mm; a line: x1
    kColY = 5,           // mm; a line: y1
    kColW = 6,           // mm; a line: x2
    kColH = 7,           // mm; a line: y2
    kColS = 8,           // letter spacing, mm
    kColL = 9,           // `SpacingAlign`
    kColColor = 10,      // the cell's back colour is the text (line) colour
    kColFName = 11,      // font name
    kColFSize = 12,      // font size at zoom 1; a line: its width
    kColFBold = 13,      // "√" or ""
    kColFItalic = 14,
    kColFUnderline = 15,
    kColFStrikethru = 16,
    kColClas = 17,       // `BoxKind`
    kColCash = 18,       // text box: `BoxDataType`; line: border style
    kColRCtl = 19,       // `RelationLink`
    kColSumID = 20,      // `SumLink`
    kColSumID1 = 21,     // second `SumLink`
    kColRCtl1 = 22,      // second `RelationLink`
    kColMem = 23,        // hidden: a `FixedTextBox`'s text, as it shows now
    kBoxParamCols = 24,
};

inline constexpr int kBoxParamFixedRows = 2;
inline constexpr int kBoxParamFixedCols = 2;

// The table the grid mirrors, its Tag.
inline const QString kBoxParamTable = QStringLiteral("Fmt");

// Row 0: the field names; the running-number column has none.
const QStringList& BoxParamFieldNames();
// Row 1: the captions.
const QStringList& BoxParamCaptions();

}  // namespace boxes
