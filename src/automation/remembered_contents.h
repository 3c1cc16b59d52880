#pragma once
// Remembered contents (table `默认`): what the boxes of a format held when
// the user left it comes back when the format is opened again. One row per
// box with a value: the format's name, the box's ID (a `Fmt.ID`, or its
// `TempBoxID` while it was never saved) and its value (box_values.h). The
// boxes are the open format's, as the document holds them, with the rows
// the document owns.
//
// A box whose label begins with a capital "S" also passes its value on to
// the boxes of the same label on the later pages of the format's
// `PageFormatGroup`, so that a set of sheets is filled from its first one.
#include <QString>

#include <vector>

namespace automation {

// The open format's place in its `PageFormatGroup`, as `GetPageFormats`
// and the page numbers give it; the default is a format standing alone.
struct PageGroup {
    struct Page {
        QString format;
        double number = 0;
    };
    double currentPage = 0;     // the open format's page number
    std::vector<Page> others;   // the group's other pages, in name order
};

// `SaveDefaults`: replaces the remembered contents of format (the open
// format) by its boxes' present values, and passes the values of "S" boxes
// on to the group's pages numbered at least as high as the open one. All rows are written in one transaction: when
// any write fails, the format keeps its earlier rows and the result is
// false (with a warning on standard error).
bool SaveDefaults(const QString& format, const PageGroup& group = {});

// `LoadDefaults`: puts the remembered contents of format into the open
// format's boxes found by ID (rows of boxes that are gone change nothing),
// then refills the automatic contents (`FillAutoNumberBoxes`,
// `FillCipherBoxes`) over what was remembered. A failing step is skipped
// with a warning.
void LoadDefaults(const QString& format);

}  // namespace automation
