#pragma once
// What the open format's boxes hold: the document's half of the canvas. The
// boxes room registers every box the canvas makes (its `BoxIndex`, kind x
// 1000 + its number in the kind) with the row of its `BoxParamRow`, and
// keeps each box's content here in step with what the box shows, both
// ways: a box the clerk types into writes its content here, and a content
// changed here (an automatic fill, a link, a recalled bill) is shown by its
// box at once, running the box's own handlers as a typed change would.
//
// Automation, printing and the rest read and change the boxes here, never
// through a widget.
#include <QObject>
#include <QString>
#include <QtGlobal>

#include <array>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace document {

// The kinds of box, as `BoxKind` numbers them: 0 text, 1 check, 2 picture,
// 3 line, 4 label.
inline constexpr int kBoxKindCount = 5;

// One box of the canvas as the document holds it.
struct BoxContent {
    // The row of its `BoxParamRow`; 0 while it has none.
    qint32 row = 0;
    // A text box's text (its lines joined by CR LF), a check box's `Value`
    // ("0", "1" or "2"), a picture box's `LinkItem`; "" for the others.
    QString content;
    // A text box's frame (`BorderStyle`: 0 none, 1 a single line).
    int frame = 0;
    // The caption of a text, check or picture box's prompt label.
    QString label;
};

class BoxContents : public QObject {
    Q_OBJECT

public:
    // ---- The canvas's boxes, as the boxes room registers them -------------
    // The one set of boxes that shows the contents: the newest to say so.
    // Other sets (a window on its way out) no longer write here.
    void SetShownBy(const void* boxes) { shownBy_ = boxes; }
    bool IsShownBy(const void* boxes) const { return shownBy_ == boxes; }
    // No box at all (the canvas unloaded, or no canvas).
    void Clear();
    // The next box of its kind, holding content and showing frame (no
    // signal): boxIndex must be kind x 1000 + Count(kind) + 1; any other
    // index (or a kind outside 0..4) is ignored.
    void Add(int boxIndex, const QString& content = QString(), int frame = 0);
    // The box's row, as its Tag now reads; ignored for a box not held.
    void SetRow(int boxIndex, qint32 row);

    // ---- Reading -------------------------------------------------------------
    // The boxes of a kind: kind x 1000 + 1 .. kind x 1000 + Count(kind);
    // 0 for a kind outside 0..4.
    int Count(int kind) const;
    // The box of that index; null for any index not held.
    const BoxContent* Find(int boxIndex) const;
    // The first box of the kind whose row is row (the lowest index).
    std::optional<int> IndexOfRow(int kind, qint32 row) const;
    // The content of a box; "" for a box not held.
    QString Content(int boxIndex) const;
    int Frame(int boxIndex) const;
    QString Label(int boxIndex) const;

    // ---- Changing -------------------------------------------------------------
    // Emits ContentChanged when the content differs from the one held; a
    // box not held changes nothing.
    void SetContent(int boxIndex, const QString& content);
    // Emits FrameChanged whenever the box is held: the box shows the frame
    // even where it showed another meanwhile (a label sheet's records put
    // back what the bill showed).
    void SetFrame(int boxIndex, int frame);
    // The prompt label's caption, as the label shows it; no signal.
    void SetLabel(int boxIndex, const QString& label);

signals:
    void ContentChanged(int boxIndex);
    void FrameChanged(int boxIndex);

private:
    BoxContent* At(int boxIndex);
    void Unindex(int kind, qint32 row, int boxIndex);

    std::array<std::vector<BoxContent>, kBoxKindCount> boxes_;
    // (kind, row) -> the indexes of the boxes of that row, lowest first.
    std::map<std::pair<int, qint32>, std::vector<int>> byRow_;
    const void* shownBy_ = nullptr;
};

}  // namespace document
