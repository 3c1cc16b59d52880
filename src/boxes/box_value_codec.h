#pragma once
// The value of an input box as remembered contents, the print history and
// batch records store it, and the way back into the box:
//
//   text box     its text, lines joined by CR LF
//   check box    "1" ticked, "2" greyed, "" not ticked
//   picture box  its content `LinkItem` (a picture path or a code text)
//   line, label  "" (they hold no value)
//
// Both directions never fail: a control of another kind, no control or a
// conversion that throws leaves things as they are.
#include <QString>

#include <functional>

class QWidget;

namespace boxes {

class TextBox;

// `GetCtlValue`: the stored text of box (null or any other control: "").
QString GetCtlValue(const QWidget* box);

// `SetCtlValue`: puts a stored text back. A text box gets it with every
// `CrlfChr` turned into CR LF and then converted by the box's data type
// (`ConvertBoxText`); a check box is ticked when the text has anything but
// blanks, else unticked (so a greyed box comes back ticked); a picture box
// shows it through `SetPicBoxContent`. Null, a line or a label: nothing.
void SetCtlValue(QWidget* box, const QString& value);

// `ConvertBoxText`(index, text) -> the text the text box of that
// `BoxIndex` shows for text: content automation installs it. While none is
// installed a text goes in as it is.
using ConvertBoxTextFn = std::function<QString(int index, const QString& text)>;
void SetConvertBoxText(ConvertBoxTextFn convert);

}  // namespace boxes
