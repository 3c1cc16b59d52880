// Tabs 1 and 2, the batch data and the print history: a keyword box and a
// row of buttons above a grid that fills the rest of the page.
#include "mainwin/mf.h"

#include "mainwin/designer/mf_control_factory.h"
#include "platform/grid/flex_grid.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace mainwin {
namespace {

using ctl::ControlName;

struct ButtonRow {
    Command index;  // into `COM`
    const char* caption;
    const char* hint;
    double width;
};

// Buttons whose design caption lives in a picture get a short word here.
const ButtonRow kBatchButtons[] = {
    {kSearchBatch, "查找", "", 900},
    {kShowBatchRecord, "打印当前记录", "", 1500},
    {kExportBatch, "导出", "", 900},
    {kImportBatch, "导入", "从XLS或CSV格式表格导入要批量打印的数据。", 900},
    {kDeleteBatchRows, "删除", "删除已导入的批量打印数据。", 900},
    {kClearBatch, "清空", "清除所有已经导入的批量数据。", 900},
};

const ButtonRow kHistoryButtons[] = {
    {kSearchHistory, "查找", "根据左侧输入的关键词查找相关历史记录。", 900},
    {kShowAllHistory, "显示全部", "", 1200},
    {kReprintHistory, "再次打印", "再次打印选中的历史打印记录内容。", 1200},
    {kDeleteHistoryRows, "删除", "删除选中的历史打印记录。", 900},
    {kDeleteAllHistory, "全部删除", "清空所有历史打印记录。", 1200},
    {kExportHistory, "导出", "将历史打印记录导出成XLS或CSV格式表格文件。", 900},
    {kHistoryStatistics, "统计", "", 900},
    {kHistoryColumnOrder, "列顺序", "", 1050},
};

constexpr ctl::Rect kKeywordTitle{60, 150, 840, 255};
constexpr ctl::Rect kKeywordBox{900, 75, 2400, 330};
constexpr double kButtonsLeft = 3390;
constexpr double kGridTop = 510;
constexpr ctl::Rect kGridDesign{-10, kGridTop, 18000, 10000};

// The buttons left to right, after the keyword box.
template <size_t N>
void PlaceButtonRow(QFrame* page, const ButtonRow (&rows)[N], CtlArray<QPushButton>& com) {
    double left = kButtonsLeft;
    for (const ButtonRow& row : rows) {
        QPushButton* button = ctl::MakeButton(page, ControlName("COM", row.index),
                                              QString::fromUtf8(row.caption), {left, 60, row.width, 360});
        button->setToolTip(QString::fromUtf8(row.hint));
        com[row.index] = button;
        left += row.width + 60;
    }
}

}  // namespace

void MF::BuildBatchPage() {
    QFrame* page = Pic.at(1);
    Label3[1] = ctl::MakeLabel(page, ControlName("Label3", 1), QStringLiteral("关键词："), kKeywordTitle);
    KW1 = ctl::MakeTextBox(page, QStringLiteral("KW1"), QString(), kKeywordBox);
    PlaceButtonRow(page, kBatchButtons, COM);

    MSF[1] = ctl::MakeGrid(page, ControlName("MSF", 1), kGridDesign);
    ctl::ShapeGrid(MSF[1], 2, 7, 2, 1);
    // Shown over a cell only while the cell is being edited.
    TM = ctl::MakeTextBox(page, QStringLiteral("TM"), QString(), {0, kGridTop, 1500, 300});
    TM->hide();
    // The counter and the scroll bar on the bill page step through this
    // page's records.
    WireBatchCounter();
}

void MF::BuildHistoryPage() {
    QFrame* page = Pic.at(2);
    Label3[0] = ctl::MakeLabel(page, ControlName("Label3", 0), QStringLiteral("关键词："), kKeywordTitle);
    KWord = ctl::MakeTextBox(page, QStringLiteral("KWord"), QString(), kKeywordBox);
    PlaceButtonRow(page, kHistoryButtons, COM);
    COM.at(kShowAllHistory)->setEnabled(false);  // until a search cuts the list

    MSF[2] = ctl::MakeGrid(page, ControlName("MSF", 2), kGridDesign);
    ctl::ShapeGrid(MSF[2], 1, 7, 1, 1);
    // Both grids exist now: the editor over the batch grid, the history
    // grid's header.
    WireGridEditing();
}

}  // namespace mainwin
