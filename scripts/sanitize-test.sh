#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer
# into build-asan/ and runs the whole suite there (arguments go to ctest:
# `scripts/sanitize-test.sh -R Xls` runs only those tests). Not part of
# ./test.sh: run it before closing a piece of work.
#
# Every sanitizer report of every process the tests start counts, and one
# fails the run, even where the process's end reads as something else (a
# workbook helper that dies of undefined behaviour is a damaged workbook
# to the program). AddressSanitizer writes its reports into files of
# their own (log_path); GCC's undefined-behaviour runtime, linked beside
# it, writes to standard error whatever its log_path says, so the children
# pass their standard error on (the program does for its workbook helper
# when it sees these options) and the run reads every test's whole output.
set -euo pipefail
# The machine is shared: JOBS bounds the parallel compilers and tests.
jobs=${JOBS:-3}
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
flags="-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined"
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="$flags" >/dev/null
cmake --build build-asan --parallel "$jobs"
export QT_QPA_PLATFORM=offscreen
reports=$PWD/build-asan/sanitizer-reports
rm -rf "$reports"
mkdir -p "$reports"
# Leaks are not judged: fontconfig and the Qt platform plugins keep caches
# for the life of the process, which the leak checker reports at exit.
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1:strict_string_checks=1:suppressions=$PWD/scripts/asan.supp:log_path=$reports/asan
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1:log_path=$reports/ubsan
cd build-asan
status=0
# Passed tests' output whole, not cut to ctest's first kilobyte.
ctest --output-on-failure --parallel "$jobs" --test-output-size-passed 268435456 \
  --test-output-size-failed 268435456 "$@" || status=$?

# A report is one "ERROR: …Sanitizer" (address) or "runtime error:"
# (undefined behaviour) line, in a log file or in a test's output.
pattern='ERROR: [A-Za-z]*Sanitizer|runtime error: '
count=0
for log in "$reports"/* Testing/Temporary/LastTest.log; do
  [[ -f "$log" ]] || continue
  found=$(grep -cE "$pattern" "$log" || true)
  if ((found > 0)); then
    echo "== $found sanitizer report(s) in $log:"
    grep -E -B2 -A12 "$pattern" "$log" | head -200
    count=$((count + found))
  fi
done
echo "sanitizer reports: $count"
if ((count > 0)); then
  exit 1
fi
exit "$status"
