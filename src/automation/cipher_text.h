#pragma once
// `MakeCipherText`: the filler of an invoice cipher zone (密码区): segments
// of characters drawn at random from the charset of `CipherZoneSettings`,
// separated (not followed) by its separator. The text only has to look
// like a code; it encodes nothing and nothing reads it back.
#include "automation/cipher_settings.h"

#include <QDateTime>
#include <QString>

#include <functional>

namespace automation {

// The seed of a text: year + month + day + hour + minute + second of the
// moment, a plain sum (6 May 2024 09:30:15 gives 2089).
int CipherSeed(const QDateTime& moment);

// The random source the texts are drawn from: told the seed at the start
// of every text, then asked for one draw in [0, 1) per character.
struct CipherRandomSource {
    std::function<void(int seed)> reseed;
    std::function<double()> draw;
};

// Replaces the source; a default-made one (either function empty) gives
// the program's own generator back. Tests inject draws they can predict.
void SetCipherRandomSource(CipherRandomSource source);

// A new text for settings, seeded with the time sum of platform::Now().
// The program's own generator mixes each seed into its running state
// instead of restarting from it, so two texts made within the same second
// differ. Draws at or beyond the ends of [0, 1) from an injected source
// take the charset's first or last character. At most
// kMaxCipherTextLength characters (below).
QString MakeCipherText(const CipherSettings& settings);

// The same for `CipherZoneSettings`.
QString MakeCipherText();

// The most characters one cipher-zone text may have, separators included.
// The number fields hold 4 digits each, so one field alone may reach 9999;
// their product could reach 9999 x 9999, a hundred million characters that
// no box shows and no bill prints. A real cipher zone has a few hundred at
// most (4 segments of 21 to 28), so 9999 is never in the way. The dialog
// refuses more; settings stored by other means may still ask for more
// (32767 x 32767 reads back from a format), and their text is cut here.
inline constexpr qint64 kMaxCipherTextLength = 9999;

// How many characters a text for settings holds: the segments' characters
// and the separators between them (counts of 0 or less give none).
qint64 CipherTextLength(const CipherSettings& settings);

}  // namespace automation
