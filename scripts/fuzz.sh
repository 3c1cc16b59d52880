#!/usr/bin/env bash
# Builds every fuzz target of tests/fuzz/ with clang, libFuzzer, AddressSanitizer
# and UBSan into build-fuzz/, and runs each for the given seconds (default 60)
# on its corpus, JOBS readers at a time. An input that fails is written to build-fuzz/findings/<reader>/;
# once its fault is mended, copy it into tests/fuzz/corpus/<reader>/ so every
# build replays it.
#   scripts/fuzz.sh [seconds] [reader ...]
set -euo pipefail
# The machine is shared: JOBS bounds the parallel compilers and tests.
jobs=${JOBS:-3}
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
# clang and its libFuzzer runtime are needed here only, not by the program.
if ! command -v clang++ >/dev/null || ! ls /usr/lib/llvm-*/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a >/dev/null 2>&1; then
  SUDO=""; [[ $(id -u) -eq 0 ]] || SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends clang libclang-rt-dev
fi
seconds=${1:-60}
shift || true
flags="-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined"
CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELMORA_FUZZ=ON \
  -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
readers=("$@")
if ((${#readers[@]} == 0)); then
  for f in tests/fuzz/*_fuzz.cpp; do
    r=$(basename "$f" _fuzz.cpp)
    readers+=("$r")
  done
fi
targets=()
for r in "${readers[@]}"; do targets+=("fuzz_$r"); done
cmake --build build-fuzz --parallel "$jobs" --target "${targets[@]}"
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# One reader's run; its libFuzzer output goes to build-fuzz/logs/<reader>.log
# and its exit status to <reader>.rc.
fuzz_one() {
  local r=$1 findings=build-fuzz/findings/$1 work=build-fuzz/corpus-work/$1 rc=0 limits="-timeout=10 -rss_limit_mb=2048"
  local asan=$ASAN_OPTIONS
  # The workbook helper's path is fuzzed under the helper's own limits.
  # The sanitizer's quarantine of freed memory (256 MB by default) would
  # count toward them and end a long run though no input needs the room.
  if [[ $r == xls_helper ]]; then
    limits="-timeout=5 -rss_limit_mb=256"
    asan=$asan:quarantine_size_mb=16
  fi
  mkdir -p "$findings" "$work"
  # New interesting inputs go to a scratch folder; the kept corpus only
  # grows by hand, with inputs that once failed.
  ASAN_OPTIONS=$asan build-fuzz/tests/fuzz/fuzz_"$r" -max_total_time="$seconds" $limits \
    -artifact_prefix="$findings/" "$work" "tests/fuzz/corpus/$r" >"build-fuzz/logs/$r.log" 2>&1 || rc=$?
  echo "$rc" >"build-fuzz/logs/$r.rc"
}
# The readers run side by side, JOBS at a time, so a long run of every
# target takes the given seconds per group of JOBS, not per reader.
mkdir -p build-fuzz/logs
running=0
for r in "${readers[@]}"; do
  if ((running >= jobs)); then
    wait -n || true
    running=$((running - 1))
  fi
  echo "== $r: ${seconds}s"
  rm -f "build-fuzz/logs/$r.rc"
  fuzz_one "$r" &
  running=$((running + 1))
done
wait
status=0
for r in "${readers[@]}"; do
  if [[ "$(cat "build-fuzz/logs/$r.rc" 2>/dev/null)" == 0 ]]; then
    echo "== $r: $(grep -Eo 'Done [0-9]+ runs in [0-9]+ second' "build-fuzz/logs/$r.log" | tail -1)"
  else
    echo "== $r: FAILED, see build-fuzz/findings/$r/ and build-fuzz/logs/$r.log"
    status=1
  fi
done
exit $status
