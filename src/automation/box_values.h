#pragma once
// The value of an open box as remembered contents, the print history and
// batch records store it, and the way back into the box, both through the
// document (document/box_contents.h):
//
//   text box     its text, lines joined by CR LF
//   check box    "1" ticked, "2" greyed, "" not ticked
//   picture box  its content `LinkItem` (a picture path or a code text)
//   line, label  "" (they hold no value)
//
// Both directions never fail: a box of another kind, an index the open
// format has no box of, or a conversion that throws leaves things as they
// are.
#include <QString>

namespace automation {

// `GetCtlValue`: the stored text of the open box of that `BoxIndex` (no
// such box: "").
QString OpenBoxValue(int index);

// `SetCtlValue`: puts a stored text back into the open box of that
// `BoxIndex`, which shows it at once. A text box gets it with every
// `CrlfChr` turned into CR LF and then converted by the box's data type
// (`ConvertBoxText`); a check box is ticked when the text has anything but
// blanks, else unticked (so a greyed box comes back ticked); a picture box
// takes it as its content. No such box, a line or a label: nothing.
void SetOpenBoxValue(int index, const QString& value);

}  // namespace automation
