#include "symbols/qr_text.h"

#include "symbols/qr_code.h"

namespace symbols {

const QString kQrTooLongMessage = QStringLiteral("二维码内容过长，最多2953字节！");

namespace {

std::span<const std::uint8_t> Bytes(const QByteArray& bytes) {
    return {reinterpret_cast<const std::uint8_t*>(bytes.constData()),
            std::size_t(bytes.size())};
}

}  // namespace

QByteArray QrTextBytes(const QString& text) { return text.toUtf8(); }

QrEncodeResult EncodeQRText(QRCode& encoder, const QString& text, int version,
                            int level, int mask) {
    return encoder.Encode(Bytes(QrTextBytes(text)), version, level, mask);
}

SymbolError ValidateQRText(const QString& text) {
    if (text.isEmpty())
        return std::nullopt;
    // 2953 bytes is the byte-mode capacity of version 40 at level L; digits
    // and upper-case texts pack tighter, so the encoder itself decides.
    if (!QRCode().ChooseVersion(Bytes(QrTextBytes(text)), kQrLevelL - 1))
        return kQrTooLongMessage;
    return std::nullopt;
}

}  // namespace symbols
