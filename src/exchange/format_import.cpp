#include "exchange/format_import.h"

#include "boxes/back_picture.h"
#include "exchange/exchange_busy.h"
#include "exchange/format_file.h"
#include "exchange/format_store.h"
#include "exchange/main_window_hooks.h"
#include "exchange/text_file_retry.h"
#include "platform/files/file_error_text.h"
#include "platform/program/warn.h"
#include "platform/tell/input_box.h"
#include "platform/tell/message_box.h"
#include "store/db_operate.h"
#include "store/file_dialog.h"
#include "store/format_name.h"
#include "store/format_tree_text.h"
#include "store/progress.h"

#include <QFile>
#include <QFileInfo>

namespace exchange {
namespace {

// The progress window of the import, closed on every way out.
class ImportProgress {
public:
    ImportProgress() { store::ShowProgress(QStringLiteral("正在导入格式..."), 4, 0); }
    ~ImportProgress() { store::CloseProgress(); }
    ImportProgress(const ImportProgress&) = delete;
    ImportProgress& operator=(const ImportProgress&) = delete;
    void Step() { store::StepProgress(1, QStringLiteral("pages")); }
};

// The file as the user chose it, or the download it holds.
struct Source {
    QString path;
    const DownloadedFormat* origin = nullptr;
    QString Label() const {
        return origin ? DownloadedFormatLabel(*origin) : QStringLiteral("文件：“%1”").arg(path);
    }
};

QString NotOursMessage(const Source& source) {
    if (source.origin)
        return QStringLiteral("无法识别%1：它不是Velmora格式文件，没有导入！").arg(source.Label());
    return QStringLiteral("无法识别此文件，请确认文件：“%1”为Velmora格式文件！").arg(source.path);
}

QString BrokenMessage(const Source& source, const FileFault& fault) {
    return QStringLiteral("格式文件有错！\r\n%1\r\n第%2行：%3").arg(source.Label()).arg(fault.line).arg(fault.reason);
}

// Why the name cannot be taken, told before the prompt; "" when it can.
// A taken name needs no message: the prompt says so.
QString NameRefusal(const QString& name) {
    return name.isEmpty() ? store::kNameCharsRefused : store::NewFormatNameRefusal(name);
}

QString PromptFor(const QString& name, bool refused) {
    if (refused)
        return QStringLiteral("格式名：“%1”不可用，请另取格式名！").arg(name);
    return QStringLiteral("格式：“%1”已存在，请另取格式名！").arg(name);
}

// Step 6: a name that is new here, can be stored and has a picture file
// name; the user is asked until one is given. "" for a cancel.
QString FreeName(QString name) {
    for (;;) {
        const QString refusal = NameRefusal(name);
        if (!refusal.isEmpty())
            platform::MsgBox(refusal);
        else if (!store::FormatHasRows(name))
            return name;
        store::SetProgressVisible(false);
        name = platform::InputBox(PromptFor(name, !refusal.isEmpty()), QStringLiteral("格式名输入"), name).trimmed();
        store::SetProgressVisible(true);
        if (name.isEmpty())
            return QString();
    }
}

// Step 5: the name is the file's (a download's is the name it was offered
// under, its reserved characters turned into digits as its picture's file
// name has them), line 2 only when the file name has none.
QString NameFromSource(const Source& source, const QString& fileLine) {
    const QString file = source.origin ? boxes::GetBackPicPath(source.origin->name) : source.path;
    const QString base = QFileInfo(file).completeBaseName().trimmed();
    return base.isEmpty() ? fileLine.trimmed() : base;
}

// Step 15: the picture beside the file becomes the format's background.
// What the clerk must hear of the picture: "" when it came or there was
// none.
QString TakePicture(const Source& source, const QString& name) {
    if (source.origin && !source.origin->pictureFailure.isEmpty())
        return QStringLiteral("格式“%1”的底图未能从服务器“%2”下载，导入的格式没有底图：\r\n%3")
            .arg(name, source.origin->server, source.origin->pictureFailure);
    const QString& path = source.path;
    if (path.size() < 4)
        return QString();
    const QString companion = path.chopped(4) + QStringLiteral(".jpg");
    if (!QFileInfo(companion).isFile())
        return QString();
    QString error;
    const QString target = boxes::GetBackPicPath(name);
    if (boxes::CopyBackPicFile(companion, target, error) != boxes::BackPicCopy::Failed)
        return QString();
    return QStringLiteral("格式“%1”的底图未能保存到“%2”：%3").arg(name, target, error);
}

// A failed write of the store in the clerk's words: the file and the
// system's reason where the file failed (a full disk above all).
QString StoreFailedMessage(const QString& name, int osError) {
    const QString message = QStringLiteral("格式：“%1”导入失败，数据库写入出错！").arg(name);
    if (osError == 0)
        return message;
    return message + QStringLiteral("\r\n“%1”：%2").arg(store::DatabasePath(), platform::FileErrorText(osError));
}

// Step 16, with what befell the picture before the question; told alone
// when no question is asked.
void TellImported(const QString& name, const QString& pictureNote, bool askToOpen) {
    const QString lead = pictureNote.isEmpty() ? QString() : pictureNote + QStringLiteral("\r\n\r\n");
    if (!askToOpen) {
        if (!pictureNote.isEmpty())
            platform::MsgBox(pictureNote);
        return;
    }
    if (platform::AskYesNo(lead + QStringLiteral("格式“%1”导入成功,立即调用此格式？").arg(name)))
        OpenFormatByName(name);
}

ImportOutcome Refused(const QString& message) {
    platform::MsgBox(message);
    ImportOutcome outcome;
    outcome.message = message;
    return outcome;
}

// Steps 3 to 17 on a chosen file.
ImportOutcome ImportFile(const Source& source, bool askToOpen) {
    const QString& path = source.path;
    ImportProgress progress;
    const ReadText read =
        ReadTextFile(path, false, kMaxFormatFileBytes, true, source.origin ? source.Label() : QString());
    if (!read.ok)
        return {false, QString(), read.failure};
    const ReadResult file = ReadFormatFile(read.text);
    if (!file.content)
        return Refused(file.fault.notOurs ? NotOursMessage(source) : BrokenMessage(source, file.fault));
    const QString name = FreeName(NameFromSource(source, file.content->name));
    if (name.isEmpty())
        return {};
    progress.Step();
    int osError = 0;
    if (!StoreImportedFormat(name, *file.content, &osError))
        return Refused(StoreFailedMessage(name, osError));
    progress.Step();
    if (Hooks().showFormatNode)
        Hooks().showFormatNode(name);
    TellImported(name, TakePicture(source, name), askToOpen);
    return {true, name, QString()};
}

// Steps 3 to 17, a failure of the store told as the import's own.
ImportOutcome ImportGuarded(const Source& source, bool askToOpen) {
    try {
        return ImportFile(source, askToOpen);
    } catch (const std::exception& e) {
        platform::Warn(QStringLiteral("format import stopped: ") + QString::fromUtf8(e.what()));
        return Refused(QStringLiteral("格式导入失败，数据库读取出错！"));
    }
}

}  // namespace

QString DownloadedFormatLabel(const DownloadedFormat& origin) {
    return QStringLiteral("从服务器“%1”下载的格式“%2”").arg(origin.server, origin.name);
}

ImportOutcome ImportDownloadedFormat(const QString& path, const DownloadedFormat& origin) {
    ExchangeBusy busy;
    if (!busy.Acquired())
        return {false, QString(), kExchangeBusy};
    return ImportGuarded({path, &origin}, true);
}

ImportOutcome ImportFormatFile(const QString& path, bool askToOpen) {
    ExchangeBusy busy;
    if (!busy.Acquired())
        return {false, QString(), kExchangeBusy};
    QString chosen = path.trimmed();
    if (chosen.isEmpty()) {
        chosen = store::FileDialog(kFormatFileFilter, false, QString());
        if (chosen.isEmpty() || !QFileInfo(chosen).isFile())
            return {};
    }
    return ImportGuarded({chosen, nullptr}, askToOpen);
}

}  // namespace exchange
