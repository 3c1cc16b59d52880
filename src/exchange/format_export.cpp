#include "exchange/format_export.h"

#include "boxes/back_picture.h"
#include "document/open_format.h"
#include "exchange/exchange_busy.h"
#include "exchange/format_record_ranges.h"
#include "exchange/format_store.h"
#include "exchange/main_window_hooks.h"
#include "exchange/text_file_retry.h"
#include "platform/program/warn.h"
#include "platform/text/text_codec.h"
#include "platform/tell/message_box.h"
#include "store/file_dialog.h"
#include "store/program_globals.h"
#include "store/ask_sel_format.h"

#include <QFile>
#include <QFileInfo>

namespace exchange {
namespace {

// Step 1: the format, picked from the list when none is given.
QString ChosenFormat(const QString& fmtName) {
    if (fmtName.isEmpty())
        return store::AskSelFormat(QStringLiteral("Format"), false, document::Open().Name());
    store::SelResult = fmtName;
    return fmtName;
}

// Step 2: the file, named after the format's picture file to begin with.
// Only its name: the picture lives in the program's hidden data folder,
// where no user looks for an export; the dialog starts in the folder used
// last, or in the documents folder.
QString ChosenPath(const QString& name) {
    QString initial = QFileInfo(boxes::GetBackPicPath(name)).fileName();
    if (initial.endsWith(QLatin1String(".jpg")))
        initial.chop(4);
    QString path = store::FileDialog(kFormatFileFilter, true, initial);
    // Step 3: the extension.
    if (!path.isEmpty() && path.right(4).toLower() != QLatin1String(".kpx"))
        path += QStringLiteral(".kpx");
    return path;
}

QString CompanionPicture(const QString& path) { return path.chopped(4) + QStringLiteral(".jpg"); }

// Why the import would refuse the composed text, named by the box of the
// record it stopped at (the records stand one a line after the marker and
// the name): "输入框“金额”（ID 12）：字段…" or "…：同一种输入框超过999个".
QString ReadBackRefusal(const FormatFileContent& content, const FileFault& fault) {
    constexpr int kFirstRecordLine = 3;
    const int record = fault.line - kFirstRecordLine;
    if (record >= 0 && record < int(content.records.size()))
        return RecordBoxName(content.records[size_t(record)]) + QStringLiteral("：") + fault.reason;
    return fault.reason;
}

// The text of the format, or why it cannot be written: a file whose text
// would read back as something else is never made.
QString FormatText(const QString& name, QString& refusal) {
    const FormatFileContent content = ReadFormatForFile(name);
    refusal = ContentRefusal(content);
    if (!refusal.isEmpty())
        return QString();
    QString text = ComposeFormatFile(content);
    // What is written is what the import reads back: a file it would
    // refuse is never made and never called done.
    if (const ReadResult read = ReadFormatFile(text); !read.content) {
        refusal = ReadBackRefusal(content, read.fault);
        return QString();
    }
    const platform::EncodedText encoded = platform::EncodeCp936(text);
    if (!encoded.ok)
        refusal = QStringLiteral("字符“%1”不能以GBK编码保存").arg(text.mid(encoded.badIndex, text.at(encoded.badIndex).isHighSurrogate() ? 2 : 1));
    return text;
}

QString RefusalMessage(const QString& name, const QString& why) {
    return QStringLiteral("格式：“%1”不能导出：\r\n%2！").arg(name, why);
}

// Step 7: the background picture beside the file. A picture that could not
// be copied is told: the file alone would look like a format without one.
QString CopyPicture(const QString& name, const QString& path) {
    const QString from = boxes::GetBackPicPath(name);
    if (!QFile::exists(from))
        return QString();
    QString error;
    if (boxes::CopyBackPicFile(from, CompanionPicture(path), error) != boxes::BackPicCopy::Failed)
        return QString();
    platform::Warn(QStringLiteral("background picture not exported: ") + error);
    return QStringLiteral("\r\n底图未能复制到：“%1”").arg(CompanionPicture(path));
}

ExportOutcome Tell(const QString& message, const QString& written = QString()) {
    platform::MsgBox(message);
    return {written, message};
}

}  // namespace

ExportOutcome ExportFormatFile(const QString& fmtName) {
    ExchangeBusy busy;
    if (!busy.Acquired())
        return {QString(), kExchangeBusy};
    const QString name = ChosenFormat(fmtName);
    if (name.isEmpty())
        return {};
    QString refusal;
    QString text;
    try {
        text = FormatText(name, refusal);
    } catch (const std::exception& e) {
        refusal = QStringLiteral("读取数据库出错");
        platform::Warn(QStringLiteral("format not read for export: ") + QString::fromUtf8(e.what()));
    }
    if (!refusal.isEmpty())
        return Tell(RefusalMessage(name, refusal));
    const QString path = ChosenPath(name);
    if (path.isEmpty())
        return {};
    if (QFile::exists(path) && !platform::AskYesNo(QStringLiteral("文件：“%1”已经存在，是否覆盖？").arg(path)))
        return {};
    const QString written = WriteTextFileRetry(text, path);
    if (written.isEmpty())
        return Tell(kFileSaveFailed);
    QString message = QStringLiteral("格式：“%1”导出完成！").arg(name);
    if (written != path)
        message += QStringLiteral("\r\n文件“%1”无法写入，已保存为：“%2”").arg(path, written);
    message += CopyPicture(name, path);
    return Tell(message, written);
}

}  // namespace exchange
