#include "printing/check_figure.h"

#include "platform/printing/drawing_surface.h"
#include "platform/printing/print_job.h"
#include "platform/program/warn.h"
#include "platform/tell/message_box.h"
#include "store/program_globals.h"

#include <QPageSize>

namespace printing {
namespace {

constexpr qint32 kBlack = 0x000000;
constexpr qint32 kSheetEdge = 0x808080;
constexpr qint32 kMeasureLine = 0x0000FF;  // red, &HBBGGRR

const QString kCheckFigureQuestion =
    QStringLiteral("您是否需要打印校验图形？如果要打印，请在打印机中放好A4纸一张。");

// The part of the sheet the dialog's picture shows, in mm.
constexpr double kSheetShownWidth = 40.0;
constexpr double kSheetShownHeight = 30.0;

// Step 3: A4 portrait. A refused paper only leaves a trace: the square is
// measured from the sheet's corner, whatever the sheet.
void PrepareA4Portrait(platform::PrintJob& printer) {
    if (!printer.SetOrientation(platform::kOrientationPortrait)) platform::Warn(printer.LastError());
    if (!printer.SetPaperSize(QPageSize(QPageSize::A4))) platform::Warn(printer.LastError());
}

// Steps 4 and 5: the square, then the end of the document, which sends
// the sheet. A job that never started is ended all the same, so that no
// half-open job is left on the printer.
QString PrintSquare(platform::PrintJob& printer) {
    platform::DrawingSurface* surface = printer.Surface();
    if (surface == nullptr) return printer.LastError();
    surface->SetScaleMode(platform::kScaleMillimeters);
    QString failure;
    if (!DrawCheckFigure(*surface)) failure = surface->LastError();
    if (!printer.EndDoc() && failure.isEmpty()) failure = printer.LastError();
    return failure;
}

}  // namespace

bool DrawCheckFigure(platform::DrawingSurface& surface) {
    if (!surface.SetScaleMode(platform::kScaleMillimeters)) return false;
    return surface.Line(kCheckSquareFrom, kCheckSquareFrom, kCheckSquareTo, kCheckSquareTo, kBlack,
                        true, true);
}

void PrintCheckFigure(platform::PrintJob& printer) {
    if (store::SelResult.isEmpty()) return;
    if (!platform::AskYesNo(kCheckFigureQuestion, QStringLiteral("校验图形打印"))) return;
    PrepareA4Portrait(printer);
    const QString failure = PrintSquare(printer);
    // The offset dialog opens after this either way; the user should know
    // there is no sheet to measure.
    if (!failure.isEmpty()) platform::MsgBox(failure);
}

QImage CheckFigureSheet(double pixelsPerMm) {
    QImage sheet(qRound(kSheetShownWidth * pixelsPerMm), qRound(kSheetShownHeight * pixelsPerMm),
                 QImage::Format_RGB32);
    sheet.setDotsPerMeterX(qRound(pixelsPerMm * 1000));
    sheet.setDotsPerMeterY(qRound(pixelsPerMm * 1000));
    sheet.fill(Qt::white);
    platform::DrawingSurface surface(sheet);
    DrawCheckFigure(surface);
    // The sheet's left and top edges, and the two distances to measure.
    const double middle = (kCheckSquareFrom + kCheckSquareTo) / 2;
    const double onePixel = 1.0 / pixelsPerMm;
    surface.Line(0, 0, kSheetShownWidth, 0, kSheetEdge);
    surface.Line(0, 0, 0, kSheetShownHeight, kSheetEdge);
    surface.Line(onePixel, middle, kCheckSquareFrom, middle, kMeasureLine);
    surface.Line(middle, onePixel, middle, kCheckSquareFrom, kMeasureLine);
    surface.End();
    return sheet;
}

}  // namespace printing
