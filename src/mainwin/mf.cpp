#include "mainwin/mf.h"
#include "document/open_format.h"
#include "mainwin/format/mf_exchange.h"
#include "mainwin/designer/mf_canvas_menu.h"

#include "exchange/catalogue_actions.h"
#include "exchange/exchange_busy.h"
#include "automation/leave_text_box.h"
#include "mainwin/designer/popup_menu_form.h"
#include "mainwin/format/ask_fmt_list.h"
#include "mainwin/printing/mf_waiting_jobs.h"
#include "mainwin/printing/print_commands_held.h"
#include "mainwin/run_alone.h"
#include "mainwin/store/progress_windows.h"
#include "mainwin/store/sel_format.h"
#include "platform/program/app_identity.h"
#include "platform/files/app_subfolder.h"
#include "platform/program/end_program.h"
#include "platform/runtime/vb_runtime.h"
#include "platform/program/warn.h"
#include "platform/windows/box_windows.h"
#include "platform/windows/window_owner.h"
#include "store/num_cut_method.h"
#include "store/print_copies.h"
#include "store/program_globals.h"
#include "store/registry_store.h"
#include "store/settings_table.h"

#include <QCloseEvent>
#include <QLabel>
#include <QSignalBlocker>
#include <QTimer>
#include <stdexcept>

namespace mainwin {
namespace {

// The product number the version check sends to the maker's server.
constexpr int kProductNumber = 48;

MF*& Instance() {
    static MF* instance = nullptr;
    return instance;
}

// Steps 7 and 8 of the load: the format open at the last exit, opened
// although the caption already names it. When the program state cannot be
// read, the user is asked for a format instead.
void OpenLastFormat() {
    QString last;
    try {
        last = LoadLastFmt();
        if (document::Open().SetName(last))
            RunAlone("LFMT_Change", [] { TheMF().LFMT_Change(0); });
    } catch (const std::exception& e) {
        platform::Warn(QStringLiteral("last format not read: ") + QString::fromUtf8(e.what()));
        last.clear();
    }
    RunAlone("OpenFmt", [&] { OpenFmt(last, true); });
}

// "NumCutMethod" as the nearest whole number of its leading number; 0 when
// it is missing, empty, no number or too large for the method.
qint16 ReadNumCutMethod() {
    return platform::TryCInt(platform::Val(store::GetParam(QStringLiteral("NumCutMethod")))).value_or(0);
}

}  // namespace

MF* MainForm() { return Instance(); }

MF& TheMF() {
    if (Instance() == nullptr)
        throw std::logic_error("the main window MF does not exist");
    return *Instance();
}

MF::MF(QWidget* parent) : QMainWindow(parent) {
    Instance() = this;
    platform::SetMainWindow(this);
    setObjectName(QStringLiteral("MF"));
    setWindowTitle(platform::kMainCaption);
    setAttribute(Qt::WA_DeleteOnClose);
    BuildWindowControls();
    BuildBillPage();
    BuildBatchPage();
    BuildHistoryPage();
    BuildLabelPage();
    BuildMenus();
    ShowMenuOptions(*this);
    ShowOptionBoxes(*this);
    ConnectControls();
    Boxes.SetBoxLoaded([this](QWidget* box, int) { WireBox(box); });
    WireCanvasPresses();
    WireTyping();
    WireDropDown();
    WireKeywordBoxes();
    // The automatic fills leave every box they fill as the user would, and
    // run after the remembered contents and from the canvas menu.
    automation::SetLeaveTextBox([](int index) {
        if (MF* mf = MainForm())
            mf->TT_LostFocus(qint16(index));
    });
    InstallCanvasMenuCommands();
    TV->openFormat = [](const QString& name) { OpenFmt(QString(name), false); };
    InstallExchangeHooks();
    platform::InstallBoxWindows();
    store::InstallSelFormat();
    store::InstallIndicatorWindow();
}

MF::~MF() {
    if (Instance() != this)
        return;
    Instance() = nullptr;
    // No window, no open format. Its views go with the window and are not
    // told: a box set now would run its handlers in a window half gone.
    document::OpenFormat& doc = document::Open();
    const QSignalBlocker quiet(&doc);
    doc.SetName(QString());
    doc.SetPageSize(QString(), QString());
    doc.SetOffsets(QString(), QString());
    doc.SetOptions({});
    for (int i = 0; i < document::kOptionBoxCount; ++i)
        doc.SetOptionBox(i, 0);
}

MF::AdoptedRows::~AdoptedRows() { document::Open().DropRows(&rows); }

// The steps trap their own failures only so that one cannot end the
// program: each fails as its own operation says, and the load goes on.
void MF::Form_Load() {
    // Armed first: its tick may come while a step below waits for the user.
    NewEditionTimer->start();
    RunAlone("Temp folder", [] { platform::EnsureAppSubfolder(QStringLiteral("Temp")); });
    RunAlone("CrlfChr", [] {
        store::CrlfChr = store::GetRegValue(QStringLiteral("MXV"), QStringLiteral("Para"), QStringLiteral("CrlfChr"),
                                            QStringLiteral("//"));
    });
    RunAlone("ResetVersionCheck", [] { exchange::ResetVersionCheck(); });
    RunAlone("ResetCtlCount", [this] { Boxes.ResetCtlCount(); });
    RunAlone("loading 菜单", [] { designer::LoadMenuForm(); });
    // The window shows here, so the last format opens in view.
    RunAlone("LayoutMainForm", [this] { LayoutMainForm(); });
    // Before the first format numbers its bill: bills left in their queue
    // by the last run may print yet, and no bill is given their numbers.
    RunAlone("ResumeHeldBills", [] { ResumeHeldBills(); });
    OpenLastFormat();
    RunAlone("LoadFormatTree", [] { LoadFormatTree(); });
    store::PrintCopies = 1;
    RunAlone("NumCutMethod", [] { store::NumCutMethod = ReadNumCutMethod(); });
}

// Never cancels and never asks; a step that fails leaves the next to run,
// so that a database error cannot keep the program from ending. Box edits
// that were not saved are dropped; only the contents are remembered.
void MF::Form_Unload() {
    RunAlone("SaveDefaults", [this] { SaveDefaults(document::Open().Name()); });
    RunAlone("SaveOptionsToRegistry", [this] { SaveOptionsToRegistry(); });
    RunAlone("SaveWindowState", [this] { SaveWindowState(); });
    RunAlone("SaveLastFmt", [] { SaveLastFmt(); });
    RunAlone("unloading 菜单", [] { designer::UnloadMenuForm(); });
    // The previews are kept for this run only; a download still waiting
    // holds its folder and removes it itself.
    RunAlone("RemoveLeftDownloads", [] { exchange::RemoveLeftDownloads(QDateTime::currentDateTime()); });
}

void MF::closeEvent(QCloseEvent* event) {
    if (PutCloseOffUntilPrinted()) {
        event->ignore();
        return;
    }
    // Jobs left waiting in a stopped queue are filed by this program only
    // while it runs: the clerk decides what becomes of them.
    AskAboutWaitingJobs();
    Form_Unload();
    event->accept();
    // Closing the main window ends the program, even with modeless dialogs
    // still open or a wait for one of them under way. The code of such a
    // wait (a catalogue download, the format list at the first start) goes
    // on once its loop has ended, in windows this one owns: deleted now,
    // they would be gone under it. They go with the program instead.
    if (platform::EndProgram())
        setAttribute(Qt::WA_DeleteOnClose, false);
}

// Once per run: off before the check, so that no second tick checks again
// while the first still waits for the server. While a download or another
// exchange command waits, the check waits for a later tick: started inside
// that wait, it would hold it until the server answered.
void MF::NewEditionTimer_Timer() {
    if (exchange::ExchangeRunning()) {
        NewEditionTimer->start();
        return;
    }
    NewEditionTimer->stop();
    RunAlone("CheckNewVersion", [this] { exchange::CheckNewVersion(windowTitle(), kProductNumber); });
}

}  // namespace mainwin
