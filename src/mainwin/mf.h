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
#include "boxes/save_ctl_to_row.h"
#include "document/open_format.h"
#include "mainwin/format/format_tree_view.h"
#include "mainwin/format/mf_back_picture.h"
#include "mainwin/mf_commands.h"
#include "platform/tell/common_dialog.h"
#include "printing/label_pages.h"
#include "store/save_fmt.h"

#include <QIcon>
#include <QImage>
#include <QMainWindow>
#include <QPointer>
#include <QtGlobal>
#include <map>
#include <memory>

class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRubberBand;
class QScrollArea;
class QScrollBar;
class QTabWidget;
class QTimer;
class QTreeWidget;

namespace platform {
class FlexGrid;
}
namespace batch {
struct BatchNav;
}

namespace mainwin {
namespace ctl {
struct Rect;
}
struct MainFormRects;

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
    // `LayoutMainForm`: fits the window to the screen's work area, places
    // the panels, selects tab 0 and shows the window (mf_layout.cpp).
    void LayoutMainForm();
    // The bill page's top strip wrapped into rows within a page pageWidth
    // twips wide: sets frm1 (`Frm`(1)'s place) and places the groups in it;
    // returns how much lower than designed the strip ends (mf_top_strip.cpp).
    double WrapBillTopStrip(ctl::Rect& frm1, double pageWidth);
    // `SaveOptionsToRegistry`: the five option boxes as `DefaultSoftSet`,
    // written on unload; nothing reads it back.
    void SaveOptionsToRegistry();

    // ---- Public methods other windows call, in the order of the interface ----
    // `SetCheckBoxRCtl`: unticks the other members of the box's single-choice ring.
    void SetCheckBoxRCtl(QWidget* box);
    // `HS1_Change`: shows the label sheet chosen by `HS1`.
    void HS1_Change();
    // `HS_Change`: shows batch record `HS`.Value when there are several
    // (mf_batch_nav.cpp).
    void HS_Change();
    // The controls batch navigation writes: boxes, `HS`, `R_Num`, `COM`(1).
    batch::BatchNav BatchNavControls();
    // `HS_GotFocus`: the focus goes on to `PG`. `R_Num_Change`(1): the
    // counter closes up behind the record number (mf_batch_nav.cpp).
    void HS_GotFocus();
    void R_Num_Change(qint16 index);
    // The grids worked directly (mf_grid_editing.cpp): `MSF_Click`(1) opens
    // the cell editor `TM`; `TM_Change` writes it through to the cell;
    // `TM_LostFocus` and `MSF_Scroll` hide it; `MSF_MouseDown`(2) at (x, y)
    // twips sorts or fits the history grid by its header.
    void MSF_Click(qint16 index);
    void TM_Change();
    void TM_LostFocus();
    void MSF_Scroll(qint16 index);
    void MSF_MouseDown(qint16 index, int button, int shift, double x, double y);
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
    // `ReloadFormatCtls`: throws every box away and builds them again from
    // `BoxParamGrid` at the current zoom, keeping what the boxes hold; the
    // progress window runs over it when asked (mf_reload.cpp).
    void ReloadFormatCtls(bool showProgress = false);
    // `ZoomPage`: scales the canvas by (1 + factor), keeping `ZoomRatio`
    // within kMinZoomRatio..kMaxZoomRatio, and rebuilds the boxes at the
    // new scale with their contents; the rows stay as they are.
    void ZoomPage(double factor);
    static constexpr double kMinZoomRatio = 0.1;
    static constexpr double kMaxZoomRatio = 10.0;
    // `DrawPageGrid` on `PG`: the background picture of `TP` when `O2`(4) is
    // ticked, the ruler grid when `O2`(0) is; what `O2_Click`(0) and (4) run.
    void DrawPageGrid();
    // `HideRelationColor`: removes the relation highlight from all text boxes.
    void HideRelationColor();
    // `SST_Click`: shows the page of the current tab alone, fits its grid
    // into it and loads what it shows (mf_tabs.cpp); the argument is not used.
    void SST_Click(qint16 previousTab);
    // `TNum_Change`: applies label-sheet setting `TNum`(index).
    void TNum_Change(qint16 index);
    // The rest of the label tab (mf_label_tab.cpp): `CK_Click` stores the
    // separator option and redraws; `TagDir_Click` lays the preview out
    // again; `VS1_Change` scrolls the preview. `CB_Click`(14) prints the page
    // shown, (15) every page from it (mf_label_print.cpp).
    void CK_Click(qint16 index);
    void TagDir_Click();
    void VS1_Change();
    void CB_Click(qint16 index);
    // `LayoutLabelPreview`: `PTag` sized to the sheet's proportions, `VS1`'s
    // range, then `DrawLabelSheet`. `DrawLabelSheet`: the preview of page
    // `LabelPages`.page drawn again from the batch and the open format.
    void LayoutLabelPreview();
    void DrawLabelSheet();
    // `TT_LostFocus`: converts and propagates the text of text box `TT`(index);
    // a completion still due for that box is called off.
    void TT_LostFocus(qint16 index);

    // ---- Around the canvas: scrolling, zoom, the format name (mf_canvas_nav.cpp) ----
    // `PHS_Change`, `VS_Change`: the canvas moves to the bars' positions.
    void PHS_Change();
    void VS_Change();
    // `Zm_Click`: 0 enlarges the page by 10 %, 1 shrinks it by 10 %, 2 gives
    // it the frame's width; `ZoomPage` keeps it within its bounds.
    void Zm_Click(qint16 index);
    // `LFMT_Change`(0): the open format's background picture into `TP` and
    // its name as the tooltip. `LFMT`(0) shows the document's name as it
    // changes; an opening that changed the name runs this afterwards.
    void LFMT_Change(qint16 index);
    // `LFMT_DblClick`: either label lets the user choose a format to open.
    void LFMT_DblClick(qint16 index);

    // ---- The format tree `TV`, parked outside the canvas frame's left edge ----
    // `Form_Resize`'s share: the tree runs from below the zoom bar down the
    // frame, and is parked.
    void PlaceFormatTree();
    // Parks a shown tree: the pointer moved over the bare window, a zoom
    // button or a picture box.
    void ParkFormatTree();
    // The pointer moved, with no button pressed, over the canvas or a text
    // box on it, at (x, y) twips of `PG`: at most 30 from the canvas's left
    // edge the tree slides in; a shown tree is parked again once the
    // pointer is outside it.
    void TreeSlideCheck(double xTwips, double yTwips);

    // ---- Adding, deleting and moving boxes (mf_box_commands.cpp) ----
    // `AddCtl` on `PG` (boxes/add_ctl.h): kind -1 asks the user.
    QWidget* AddCtl(qint16& kind, qint32 x, qint32 y);
    // `DeleteRowsCtl`: the boxes of grid's selected rows, after the
    // question when ask; the canvas is rebuilt and the remaining boxes get
    // the format's remembered contents back.
    void DeleteRowsCtl(boxes::BoxParamGrid& grid, bool ask);
    // `DeleteSelectedCtl`: after the question, the selected boxes and
    // current (each row once), then as `DeleteRowsCtl`.
    void DeleteSelectedCtl(QObject* current);
    // `MoveBox` (boxes/move_box.h), a line by the canvas pointer.
    void MoveBox(qint32 dx, qint32 dy, QWidget* box);

    // ---- Right presses on the boxes and the canvas (mf_box_menus.cpp) ----
    // `TT_MouseDown`, `CC_MouseDown`, `II_MouseDown`, `LB_MouseDown` with
    // the right button: the box menu for box, the box disabled meanwhile.
    void BoxRightPress(QWidget* box);
    // `PG_MouseDown`: the canvas's own presses (x, y twips of `PG`; button
    // 1 left, 2 right; shift 1 Shift, 2 Ctrl, 4 Alt).
    void PG_MouseDown(int button, int shift, double x, double y);
    // `SetupBoxMenu`: the box menu of `菜单` for a box of that kind.
    void SetupBoxMenu(qint16 kind, bool locked);

    // ---- The designer's mouse on the canvas and the boxes (mf_canvas_mouse.cpp,
    // mf_box_mouse.cpp); x, y twips of `PG` for the canvas, of the box for a box ----
    // `PG_MouseMove`: band, line drag, line hover, tree slide.
    void PG_MouseMove(int button, int shift, double x, double y);
    // `PG_MouseUp`: the left release ends a drag: pointer 0, the arrow-key
    // hint, the canvas redrawn, the band gone.
    void PG_MouseUp(int button, int shift, double x, double y);
    // `PG_KeyDown`: the keys of the canvas, to `BoxKeyDown`.
    void PG_KeyDown(int keyCode, int shift);
    // `PG_Click`: the drop-down of earlier values closes.
    void PG_Click();
    // The band is taken away: the drag ended, released here or elsewhere.
    void EndCanvasDrag();
    // The canvas's `MousePointer`, with its pointer shape.
    void SetPGMousePointer(qint16 pointer);
    // `TT_MouseDown`, `CC_MouseDown`, `II_MouseDown`, `LB_MouseDown` for
    // the buttons other than the right: Ctrl toggles the selection.
    void BoxMouseDown(QWidget* box, int button, int shift, double x, double y);
    // `TT_MouseMove` and the others: `BoxMouseMove`, then the tree slide and
    // a dragged picture box's drawing.
    void BoxMouseMoved(QWidget* box, int button, int shift, double x, double y);
    // `II_GotFocus`: the canvas takes the focus.
    void II_GotFocus(QWidget* box);
    // The rubber band shown over the boxes while a band drag runs.
    QRubberBand* Band = nullptr;
    // The canvas's `MousePointer` as the line hover leaves it (2 over a
    // line's body, 5 and 8 over its ends) and that line, `HoverLine`; set
    // by the canvas's mouse handling (mf_canvas_mouse.cpp).
    qint16 PGMousePointer = 0;
    QPointer<QWidget> HoverLine;

    // ---- Command buttons ----
    // Runs the command `index` (a `Command`); any other index does nothing.
    void COM_Click(qint16 index);
    // `PrintCalibration`, button `COM`(36): the printer, the check figure
    // and the offset dialog for `M_X` and `M_Y` (mf_calibration.cpp).
    void PrintCalibration();

    // ---- Typing into the text boxes (mf_typing.cpp) ----
    // `TT_KeyPress`: a character key typed into `TT`(index), before it goes
    // in; keyAscii set to 0 swallows it. Arms the completion.
    void TT_KeyPress(qint16 index, int& keyAscii);
    // `TT_KeyDown`: every key pressed in a text box, handed to the designer.
    void TT_KeyDown(qint16 index, int keyCode, int shift);
    // `TT_Click`: the tick of a "只打√" box; hides `COMB`.
    void TT_Click(qint16 index);
    // `AutoFind_Timer`: completes the text of `TT`(`AutoFindBox`) from the
    // box's earlier contents in the print history.
    void AutoFind_Timer();
    // The box that received the last key other than Backspace.
    qint16 AutoFindBox = 0;

    // ---- The drop-down of earlier values (mf_drop_down.cpp) ----
    // `TT_DblClick`: opens `COMB` over text box `TT`(index).
    void TT_DblClick(qint16 index);
    // `COMB_Change`: the combo's text into its box, and the box's leave handling.
    void COMB_Change();
    // `COMB_Click`: an item picked: as `COMB_Change`, then the combo hides.
    void COMB_Click();
    // `COMB_LostFocus`: hides the combo.
    void COMB_LostFocus();

    // ---- Relation highlight and single-choice check boxes (mf_relations.cpp) ----
    // `TT_GotFocus`: paints the boxes linked to `TT`(index).
    void TT_GotFocus(qint16 index);
    // `CC_Click`: a check box clicked or its value set.
    void CC_Click(qint16 index);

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
    // The picture boxes whose code content the current standard cannot draw
    // whole, by name.
    QStringList UndrawablePictureBoxes() const;
    void mSetCashChr_Click();
    void mNumCut_Click();
    void mPSDSet_Click();
    void mTool_Click(qint16 index);
    // `mTool`(1) "压缩整理数据库": formats without their `WholeFormatRow`
    // deleted (each one asked), remembered contents of formats that no
    // longer exist removed, then `CompactDataBase` (mf_compaction.cpp).
    void CleanUpAndCompact();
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
    // never shown. The document owns them; the window adopts them into it
    // for its life.
    struct AdoptedRows {
        boxes::BoxParamGrid& rows;
        ~AdoptedRows();
    };
    AdoptedRows adoptedRows_{document::Open().AdoptRows(std::make_unique<boxes::BoxParamGrid>())};
    boxes::BoxParamGrid& BoxParamGrid = adoptedRows_.rows;

    // ---- Tab 0, the bill ----
    std::map<int, QIcon> IML;  // icons of the format tree: 1 root, 2 category, 3 format
    QFrame* Fram = nullptr;    // zoom button bar
    CtlArray<QPushButton> Zm;  // 0 zoom in, 1 zoom out, 2 fit the frame width
    QFrame* PFrm = nullptr;    // viewport of the canvas
    FormatTreeView* TV = nullptr;  // the format tree (mf_format_tree.cpp)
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
    // A new box gets its row through `SaveCtlToRow`.
    boxes::SaveCtlToRowInstalled SaveCtlToRowHook{Boxes};
    QComboBox* COMB = nullptr;  // drop-down of earlier values
    QTimer* AutoFind = nullptr;
    QLabel* TP = nullptr;     // the open format's background picture, never seen
    QLabel* Img = nullptr;    // scratch picture of the QR-code drawer
    QLabel* PTest = nullptr;  // text measuring while printing
    QScrollBar* HS = nullptr; // which batch record the boxes show
    CtlArray<QPushButton> COM;  // the tabs' command buttons, by `Command`
    CtlArray<QGroupBox> Frm;  // 0 option boxes, 1 size/margins/name/counter, 3 label settings
    CtlArray<QCheckBox> O2;   // 0..4 format options
    CtlArray<QGroupBox> Frame2;  // 0 margins, 1 page size
    CtlArray<QLabel> Label2;
    QLabel* Wid = nullptr;  // page width in mm, as caption text
    QLabel* Hie = nullptr;  // page height in mm
    QLabel* M_X = nullptr;  // print offsets in mm; 10 is neutral
    QLabel* M_Y = nullptr;
    CtlArray<QLabel> LFMT;  // 0: shows the document's name; 1: its title
    // Counts `InitFmt` runs: work that lets events run (a batch print)
    // sees by it that the boxes and the batch were made anew meanwhile,
    // also when the same format was opened again.
    quint64 FmtGeneration = 0;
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
    // The settings rows, in a view within `Frm`(3) that scrolls them on a
    // page lower than the panel.
    QScrollArea* SettingsView = nullptr;
    QFrame* Picture1 = nullptr;
    CtlArray<QLineEdit> TNum;  // `LabelSheetLayout`: across, down, reduction, width mm, height mm
    CtlArray<QCheckBox> CK;    // 1 background, 6 separator lines
    // The page shown and the last page, kept here rather than read back
    // from `HS1`, which lowers its minimum when an empty batch makes its
    // maximum −1 (printing/label_pages.h).
    printing::LabelPageState LabelPages;
    // The preview as drawn last, which `PTag` shows until the next trigger.
    QImage LabelSheetImage;
    // While a label print runs its buttons and number boxes stay disabled.
    bool LabelPrintRunning = false;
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
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Once the window manager has framed the window (mf_layout.cpp).
    void moveEvent(QMoveEvent* event) override;

private:
    // The placements of `LayoutMainForm` for a window heightLoss twips
    // lower than the screen gives it, from the design kept at its first run.
    void PlaceMainForm(double heightLoss);
    // The window shortened by what its frame passes the work area by.
    void FitFrameToScreen();
    // Kept on unload: whether the window is maximized (mf_layout.cpp).
    void SaveWindowState();
    std::shared_ptr<const MainFormRects> layoutDesign_;
    double placedHeight_ = 0;  // the window's height as last placed, twips
    bool frameFitted_ = false;

    void BuildWindowControls();
    void BuildBillPage();
    void BuildBillTopStrip(QFrame* page);
    void BuildCanvas(QFrame* page);
    void BuildCanvasChildren();
    // `TV`, wired to its handlers and to what slides it.
    FormatTreeView* MakeFormatTree(QWidget* frame);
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
    // Connects a new box's events to the handlers above (mf_box_events.cpp).
    void WireBox(QWidget* box);
    // The typing filter on the editor of a text box being edited (mf_typing.cpp).
    void AttachTypingFilter(boxes::TextBox* box, QWidget* editor);
    // The canvas's own mouse presses (mf_box_events.cpp).
    void WireCanvasPresses();
    // The canvas's moves, releases and keys, and the band (mf_canvas_mouse.cpp).
    void WireCanvasMouse();
    // A box's moves and Ctrl+presses (mf_box_mouse.cpp).
    void WireBoxMouse(QWidget* box);
    bool CanvasRightPress(double x, double y);
    void CanvasLeftPress(int button, int shift, double x, double y);
    void BandMove(int shift, double x, double y);
    void ShowBand();
    void RedrawDraggedPicture(boxes::PictureBox* box);
    // The completion timer (mf_typing.cpp) and the drop-down combo
    // (mf_drop_down.cpp) to their handlers.
    void WireTyping();
    void WireDropDown();
    // Enter in `KW1` and `KWord` presses `COM`(3) and (24) (mf_command_buttons.cpp).
    void WireKeywordBoxes();
    // The grids and `TM` to their handlers (mf_grid_editing.cpp); `HS` and
    // the counter's labels to theirs (mf_batch_nav.cpp).
    void WireGridEditing();
    void WireBatchCounter();
    void ConnectCanvasNavigation();
    void NewEditionTimer_Timer();

    int shownTab_ = 0;  // the tab before a change, for `SST_Click`
    // The line a plain left press took hold of, selected once the press's
    // band has replaced the selection.
    QPointer<QWidget> pressedLine_;
    // The box `AutoFindBox` named when the completion was armed.
    QPointer<boxes::TextBox> autoFindTarget_;
    // The canvas menu's background commands act on this window.
    BackgroundPicMenuHook backgroundPicMenu_{*this};
};

// The one main window, or null before it is made and after it is gone.
MF* MainForm();
// The main window, for code that runs only while it exists.
MF& TheMF();

// ---- Format parameters and program state (mf_format_params.cpp) ----
// An empty name stands for the open format (the document's) and receives it.
// `SaveFmtPara`: stores the page size and offsets (caption texts, read as
// numbers) and the options of `MF` as the format's `WholeFormatRow`; false,
// after telling the user, when nothing was stored.
bool SaveFmtPara(const QString& w, const QString& h, const QString& x, const QString& y, QString& name);
// What `SaveFmtPara` stores, from the captions and `MF`'s options; nothing,
// after telling the user, when an option text holds a "|".
std::optional<store::WholeFormatValues> WholeFormatValuesOf(const QString& w, const QString& h, const QString& x,
                                                            const QString& y);
// `LoadFmtPara`: puts the format's `WholeFormatRow` into `MF`'s captions,
// option menus and boxes and the program-wide settings; a format without
// the row changes only `CurrencyChr`.
void LoadFmtPara(QString& name);
// `SaveLastFmt`: records the format and `O2`(0..2) in the `ProgramStateRow`.
void SaveLastFmt(const QString& name = QString());
// `LoadLastFmt`: restores `O2`(0..2) from the `ProgramStateRow` and returns
// the format last open ("" when none). A database failure throws DbError.
QString LoadLastFmt();

// ---- Saving and copying formats (mf_save_fmt.cpp) ----
// `SaveFmt`: grid written into table Fmt as the format name (empty: the
// open format, and name receives it) in one transaction, the progress
// window shown around it; the new IDs reach the grid only after the
// commit. False, after "格式“<name>”未能保存，数据没有任何改动！", when
// nothing was stored.
bool SaveFmt(boxes::BoxParamGrid& grid, QString& name);
// `SaveFmtAs`: the open format stored as newName (empty: asked with
// `SelFormat`) and opened. True when the copy was stored.
bool SaveFmtAs(const QString& newName);

// ---- Opening a format (mf_open_fmt.cpp) ----
// `OpenFmt`: makes name the open format of `MF`: the old format's contents
// remembered, the caption, the page, the boxes, the remembered and the
// automatic contents, the options and the tree's red mark. An empty name
// asks the user with the format list and receives the answer; nothing
// happens for an empty answer, nor for the open format (letter case
// counts) unless force. Each step after the caption runs on its own: one
// that fails leaves the others to finish the opening.
void OpenFmt(QString& name, bool force);
// The same for a name the caller does not want back, e.g. OpenFmt("", false).
inline void OpenFmt(QString&& name, bool force) { OpenFmt(name, force); }
// `InitFmt`: the canvas rebuilt for name (already the document's name)
// behind the progress window; a failing step is skipped, and
// the canvas shows again at the end.
void InitFmt(const QString& name);
// `LoadFmtTable`: grid laid out as `BoxParamGrid` and filled with the boxes
// of the format name (empty: the open format, and name receives it), by
// kind and then ID, label sides as text, font sizes times
// `FontScaleFactor`; a side or size that is no number takes its default
// alone (the side of a new box; the size as stored).
void LoadFmtTable(boxes::BoxParamGrid& grid, QString& name);

// ---- Remembered contents of the boxes on `PG` (mf_defaults.cpp) ----
// `SaveDefaults`: remembers the boxes' contents under format (the open
// one), passing "S" boxes on to the later pages of its page group; false
// when nothing was written.
bool SaveDefaults(const QString& format);
// While one lives, `SaveDefaults` leaves format's remembered contents as
// they are: a new format empties the canvas of the format it leaves, and
// those empty boxes must not be remembered over what the user had.
class KeepRememberedContents {
public:
    explicit KeepRememberedContents(const QString& format);
    ~KeepRememberedContents();
    KeepRememberedContents(const KeepRememberedContents&) = delete;
    KeepRememberedContents& operator=(const KeepRememberedContents&) = delete;

private:
    QString previous_;
};
// `LoadDefaults`: puts format's remembered contents back into the boxes,
// then refreshes the automatic contents.
void LoadDefaults(const QString& format);

// ---- The format tree `TV` (mf_format_tree.cpp) ----
// `LoadFormatTree`: builds the tree from `FormatTree`, making and storing
// the first one (every format filed into the default categories) when
// there is none; run once by the window's load, after the last format
// was opened. A stored text it cannot read is never overwritten: the
// default filing shows for this run, the user is told once, and the text
// is replaced only when the user changes the tree.
void LoadFormatTree();
// `BuildFormatTree`: the root, the categories and their formats; the open
// format and its category red, that category expanded.
void BuildFormatTree(FormatTreeView& tree, const std::map<int, QIcon>& images, const QStringList& categories,
                     const QList<QStringList>& groups);
// `SaveFormatTree`: writes `FormatTree` from the tree (two levels).
void SaveFormatTree(FormatTreeView& tree);
// `AddFormatNode`: files a new format into the first category named in its
// name (else "其他"), expands it and saves (unless save is false: the
// caller has filed it in the stored text already); a name already in the
// tree is not added again.
void AddFormatNode(FormatTreeView& tree, const QString& name, bool save = true);
// `RemoveTreeNode`: removes the node of that key with all below it, and saves.
void RemoveTreeNode(FormatTreeView& tree, const QString& key);
// `FindTreeNode`: the first node added whose key begins with keyPrefix and
// whose text is text; null when none.
QTreeWidgetItem* FindTreeNode(const FormatTreeView& tree, const QString& text, const QString& keyPrefix);
// `HighlightFormatNode`: the red mark moves from the old to the new open
// format (and their categories); `OpenFmt` calls it.
void HighlightFormatNode(const QString& oldName, const QString& newName);
// `DeleteFmt` on the main window (store/delete_fmt.h): the open format is
// refused, the user confirms, and the format's node leaves the tree.
bool DeleteFmt(const QString& name);
// The tree menus of `菜单`, acting on `TV`.`CurrentTreeNode`:
// "添加格式分类", "删除" and "改名".
void mAddClassNode_Click();
void mDelNode_Click();
void mReName_Click();

// A check box's Value as the format stores it: 0 unticked, 1 ticked, 2
// greyed. Setting a value other than these leaves the box as it is.
int CheckValue(const QCheckBox* box);
void SetCheckValue(QCheckBox* box, int value);

// The eight option items of the settings menu as views of the document's
// ticks: the document takes the items' ticks as they stand, then a tick of
// an item changes the document and a change of the document ticks the item.
void ShowMenuOptions(MF& mf);
// The option boxes `O2`(0..4) as views of the document's values in the same
// way; made before the boxes' own handlers are connected, so that those
// read the new value from the document.
void ShowOptionBoxes(MF& mf);

// "锁定格式", `O2`(2), as the document holds it: 0 open, 1 locked, 2 greyed.
// 0 while no main window is made.
int FormatLockValue();

}  // namespace mainwin
