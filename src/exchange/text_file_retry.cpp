/*
 * Writes go from encoding to a whole-file save, and reads go through a bounded read and a decode,
 * with counted loops that pause around the attempts. Failures that time may cure lead to another
 * attempt; an oversized file or text that cannot be converted ends the call without one. All
 * waiting goes through one replaceable hook kept as static state, so a changed pause affects reads
 * and writes alike.
 */
#include "exchange/text_file_retry.h"

#include "platform/files/save_whole_file.h"
#include "platform/runtime/do_events_delay.h"
#include "platform/text/text_codec.h"
#include "platform/tell/message_box.h"

#include <QFile>
#include <QFileInfo>

namespace exchange {
namespace {

RetryPause& PauseHook() {
    static RetryPause pause = nullptr;
    return pause;
}

void Pause(int cycles) {
    if (PauseHook())
        PauseHook()(cycles);
    else
        platform::DoEventsDelay(cycles);
}

// The pauses of the retries: event-pumping cycles, as long as the windows
// need to stay usable while another program lets go of a file.
constexpr int kShortPause = 100;
constexpr int kLongPause = 1000;
constexpr int kWriteAttempts = 31;
constexpr int kReadAttempts = 100;

int WriteBytes(const QByteArray& bytes, const QString& path) {
    switch (platform::SaveWholeFile(path, bytes)) {
    case platform::SaveWholeResult::Saved: return 1;
    case platform::SaveWholeResult::CannotOpen: return -5;
    case platform::SaveWholeResult::WriteFailed: return -6;
    case platform::SaveWholeResult::CommitFailed: break;
    }
    return -7;
}

// How a message names the file: as the caller says, else by its path.
QString FileLabel(const QString& path, const QString& label) {
    return label.isEmpty() ? QStringLiteral("文件：“%1”").arg(path) : label;
}

QString TooBigMessage(const QString& label, qint64 maxBytes) {
    return QStringLiteral("%1\r\n超过%2 MiB，不能读入！").arg(label).arg(maxBytes / (1024 * 1024));
}

QString BadCodePageMessage(const QString& label, int line) {
    return QStringLiteral("%1\r\n第%2行不是GBK编码的文字，不能读入！").arg(label).arg(line);
}

ReadText Refuse(const QString& message, bool show) {
    if (show)
        platform::MsgBox(message);
    ReadText result;
    result.failure = message;
    return result;
}

}  // namespace

void SetRetryPause(RetryPause pause) { PauseHook() = pause; }

QString CannotOpenMessage(const QString& path) { return QStringLiteral("无法打开下载文档：\r\n") + path; }

int WriteTextFile(const QString& text, const QString& path) {
    const platform::EncodedText encoded = platform::EncodeCp936(text);
    int status = encoded.ok ? WriteBytes(encoded.bytes, path) : -3;
    // A failed write waits here, so a failed attempt in WriteTextFileRetry waits twice: here and
    // in its own loop.
    if (status < 0)
        Pause(kShortPause);
    return status;
}

QString WriteTextFileRetry(const QString& text, const QString& path) {
    // A text the code page cannot hold fails every attempt alike.
    if (!platform::EncodeCp936(text).ok)
        return QString();
    QString target = path;
    for (int attempt = 0; attempt < kWriteAttempts; ++attempt) {
        if (WriteTextFile(text, target) > 0)
            return target;
        // Attempts count from 0, so 0 to 10 use "a.txt", 11 to 20 "a.txt1" and 21 to 30 "a.txt11".
        if (attempt == 10 || attempt == 20)
            target += QLatin1Char('1');
        Pause(kShortPause);
    }
    return QString();
}

ReadText ReadTextFile(const QString& path, bool deleteAfter, qint64 maxBytes, bool showFailure, const QString& label) {
    const QString named = FileLabel(path, label);
    for (int attempt = 1; attempt <= kReadAttempts; ++attempt) {
        // The pause comes before the first attempt too, so even a ready file costs one.
        Pause(kShortPause);
        QFile file(path);
        // QFileInfo gives a missing file size 0, so it passes this test and is tried again when
        // open fails.
        if (QFileInfo(path).size() > maxBytes)
            return Refuse(TooBigMessage(named, maxBytes), showFailure);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        // One byte more than allowed tells a file that grew since.
        const QByteArray bytes = file.read(maxBytes + 1);
        file.close();
        if (bytes.size() > maxBytes)
            return Refuse(TooBigMessage(named, maxBytes), showFailure);
        // An empty file is taken for one still being filled: it waits the long pause, then the
        // short one of the next round.
        if (bytes.isEmpty()) {
            Pause(kLongPause);
            continue;
        }
        platform::DecodedText decoded = platform::DecodeGb18030(bytes);
        if (!decoded.ok) {
            ReadText refused = Refuse(BadCodePageMessage(named, int(bytes.left(decoded.badOffset).count('\n')) + 1), showFailure);
            refused.badOffset = decoded.badOffset;
            return refused;
        }
        // Removed only after decoding succeeded, so a refused file stays on disk.
        if (deleteAfter)
            QFile::remove(path);
        ReadText result;
        result.text = std::move(decoded.text);
        result.ok = true;
        return result;
    }
    return Refuse(CannotOpenMessage(label.isEmpty() ? path : label), showFailure);
}

}  // namespace exchange
