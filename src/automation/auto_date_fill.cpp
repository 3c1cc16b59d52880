// `AutoFillBoxes`: today's date into every date box, in the box's own
// layout, and every text box converted again by its data type.
#include "automation/auto_fill.h"

#include "automation/box_data_type.h"
#include "automation/convert_box_text.h"
#include "automation/custom_date.h"
#include "automation/open_text_boxes.h"
#include "platform/runtime/clock.h"
#include "platform/runtime/vb_dates.h"

namespace automation {
namespace {

// The whole dates go to the conversion in a layout the date reader takes
// back; the conversion then writes them in the box's own layout.
const QString kDateForConversion = QStringLiteral("YYYY-MM-DD");

// Step 2: what the box gets before its conversion. The numbers and dates
// are written with our own digits, never by the machine's locale.
QString ValueFor(int index, int code, const QDateTime& now) {
    switch (code) {
    case kChineseYear:
    case kArabicYear: return QString::number(now.date().year());
    case kChineseMonth:
    case kArabicMonth: return QString::number(now.date().month());
    case kChineseDay:
    case kArabicDay: return QString::number(now.date().day());
    case kDateChinese:
    case kDateDashed:
    case kMonthDayChinese:
    case kMonthDayDashed: return platform::FormatDate(now, kDateForConversion);
    case kCustomDate:
    case kCustomDate2: return FormatCustomDate(now, code);
    default: return OpenBoxText(index);
    }
}

}  // namespace

void AutoFillBoxes() {
    // One moment for the whole bill: a fill running over midnight must
    // not date its boxes on two days.
    const QDateTime now = platform::Now();
    ForEachOpenTextBox([&](int index, qint32 row, boxes::BoxParamGrid& grid) {
        const QString value = ValueFor(index, TypeCodeOfRow(grid, row), now);
        SetOpenBoxText(index, ConvertBoxText(index, value));
    });
}

}  // namespace automation
