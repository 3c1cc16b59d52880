#include "mainwin/format/mf_back_picture.h"

#include "boxes/back_picture.h"
#include "mainwin/designer/popup_menu_form.h"
#include "document/open_format.h"
#include "mainwin/mf.h"
#include "platform/tell/message_box.h"
#include "store/file_dialog.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>
#include <QPixmap>

namespace mainwin {
namespace {

const QString kJpegFilter = QStringLiteral("JPEG格式(*.jpg)|*.jpg");

// Only the three-letter extension, in any case: a four-letter JPEG name is
// refused, as the background file itself is always ".jpg".
bool IsJpegChoice(const QString& path) {
    return path.right(4).toLower() == QStringLiteral(".jpg") && QFileInfo::exists(path);
}

void EmptyPicture(QLabel* pic) {
    if (pic != nullptr)
        pic->clear();
}

// The redraw shows the new background: `O2`(4) is ticked, or its click
// runs again when it already was.
void ShowBackground(MF& mf) {
    QCheckBox* show = mf.O2.at(4);
    if (CheckValue(show) == 1)
        mf.O2_Click(4);
    else
        SetCheckValue(show, 1);
}

}  // namespace

void ImportBackPicture(const QString& fmtName) {
    MF& mf = TheMF();
    const QString chosen = store::AskOpenFileName(mf.CSave, kJpegFilter);
    if (!IsJpegChoice(chosen))
        return;
    const QString target = boxes::GetBackPicPath(fmtName);
    // The format's own background chosen again is no replacement: it stays
    // as it is, and is shown.
    if (!boxes::IsSameFile(chosen, target)) {
        if (QFileInfo::exists(target) && !platform::AskYesNo(QStringLiteral("当前格式已有底图，是否要替换？")))
            return;
        // The old background goes only when the new one is complete.
        QString error;
        if (boxes::CopyBackPicFile(chosen, target, error) == boxes::BackPicCopy::Failed)
            platform::MsgBox(QStringLiteral("背景图未能保存到“") + target + QStringLiteral("”：") + error);
    }
    LoadBackPicture(fmtName, mf.TP);
    ShowBackground(mf);
}

void LoadBackPicture(const QString& fmtName, QLabel* pic) {
    EmptyPicture(pic);
    const QImage picture = boxes::ReadBackPicFile(boxes::GetBackPicPath(fmtName));
    if (pic != nullptr && !picture.isNull())
        pic->setPixmap(QPixmap::fromImage(picture));
}

void ClearBackPicture(const QString& fmtName, QLabel* pic) {
    if (!platform::AskYesNo(QStringLiteral("您确定要清除背景图？")))
        return;
    const QString path = boxes::GetBackPicPath(fmtName);
    if (!QFileInfo::exists(path))
        return;
    EmptyPicture(pic);
    QString error;
    if (!boxes::RemoveBackPicFile(path, error))
        platform::MsgBox(QStringLiteral("背景图文件“") + path + QStringLiteral("”未能删除：") + error);
    TheMF().O2_Click(4);
}

BackgroundPicMenuHook::BackgroundPicMenuHook(MF& mf) {
    designer::SetBackgroundPicCommands({
        [] { ImportBackPicture(document::Open().Name()); },
        [&mf] { ClearBackPicture(document::Open().Name(), mf.TP); },
    });
}

BackgroundPicMenuHook::~BackgroundPicMenuHook() { designer::SetBackgroundPicCommands({}); }

}  // namespace mainwin
