#pragma once
// The main window with the PDF printer as the current printer, writing its
// jobs into a folder of the test's own, one copy a bill. Skipped where
// poppler-utils, the judge of the printed pages, is missing.
#include "open_format_fixture.h"

#include "platform/printing/print_job.h"
#include "platform/printing/printer_list.h"
#include "store/print_copies.h"

#include <QStandardPaths>
#include <QTemporaryDir>

namespace openfmt {

class PdfPrinterTest : public OpenFormatTest {
protected:
    void SetUp() override {
        OpenFormatTest::SetUp();
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            GTEST_SKIP() << "poppler-utils is not installed";
        ASSERT_TRUE(pdfDir_.isValid());
        platform::SetPdfFolder(pdfDir_.path());
        ASSERT_TRUE(platform::MakeCurrentPrinter(platform::PdfPrinterName()));
        store::PrintCopies = 1;
    }
    void TearDown() override {
        platform::SetPdfFolder(QString());
        OpenFormatTest::TearDown();
    }

    QTemporaryDir pdfDir_;
};

}  // namespace openfmt
