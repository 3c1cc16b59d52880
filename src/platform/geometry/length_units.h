#pragma once
// The units of length the program converts between, each fact once: twips
// (1,440 an inch) in the screen and print logic, millimetres in formats,
// points (72 an inch, as PostScript, PDF and CUPS's PPD sizes count) at
// Qt's page sizes and CUPS.
namespace platform {

constexpr double kTwipsPerInch = 1440.0;
constexpr double kMmPerInch = 25.4;
constexpr double kPointsPerInch = 72.0;

constexpr double kTwipsPerMm = kTwipsPerInch / kMmPerInch;
constexpr double kPointsPerMm = kPointsPerInch / kMmPerInch;
constexpr double kMmPerPoint = kMmPerInch / kPointsPerInch;

}  // namespace platform
