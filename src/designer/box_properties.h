#pragma once
// The property contract of the box controls (text box, check box, picture
// box, line, label). The designer's tools reach a box only through Qt
// properties named as the controls' own properties are named, so they work
// on any widget (or plain QObject, for lines) that exposes them:
//
//   BoxKind        int      0 text box, 1 check box, 2 picture box, 3 line,
//                           4 label. Only box controls carry it: a box's
//                           `NameLabel` and every other widget have none.
//   FontName       QString  empty or absent: the box has no font of its own
//   FontSize       double   points
//   FontBold, FontItalic, FontUnderline, FontStrikethru   bool
//   ForeColor      int      &HBBGGRR
//   BackColor      int      &HBBGGRR (text box; &HD0D0D0 is the selected look)
//   Appearance     int      check box: 0 flat (selected look), 1 3-D
//   BorderStyle    int      picture box, label: 1 framed (selected look), 0 none
//   BorderColor    int      line: its own colour, whether selected or not
//   Selected       bool     line: the selected look (drawn grey)
//
// A box class declares these as Q_PROPERTYs (READ and WRITE); dynamic
// properties set with setProperty serve as well.
#include <QVariant>

#include <optional>

class QObject;

namespace designer {

namespace prop {
inline constexpr char kBoxKind[] = "BoxKind";
inline constexpr char kFontName[] = "FontName";
inline constexpr char kFontSize[] = "FontSize";
inline constexpr char kFontBold[] = "FontBold";
inline constexpr char kFontItalic[] = "FontItalic";
inline constexpr char kFontUnderline[] = "FontUnderline";
inline constexpr char kFontStrikethru[] = "FontStrikethru";
inline constexpr char kForeColor[] = "ForeColor";
inline constexpr char kBackColor[] = "BackColor";
inline constexpr char kAppearance[] = "Appearance";
inline constexpr char kBorderStyle[] = "BorderStyle";
inline constexpr char kBorderColor[] = "BorderColor";
}  // namespace prop

// The property's value, or an invalid QVariant when the object is null or
// has no such property (declared or dynamic).
QVariant ReadBoxProperty(const QObject* box, const char* name);

// Whether name can be written on box: a writable declared property or an
// existing dynamic one.
bool CanWriteBoxProperty(const QObject* box, const char* name);

// Writes value; false when the property is missing or refuses the value.
bool WriteBoxProperty(QObject* box, const char* name, const QVariant& value);

// The `BoxKind` of a box control, or nullopt for anything that is not one.
std::optional<int> BoxKindOf(const QObject* box);

}  // namespace designer
