#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer, ASan + UBSan) into build-fuzz/
# and runs each for SECONDS (default 60), one after the other, from seeds
# made of the project's own fixtures (and the outside corpus of pages when it
# is there). A crash, a leak, a sanitizer report, an input that takes over a
# second (FUZZ_TIMEOUT, wall-clock: raise it on a machine shared with
# builds) or more than 2 GB fails the run; the input is kept in
# fuzz-artifacts/TARGET/, named in the output. Inputs that once failed are
# kept in fuzz/regressions/TARGET/ and are run first, every time.
#   scripts/fuzz.sh [SECONDS] [TARGET...]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
shift || true
targets=("$@")
timeout=${FUZZ_TIMEOUT:-1}
[ ${#targets[@]} -gt 0 ] || targets=(page data_file registry backup native_messaging postal_table)

bash scripts/setup.sh --fuzz
options=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DHAKOBUNE_FUZZ=ON -DHAKOBUNE_BUILD_GUI=OFF
  -DBUILD_TESTING=OFF -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang)
if command -v ccache >/dev/null; then
  options+=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
  export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
fi
cmake -S . -B build-fuzz -G Ninja -DHAKOBUNE_WERROR=ON "${options[@]}" >/dev/null
cmake --build build-fuzz -j "$(nproc 2>/dev/null || echo 2)" --target make_seeds \
  $(printf 'fuzz_%s ' "${targets[@]}")

work=build-fuzz/work
rm -rf "$work/seeds"
build-fuzz/bin/make_seeds "$work/seeds"

seed_dirs() {
  local target=$1
  case $target in
    page)
      printf "%s\n" tests/pages tests/pages/dom examples
      # Real entry forms others wrote, read in place where they are.
      [ -d ../shared/corpus ] && find ../shared/corpus -type f -name '*.htm*' -printf '%h\n' | sort -u
      ;;
    *) echo "$work/seeds/$target" ;;
  esac
  [ -d "fuzz/regressions/$target" ] && echo "fuzz/regressions/$target"
  return 0
}

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:symbolize=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
failed=()
for target in "${targets[@]}"; do
  artifacts=fuzz-artifacts/$target
  corpus=$work/corpus/$target
  mkdir -p "$artifacts" "$corpus"
  mapfile -t seeds < <(seed_dirs "$target")
  log=$work/$target.log
  echo "fuzz: $target for ${seconds}s (failing inputs go to $artifacts/)"
  if [ -d "fuzz/regressions/$target" ] && ! build-fuzz/bin/fuzz_$target -timeout="$timeout" \
      -close_fd_mask=3 -rss_limit_mb=2048 -artifact_prefix="$artifacts/" fuzz/regressions/$target/* >"$log" 2>&1; then
    echo "fuzz: $target FAILED on a kept regression input; see $log and $artifacts/"
    failed+=("$target")
    continue
  fi
  if build-fuzz/bin/fuzz_$target -max_total_time="$seconds" -timeout="$timeout" -rss_limit_mb=2048 \
      -max_len=1048576 -close_fd_mask=3 -artifact_prefix="$artifacts/" \
      "$corpus" "${seeds[@]}" >"$log" 2>&1; then
    echo "fuzz: $target clean: $(grep -E '^Done' "$log" || true)"
  else
    echo "fuzz: $target FAILED; the input is in $artifacts/, the report in $log:"
    grep -E 'ERROR:|SUMMARY:|runtime error|Test unit written' "$log" | head -5 || true
    failed+=("$target")
  fi
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz: failed: ${failed[*]}"
  exit 1
fi
echo "fuzz: every target ran clean"
