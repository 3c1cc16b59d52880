// The format exchange benchmark, in two parts:
//   1. format files: a large format exported and imported anew;
//   2. the web catalogue (exchange_bench_catalogue.cpp).
// Each part prints its figures and targets; the exit code counts the
// targets missed.
#include "canvas_fixture.h"
#include "exchange_bench_catalogue.h"
#include "exchange_bench_files.h"

#include <cstdio>

int main(int argc, char** argv) {
    benchfixture::BenchStart start("exchange", argc, argv);
    if (!start.Ready())
        return 2;
    int missed = 0;
    // Format files exported and imported.
    missed += exchangebench::ExportImportFigures();
    // The web catalogue.
    missed += exchangebench::RunCatalogueFigures();
    start.RemoveFolder();
    std::printf(missed ? "%d target(s) missed\n" : "all targets met\n", missed);
    return missed ? 1 : 0;
}
