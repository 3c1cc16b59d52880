#pragma once
// `MF`: the program's single main window, and with it the shared document
// of the open format. There is no document object: the format's name, page
// size, offsets, options, the canvas with its input boxes and the grids live
// in the controls below, and the rest of the program reads and writes them
// there by these names. Control arrays are maps from the array index to the
// control, holding only the indexes that exist.
#include "boxes/box_arrays.h"
#include "boxes/box_param_grid.h"
#include "boxes/page_canvas.h"
#include "platform/common_dialog.h"

#include <QIcon>
#include <QMainWindow>
#include <QtGlobal>
#include <map>

class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QScrollBar;
class QTabWidget;
class QTimer;
class QTreeWidget;

namespace platform {
class FlexGrid;
}

namespace mainwin {

template <class Control>
using CtlArray = std::map<int, Control*>;

class MF : public QMainWindow {
    Q_OBJECT
public:
    explicit MF(QWidget* parent = nullptr);
    ~MF() override;

    // ---- Lifecycle ----
    // `Form_Load`: run once by the start-up right after the window is made;
    // lays the window out and shows it.
    void Form_Load();
    // `Form_Unload`: run when the window closes; never cancels, never asks.
    void Form_Unload();
    // `SaveOptionsToRegistry`: the five option boxes as `DefaultSoftSet`,
    // written on unload; nothing reads it back.
    void SaveOptionsToRegistry();

    // ---- Public methods other windows call, in the order of the interface ----
    // `SetCheckBoxRCtl`: unticks the other members of the box's single-choice ring.
    void SetCheckBoxRCtl(QWidget* box);
    // `HS1_Change`: shows the label sheet chosen by `HS1`.
    void HS1_Change();
    // `mInvoicePSDSet_Click`: opens the cipher-zone settings dialog.
    void mInvoicePSDSet_Click();
    // `O2_Click`: applies option box `O2`(index).
    void O2_Click(qint16 index);

    // ---- Page geometry: the canvas `PG` in its frame `PFrm` ----
    // `SetPageSize`: fits the canvas to the frame's width for a page of that
    // size (the caller has written `Wid` and `Hie`), then redraws through
    // `O2_Click`(0) and (4). Throws for a width or height of 0.
    void SetPageSize(double widthMm, double heightMm);
    // `SetPageScrollBars`: exact scroll ranges for the canvas's current size.
    void SetPageScrollBars();
    // `DrawPageGrid` on `PG`: the background picture of `TP` when `O2`(4) is
    // ticked, the ruler grid when `O2`(0) is; what `O2_Click`(0) and (4) run.
    void DrawPageGrid();
    // `HideRelationColor`: removes the relation highlight from all text boxes.
    void HideRelationColor();
    // `SST_Click`: brings the page of the current tab up to date.
    void SST_Click(qint16 previousTab);
    // `TNum_Change`: applies label-sheet setting `TNum`(index).
    void TNum_Change(qint16 index);
    // `TT_LostFocus`: converts and propagates the text of text box `TT`(index).
    void TT_LostFocus(qint16 index);

    // ---- Command buttons ----
    void COM_Click(qint16 index);

    // ---- Menu handlers, in menu order ----
    void m_PCom_Click(qint16 index);
    void mNewFmt_Click();
    void m_FCom_Click(qint16 index);
    void mManageFmt_Click();
    void mOutputFormat_Click();
    void mInputFormat_Click();
    void DownFmt_Click();
    void mAlignLeft_Click();
    void mAlignRight_Click();
    void mAlignTop_Click();
    void mAlighBottom_Click();
    void mAlighWidth_Click();
    void mAlighHight_Click();
    void mAlignSize_Click();
    void mPrintRulers_Click();
    void mSetCrlfChr_Click();
    void mStrBarCodeStand_Click();
    // After the barcode-standard dialog applied a standard: picture boxes
    // that hold text and the label-sheet preview are drawn again.
    void BarcodeStandardApplied();
    // Draws every picture box's content again (`SetPicBoxContent` with its
    // own `LinkItem`), in BoxIndex order.
    void RedrawPictureBoxContents();
    void mSetCashChr_Click();
    void mNumCut_Click();
    void mPSDSet_Click();
    void mTool_Click(qint16 index);
    void mAddTable_Click();
    void mWizard_Click();
    void mModeFmt_Click();
    void mMoreHelp_Click();
    void mQQOnline1_Click();
    void mQQOnline2_Click();
    void mAbout_Click();

    // ---- Window-level controls ----
    QTabWidget* SST = nullptr;  // the four tab pages; tab i shows `Pic`(i)
    QLabel* LBL = nullptr;      // blank red-text strip at the foot

    // ---- Held by `SST` ----
    CtlArray<QFrame> Pic;  // 0..3: the tab pages
    QTimer* NewEditionTimer = nullptr;
    platform::CommonDialog CSave;
    CtlArray<platform::FlexGrid> MSF;  // 1 `BatchGrid`, 2 `HistoryGrid`
    // `MSF`(3): the open format's boxes, one `BoxParamRow` each; data only,
    // never shown.
    boxes::BoxParamGrid BoxParamGrid;

    // ---- Tab 0, the bill ----
    std::map<int, QIcon> IML;  // icons of the format tree: 1 root, 2 category, 3 format
    QFrame* Fram = nullptr;    // zoom button bar
    CtlArray<QPushButton> Zm;  // 0 zoom in, 1 zoom out, 2 fit the frame width
    QFrame* PFrm = nullptr;    // viewport of the canvas
    QTreeWidget* TV = nullptr; // the format tree
    boxes::PageCanvas* PG = nullptr;  // the page canvas, parent of every input box
    QScrollBar* PHS = nullptr;
    QScrollBar* VS = nullptr;
    // The input boxes of `PG` with their counts and look-ups. The arrays by
    // `BoxIndex`, `TT`(5) the typed element; the design-time templates
    // (TT(0), CC(1000), II(2000), LN(3000), LB(4000), LL(0)) are never shown.
    boxes::BoxArrays Boxes{BoxParamGrid};
    boxes::BoxArray<boxes::TextBox>& TT = Boxes.TT;
    boxes::BoxArray<boxes::CheckBox>& CC = Boxes.CC;
    boxes::BoxArray<boxes::PictureBox>& II = Boxes.II;
    boxes::BoxArray<boxes::LineBox>& LN = Boxes.LN;
    boxes::BoxArray<boxes::LabelBox>& LB = Boxes.LB;
    boxes::BoxArray<boxes::NameLabel>& LL = Boxes.LL;  // `NameLabel`s, by their box's index
    QComboBox* COMB = nullptr;  // drop-down of earlier values
    QTimer* AutoFind = nullptr;
    QLabel* TP = nullptr;     // the open format's background picture, never seen
    QLabel* Img = nullptr;    // scratch picture of the QR-code drawer
    QLabel* PTest = nullptr;  // text measuring while printing
    QScrollBar* HS = nullptr; // which batch record the boxes show
    CtlArray<QPushButton> COM;
    CtlArray<QGroupBox> Frm;  // 0 option boxes, 1 size/margins/name/counter, 3 label settings
    CtlArray<QCheckBox> O2;   // 0..4 format options
    CtlArray<QGroupBox> Frame2;  // 0 margins, 1 page size
    CtlArray<QLabel> Label2;
    QLabel* Wid = nullptr;  // page width in mm, as caption text
    QLabel* Hie = nullptr;  // page height in mm
    QLabel* M_X = nullptr;  // print offsets in mm; 10 is neutral
    QLabel* M_Y = nullptr;
    CtlArray<QLabel> LFMT;  // 0: the open format's name; 1: its title
    CtlArray<QLabel> Label1, R_Num, L_K;  // batch counter: R_Num(1) / R_Num(0)

    // ---- Tab 1, batch data; tab 2, print history ----
    QLineEdit* TM = nullptr;  // in-place cell editor of the batch grid
    CtlArray<QLabel> Label3;
    QLineEdit* KW1 = nullptr;    // batch keyword
    QLineEdit* KWord = nullptr;  // history keyword

    // ---- Tab 3, label sheets ----
    QFrame* LFrm = nullptr;
    QLabel* PTag = nullptr;  // preview of one sheet
    QLabel* TTP = nullptr;   // scratch surface for QR codes, 50000 x 50000 twips
    QScrollBar* VS1 = nullptr;
    QScrollBar* HS1 = nullptr;  // the sheet shown
    QFrame* Picture1 = nullptr;
    CtlArray<QLineEdit> TNum;  // `LabelSheetLayout`: across, down, reduction, width mm, height mm
    CtlArray<QCheckBox> CK;    // 1 background, 6 separator lines
    QCheckBox* TagDir = nullptr;
    QLabel* PPS = nullptr;  // sheet counter p/n
    CtlArray<QPushButton> CB;
    CtlArray<QLabel> Label5, Label6;

    // ---- Menus ----
    QMenu* mPrint = nullptr;
    CtlArray<QAction> m_PCom;
    QMenu* mFormat = nullptr;
    QAction* mNewFmt = nullptr;
    CtlArray<QAction> m_FCom;  // 30 choose, 31 save, 32 save as
    QAction* mManageFmt = nullptr;
    QAction* mOutputFormat = nullptr;
    QAction* mInputFormat = nullptr;
    QAction* DownFmt = nullptr;
    QMenu* mCtlSame = nullptr;  // greyed (its menuAction) while the format is locked
    QMenu* mAlign = nullptr;
    QAction *mAlignLeft = nullptr, *mAlignRight = nullptr, *mAlignTop = nullptr, *mAlighBottom = nullptr;
    QMenu* mCtlSize = nullptr;
    QAction *mAlighWidth = nullptr, *mAlighHight = nullptr, *mAlignSize = nullptr;
    QMenu* m_Set = nullptr;
    QAction *mSetPaper = nullptr, *mDiTuPrint = nullptr, *mPrintRulers = nullptr, *mMonthZero = nullptr;
    QAction *mSetCrlfChr = nullptr, *mStrBarCodeStand = nullptr, *mSetCashChr = nullptr, *mNumCut = nullptr;
    QAction *mInvoicePSDSet = nullptr, *mAutoFontsize = nullptr;
    QAction *mPagesAutoJump = nullptr, *mClearAfterPrint = nullptr, *mForbidPicClear = nullptr;
    QAction* mPSDSet = nullptr;
    QMenu* mTools = nullptr;
    CtlArray<QAction> mTool;  // 0 boxes outside the page, 1 tidy and compact
    QAction* mAddTable = nullptr;
    QMenu* mHelp = nullptr;
    QAction *mWizard = nullptr, *mModeFmt = nullptr, *mMoreHelp = nullptr;
    QAction *mQQOnline1 = nullptr, *mQQOnline2 = nullptr, *mAbout = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildWindowControls();
    void BuildBillPage();
    void BuildBillTopStrip(QFrame* page);
    void BuildCanvas(QFrame* page);
    void BuildCanvasChildren();
    void BuildBatchPage();
    void BuildHistoryPage();
    void BuildLabelPage();
    void BuildLabelSettings();
    void BuildMenus();
    void BuildPrintMenu();
    void BuildFormatMenu();
    void BuildBoxMenu();
    void BuildSettingsMenu();
    void BuildToolsMenu();
    void BuildHelpMenu();
    void ConnectControls();
    void NewEditionTimer_Timer();
    // `LayoutMainForm`: fits the window to the screen's work area, places
    // the panels, selects tab 0 and shows the window.
    void LayoutMainForm();

    int shownTab_ = 0;  // the tab before a change, for `SST_Click`
};

// The one main window, or null before it is made and after it is gone.
MF* MainForm();
// The main window, for code that runs only while it exists.
MF& TheMF();

// ---- Format parameters and program state (mf_format_params.cpp) ----
// An empty name stands for the open format (`LFMT`(0)) and receives it.
// `SaveFmtPara`: stores the page size and offsets (caption texts, read as
// numbers) and the options of `MF` as the format's `WholeFormatRow`; false,
// after telling the user, when nothing was stored.
bool SaveFmtPara(const QString& w, const QString& h, const QString& x, const QString& y, QString& name);
// `LoadFmtPara`: puts the format's `WholeFormatRow` into `MF`'s captions,
// option menus and boxes and the program-wide settings; a format without
// the row changes only `CurrencyChr`.
void LoadFmtPara(QString& name);
// `SaveLastFmt`: records the format and `O2`(0..2) in the `ProgramStateRow`.
void SaveLastFmt(const QString& name = QString());
// `LoadLastFmt`: restores `O2`(0..2) from the `ProgramStateRow` and returns
// the format last open ("" when none). A database failure throws DbError.
QString LoadLastFmt();

// A check box's Value as the format stores it: 0 unticked, 1 ticked, 2
// greyed. Setting a value other than these leaves the box as it is.
int CheckValue(const QCheckBox* box);
void SetCheckValue(QCheckBox* box, int value);

}  // namespace mainwin
