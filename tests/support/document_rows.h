#pragma once
// The rows of an open format's boxes for a test without the main window:
// adopted into the document for the fixture's life, as the main window
// adopts its own, so that the rules reading the open format find them.
#include "boxes/box_param_grid.h"
#include "document/open_format.h"

#include <memory>

namespace testsupport {

class DocumentRows {
public:
    DocumentRows() : grid(document::Open().AdoptRows(std::make_unique<boxes::BoxParamGrid>())) {}
    ~DocumentRows() { document::Open().DropRows(&grid); }
    DocumentRows(const DocumentRows&) = delete;
    DocumentRows& operator=(const DocumentRows&) = delete;

    boxes::BoxParamGrid& grid;
};

}  // namespace testsupport
