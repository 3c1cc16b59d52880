#pragma once
// How much a text looks like what this program's users write: Chinese.
// Some bytes decode both as UTF-8 and as GB18030 (元 is D4 AA in GBK, and
// D4 AA is also the UTF-8 of a Cyrillic letter); the decoding that scores
// higher is the one the writer meant.
#include <QStringView>

namespace platform {

// The sum over the text's characters: ASCII counts nothing; the 3,755
// common hanzi of GB2312 count most, Chinese punctuation and full-width
// forms a little; the rarer hanzi, kana, Greek, Cyrillic and box drawing
// of GBK count against, and whatever GBK cannot hold (other scripts,
// control codes, private use) more so. A Latin-1 letter next to an ASCII
// letter ("Müller", "José") counts as part of a word. Linear in the text.
qint64 ChinesePlausibility(QStringView text);

}  // namespace platform
