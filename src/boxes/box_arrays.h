#pragma once
// The input boxes of the page canvas `PG`: the five control arrays of the
// box kinds (`TT` text boxes, `CC` check boxes, `II` picture boxes, `LN`
// lines, `LB` labels), the array of the boxes' prompt labels (`LL`), the
// live counts (`BoxCounts`), and the look-ups by which the rest of the
// program walks and finds the boxes of the open format.
//
// Element kind x 1000 of each box array and element 0 of `LL` are the
// hidden templates; the live boxes of kind K are K x 1000 + 1 ..
// K x 1000 + `BoxCounts`(K), without gaps, and a text, check or picture
// box's `NameLabel` is the `LL` element of the same index. No single box
// is ever removed: removal unloads all boxes, and the canvas is rebuilt
// from `BoxParamGrid`.
//
// The main window holds the one instance for its canvas.
#include "boxes/box_array.h"
#include "boxes/box_layer.h"
#include "boxes/box_tag_index.h"
#include "boxes/check_box.h"
#include "boxes/contents_mirror.h"
#include "boxes/label_box.h"
#include "boxes/line_box.h"
#include "boxes/name_label.h"
#include "boxes/picture_box.h"
#include "boxes/text_box.h"

#include <QObject>
#include <QPointer>
#include <QtGlobal>

#include <array>
#include <functional>
#include <map>

namespace boxes {

class BoxParamGrid;

class BoxArrays {
public:
    explicit BoxArrays(BoxParamGrid& grid);
    ~BoxArrays();
    BoxArrays(const BoxArrays&) = delete;
    BoxArrays& operator=(const BoxArrays&) = delete;

    // Makes the hidden templates on the canvas, with their design values;
    // every box is made on the same canvas, in its box layer (box_layer.h).
    void CreateTemplates(QWidget* canvas);
    QWidget* Canvas() const { return canvas_; }
    BoxParamGrid& Grid() const { return grid_; }

    BoxArray<TextBox> TT{"TT"};
    BoxArray<CheckBox> CC{"CC"};
    BoxArray<PictureBox> II{"II"};
    BoxArray<LineBox> LN{"LN"};
    BoxArray<LabelBox> LB{"LB"};
    BoxArray<NameLabel> LL{"LL"};

    // The array of a kind, as a map from index to control. Throws
    // std::out_of_range for a kind outside 0..4.
    const std::map<int, QWidget*>& ArrayOf(int kind) const;

    // ---- Counts ---------------------------------------------------------
    // `BoxCounts`(kind): the live boxes of a kind. Throws std::out_of_range
    // for a kind outside 0..4.
    int BoxCounts(int kind) const;
    // `ResetCtlCount`: all five counts 0 (the boxes themselves stay).
    void ResetCtlCount();

    // ---- Making and removing boxes --------------------------------------
    // `UnloadAllCtl`: removes every box, kind by kind, each text, check and
    // picture box's `NameLabel` right after it; all counts become 0. The
    // controls are taken off the canvas at once, with the box layer that
    // holds them, and deleted once control returns to the event loop, so a
    // box may unload the canvas from its own event handler.
    void UnloadAllCtl();

    // `LoadNewCtl`: makes the next box of kind as a copy of its template,
    // visible, with its `NameLabel` for kinds 0-2. A row of 0 or less asks
    // `SaveCtlToRow` for a new `BoxParamRow` and the caller's variable
    // receives its number. The box's Tag becomes the row.
    //
    // A kind that already has 999 boxes gets no more (the next index would
    // name a box of the next kind): the user is told "每种输入框最多999个！"
    // and the result is null; a rebuild that meets the limit says so once
    // per kind until the next unload. A kind outside 0..4 throws
    // std::out_of_range.
    QWidget* LoadNewCtl(int kind, qint32& row);

    // The box layer that holds the boxes (box_layer.h), made, shown, when
    // there is none; null before `CreateTemplates`. A rebuild hides the new
    // layer while it makes the boxes and shows it once: a hidden box is
    // placed, sized and laid out when it is shown, not at every change on
    // the way.
    QWidget* Layer();

    // How `LoadNewCtl` gets the row of a new box: `SaveCtlToRow`, which
    // appends a row and writes the new control into it, returning the
    // row. Until one is installed, the new row holds the defaults of a new
    // box and its kind.
    using SaveCtlToRowFn = std::function<qint32(QWidget* box)>;
    void SetSaveCtlToRow(SaveCtlToRowFn saveCtlToRow) { saveCtlToRow_ = std::move(saveCtlToRow); }

    // Told of every box `LoadNewCtl` makes, before it gets its row: the
    // main window connects the box's events to its handlers. A box kept
    // through a rebuild is not made again, and keeps its connections.
    using BoxLoadedFn = std::function<void(QWidget* box, int kind)>;
    void SetBoxLoaded(BoxLoadedFn boxLoaded) { boxLoaded_ = std::move(boxLoaded); }

    // `SetCtlLabelPos`: puts a text, check or picture box's prompt label
    // beside it (any other control: nothing). A null label becomes the
    // `NameLabel` of the box's row; side -1 becomes the side in the box's
    // row; both are written back. Sides 0-3 place the label above, left,
    // right or below; any other side leaves it where it is. Failures (no
    // box, no row, no label) throw.
    void SetCtlLabelPos(QWidget* box, NameLabel*& label, qint16& side);
    // The same with the box's own label and side.
    void SetCtlLabelPos(QWidget* box);

    // ---- The document ---------------------------------------------------
    // From now on the boxes show what contents holds and write into it what
    // they come to show (contents_mirror.h); null: they show nothing of a
    // document. The main window's canvas shows the open format's.
    void ShowContents(document::BoxContents* contents) { mirror_.Show(contents); }
    document::BoxContents* Contents() const { return mirror_.Contents(); }

    // ---- Look-ups ---------------------------------------------------------
    // `GetCtlByIndex`: the live box with that `BoxIndex`; null for every
    // other value (the templates included) and for an index beyond the
    // kind's count. Never fails.
    QWidget* GetCtlByIndex(qint32 index) const;

    // `LastCtlIndex` / `TopCtlIndex`: kind x 1000 + `BoxCounts`(kind), the
    // newest box of the kind. Throw std::out_of_range for a kind outside
    // 0..4.
    qint16 LastCtlIndex(int kind) const;
    qint32 TopCtlIndex(int kind) const;

    // `GetCtlByRow`: the box of a row: the first live box of the row's kind
    // (column 17) whose Tag reads as row; null when none. Throws when the
    // row is outside the grid or its kind is no number or not 0..4.
    QWidget* GetCtlByRow(qint32 row) const;
    // `GetCtlIndexByRow`: the index of that box; throws when there is none.
    qint16 GetCtlIndexByRow(qint32 row) const;
    // `GetCtlByID`: the box of the first row whose column 0 holds id; null
    // when no row does. Constant time. Throws when column 0 of a row above
    // the match is no number, or the row's kind cannot be read.
    QWidget* GetCtlByID(qint32 id) const;
    // `GetCtlIndexByID`: 0 for an id of 0 or less (without searching), for
    // an identity no box has, and on any failure.
    qint16 GetCtlIndexByID(qint32 id) const;

    // The prompt label of a text, check or picture box (`LL` of the box's
    // index); null for other controls.
    NameLabel* NameLabelOf(const QWidget* box) const;

private:
    template <class Box>
    Box* LoadElement(BoxArray<Box>& array, int templateIndex, int index);
    template <class Box>
    void UnloadElement(BoxArray<Box>& array, int index);
    template <class Box>
    void AddTemplate(BoxArray<Box>& array, Box* box, int index);
    void Track(QWidget* control, int kind, int index);
    void Forget(QWidget* control);
    void Refuse(int kind, qint32 row);
    qint32 NewRowFor(QWidget* box, int kind);
    int& CountOf(int kind);

    BoxParamGrid& grid_;
    QWidget* canvas_ = nullptr;
    // Made with the first box after the templates or an unload.
    QPointer<BoxLayer> layer_;
    std::array<int, 5> counts_{};
    BoxTagIndex tagIndex_;
    SaveCtlToRowFn saveCtlToRow_;
    BoxLoadedFn boxLoaded_;
    // Kinds whose limit a rebuild has reported since the last unload.
    std::array<bool, 5> limitReported_{};
    // Context of the connections to the controls: they end with this.
    QObject guard_;
    ContentsMirror mirror_{*this};
};

}  // namespace boxes
