#pragma once
// The web catalogue half of the exchange benchmark.

namespace exchangebench {

// Runs the catalogue figures and prints them; the number of targets missed
// (2 when the run could not be set up).
int RunCatalogueFigures();

}  // namespace exchangebench
