#include "exchange/format_import.h"

#include "boxes/back_picture.h"
#include "exchange/exchange_busy.h"
#include "exchange/format_file.h"
#include "exchange/format_store.h"
#include "exchange/main_window_hooks.h"
#include "exchange/text_file_retry.h"
#include "platform/input_box.h"
#include "platform/message_box.h"
#include "platform/warn.h"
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

QString NotOursMessage(const QString& path) {
    return QStringLiteral("无法识别此文件，请确认文件：“%1”为Velmora格式文件！").arg(path);
}

QString BrokenMessage(const QString& path, const FileFault& fault) {
    return QStringLiteral("格式文件有错！\r\n文件：“%1”\r\n第%2行：%3").arg(path).arg(fault.line).arg(fault.reason);
}

// The longest file name the file systems we run on take, in bytes.
constexpr int kMaxFileNameBytes = 255;

bool TooLongForPicture(const QString& name) {
    return QFileInfo(boxes::GetBackPicPath(name)).fileName().toUtf8().size() > kMaxFileNameBytes;
}

// Why the name cannot be taken, told before the prompt; "" when it can.
// A taken name needs no message: the prompt says so.
QString NameRefusal(const QString& name) {
    if (name.isEmpty() || store::HoldsRefusedNameChar(name))
        return store::kNameCharsRefused;
    if (TooLongForPicture(name))
        return QStringLiteral("格式名称太长，无法保存其底图文件！");
    return QString();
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

// Step 5: the name is the file's, line 2 only when the file name has none.
QString NameFromPath(const QString& path, const QString& fileLine) {
    const QString base = QFileInfo(path).completeBaseName().trimmed();
    return base.isEmpty() ? fileLine.trimmed() : base;
}

// Step 15: the picture beside the file becomes the format's background.
void TakePicture(const QString& path, const QString& name) {
    if (path.size() < 4)
        return;
    const QString companion = path.chopped(4) + QStringLiteral(".jpg");
    if (!QFileInfo(companion).isFile())
        return;
    QString error;
    if (boxes::CopyBackPicFile(companion, boxes::GetBackPicPath(name), error) == boxes::BackPicCopy::Failed)
        platform::Warn(QStringLiteral("background picture not imported: ") + error);
}

ImportOutcome Refused(const QString& message) {
    platform::MsgBox(message);
    ImportOutcome outcome;
    outcome.message = message;
    return outcome;
}

// Steps 3 to 17 on a chosen file.
ImportOutcome ImportFile(const QString& path, bool askToOpen) {
    ImportProgress progress;
    const ReadText read = ReadTextFile(path, false, kMaxFormatFileBytes);
    if (!read.ok)
        return {false, QString(), read.failure};
    const ReadResult file = ReadFormatFile(read.text);
    if (!file.content)
        return Refused(file.fault.notOurs ? NotOursMessage(path) : BrokenMessage(path, file.fault));
    const QString name = FreeName(NameFromPath(path, file.content->name));
    if (name.isEmpty())
        return {};
    progress.Step();
    if (!StoreImportedFormat(name, *file.content))
        return Refused(QStringLiteral("格式：“%1”导入失败，数据库写入出错！").arg(name));
    progress.Step();
    if (Hooks().showFormatNode)
        Hooks().showFormatNode(name);
    TakePicture(path, name);
    if (askToOpen && platform::AskYesNo(QStringLiteral("格式“%1”导入成功,立即调用此格式？").arg(name)))
        OpenFormatByName(name);
    return {true, name, QString()};
}

}  // namespace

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
    try {
        return ImportFile(chosen, askToOpen);
    } catch (const std::exception& e) {
        platform::Warn(QStringLiteral("format import stopped: ") + QString::fromUtf8(e.what()));
        return Refused(QStringLiteral("格式导入失败，数据库读取出错！"));
    }
}

}  // namespace exchange
