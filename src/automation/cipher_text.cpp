#include "automation/cipher_text.h"

#include "platform/runtime/clock.h"

#include <QRandomGenerator>

#include <algorithm>

namespace automation {
namespace {

// SplitMix64's output function: spreads every bit of its input over the
// whole word, so that neighbouring seeds (one second apart) give unrelated
// states.
quint64 Mix(quint64 z) {
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

// The program's own generator, SplitMix64. A seed is mixed into the
// running state rather than replacing it: the cipher zone is seeded with
// the time to the second, and two bills filled in the same second must
// still differ.
class OwnGenerator {
public:
    void Reseed(int seed) { state_ = Mix(state_ ^ Mix(quint64(quint32(seed)))); }

    // 53 random bits as a double in [0, 1).
    double Draw() {
        state_ += 0x9E3779B97F4A7C15ULL;
        return double(Mix(state_) >> 11) * 0x1.0p-53;
    }

private:
    // Starts from the system's entropy, so that program runs differ too.
    quint64 state_ = QRandomGenerator::system()->generate64();
};

CipherRandomSource OwnSource() {
    static OwnGenerator generator;
    return {[](int seed) { generator.Reseed(seed); }, [] { return generator.Draw(); }};
}

CipherRandomSource& Source() {
    static CipherRandomSource source = OwnSource();
    return source;
}

// Step 3.1: one segment; position floor(n * r) of the charset, counted
// from 0. The charset is taken by characters, so that a character beyond
// the basic plane is never cut in half.
QString Segment(const QList<uint>& charset, int length, const std::function<double()>& draw) {
    QString segment;
    const qsizetype n = charset.size();
    for (int j = 0; j < length; ++j) {
        const double r = draw();
        if (n == 0)
            continue;
        const qsizetype pos = std::clamp<qsizetype>(qsizetype(double(n) * std::max(r, 0.0)), 0, n - 1);
        const char32_t ch = charset[pos];
        segment.append(QString::fromUcs4(&ch, 1));
    }
    return segment;
}

}  // namespace

int CipherSeed(const QDateTime& moment) {
    const QDate date = moment.date();
    const QTime time = moment.time();
    return date.year() + date.month() + date.day() + time.hour() + time.minute() + time.second();
}

void SetCipherRandomSource(CipherRandomSource source) {
    Source() = (source.reseed && source.draw) ? std::move(source) : OwnSource();
}

QString MakeCipherText(const CipherSettings& settings) {
    // A copy: the source may be replaced while this text is made.
    const CipherRandomSource source = Source();
    source.reseed(CipherSeed(platform::Now()));
    const QList<uint> charset = settings.charset.toUcs4();
    QString text;
    text.reserve(qsizetype(std::min(CipherTextLength(settings), kMaxCipherTextLength)));
    for (int s = 1; s <= settings.segmentCount && text.size() < kMaxCipherTextLength; ++s) {
        text += Segment(charset, settings.charsPerSegment, source.draw);
        if (s < settings.segmentCount)
            text += settings.separator;
    }
    text.truncate(kMaxCipherTextLength);
    return text;
}

QString MakeCipherText() { return MakeCipherText(CipherZoneSettings); }

qint64 CipherTextLength(const CipherSettings& settings) {
    const qint64 segments = std::max<qint64>(settings.segmentCount, 0);
    if (segments == 0)
        return 0;
    const qint64 perSegment = std::max<qint64>(settings.charsPerSegment, 0);
    return segments * perSegment + (segments - 1) * settings.separator.size();
}

}  // namespace automation
