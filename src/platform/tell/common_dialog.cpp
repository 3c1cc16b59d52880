#include "platform/tell/common_dialog.h"

#include "platform/program/warn.h"
#include "platform/tell/box_window.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace platform {
namespace {

CommonDialogChooser& Chooser() {
    static CommonDialogChooser chooser;
    return chooser;
}

QString KindName(CommonDialogKind kind) {
    switch (kind) {
    case CommonDialogKind::Open: return QStringLiteral("open");
    case CommonDialogKind::Save: return QStringLiteral("save");
    case CommonDialogKind::Font: return QStringLiteral("font");
    case CommonDialogKind::Color: return QStringLiteral("colour");
    }
    return {};
}

}  // namespace

DialogCancelled::DialogCancelled() : std::runtime_error("common dialog cancelled (32755)") {}

void SetCommonDialogChooser(CommonDialogChooser chooser) { Chooser() = std::move(chooser); }

QString DocumentsFolder() {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return !documents.isEmpty() && QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

QString StartFolder(const CommonDialog& d) {
    if (!d.InitDir.isEmpty())
        return d.InitDir;
    // A bare name has no folder of its own: QFileInfo would put it in the
    // working folder.
    const QFileInfo last(d.FileName);
    if (!d.FileName.isEmpty() && last.isAbsolute())
        return last.absolutePath();
    return DocumentsFolder();
}

CommonDialog& SharedCommonDialog() {
    static CommonDialog dialog;
    return dialog;
}

QStringList QtNameFilters(const QString& filter) {
    QStringList out;
    const QStringList parts = filter.split(QLatin1Char('|'));
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        const QString description = parts[i].trimmed();
        const QString pattern = parts[i + 1].trimmed();
        if (pattern.isEmpty())
            continue;
        QStringList patterns = pattern.split(QLatin1Char(';'), Qt::SkipEmptyParts);
        for (QString& p : patterns)
            p = p.trimmed();
        const QString qtPatterns = patterns.join(QLatin1Char(' '));
        const QString shown = QLatin1Char('(') + pattern + QLatin1Char(')');
        if (description.endsWith(shown))
            out << description.chopped(shown.size()) + QLatin1Char('(') + qtPatterns + QLatin1Char(')');
        else
            out << description + QStringLiteral(" (") + qtPatterns + QLatin1Char(')');
    }
    return out;
}

bool CommonDialog::ShowOpen(QWidget* owner) { return Show(CommonDialogKind::Open, owner); }
bool CommonDialog::ShowSave(QWidget* owner) { return Show(CommonDialogKind::Save, owner); }
bool CommonDialog::ShowFont(QWidget* owner) { return Show(CommonDialogKind::Font, owner); }
bool CommonDialog::ShowColor(QWidget* owner) { return Show(CommonDialogKind::Color, owner); }

// The choice is made on a copy and taken over only when every step was
// answered, so a cancel leaves every setting as it was. Both steps of a
// font belong to the one owner: when the font dialog has just closed, the
// window system has not yet given the focus back, and the colour dialog
// would otherwise go to the main window, which then takes the focus and
// the user's next keys.
bool CommonDialog::Show(CommonDialogKind kind, QWidget* owner) {
    CommonDialog draft = *this;
    bool chosen = false;
    {
        const std::unique_ptr<BoxWindow> window = OpenBoxWindow(owner);
        chosen = draft.Ask(kind, window.get());
        if (chosen && kind == CommonDialogKind::Font && (Flags & cdl::kEffects) != 0)
            chosen = draft.Ask(CommonDialogKind::Color, window.get());
    }
    if (!chosen) {
        if (CancelError)
            throw DialogCancelled();
        return false;
    }
    *this = draft;
    return true;
}

bool CommonDialog::Ask(CommonDialogKind kind, BoxWindow* window) {
    if (Chooser())
        return Chooser()(*this, kind);
    if (!CanShow(window)) {
        Warn(QStringLiteral("no window system: %1 dialog counted as cancelled").arg(KindName(kind)));
        return false;
    }
    return window->Dialog(*this, kind);
}

}  // namespace platform
