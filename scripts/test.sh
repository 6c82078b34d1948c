#!/usr/bin/env bash
# Builds Tornavex with its tests and runs every test (window tests on Qt's offscreen platform),
# then builds and runs the same suite again under AddressSanitizer and UndefinedBehaviorSanitizer,
# then builds the libFuzzer targets with clang and runs each for a fixed number of inputs.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
export QT_QPA_PLATFORM=offscreen
jobs="$(nproc)"
status=0

cmake -S . -B build -G Ninja -DTORNAVEX_TESTS=ON >/dev/null
cmake --build build -j"$jobs"
echo "== Tests"
ctest --test-dir build --output-on-failure -j"$jobs" || status=1

# Debug keeps the instrumented build quick; any finding aborts the test that made it.
cmake -S . -B build-sanitize -G Ninja -DTORNAVEX_TESTS=ON -DTORNAVEX_SANITIZE=ON \
      -DCMAKE_BUILD_TYPE=Debug >/dev/null
cmake --build build-sanitize -j"$jobs"
export ASAN_OPTIONS=halt_on_error=1:abort_on_error=1:detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
export LSAN_OPTIONS="suppressions=$PWD/tests/sanitizer/lsan.supp:print_suppressions=0"
# The soak measures resident memory over minutes of real ticks, the large tests drive the
# largest inputs the program accepts, and the bounded ones do so under a cap on the address
# space; under the sanitizers' slower code and their own memory bookkeeping (whose shadow
# alone passes any such cap) they would measure them, not us, so they run only above.
echo "== Tests under AddressSanitizer and UndefinedBehaviorSanitizer"
ctest --test-dir build-sanitize --output-on-failure -j"$jobs" -LE "soak|large|bounded" || status=1

# Each target runs a fixed number of inputs from a fixed seed, so its time is bounded and a run
# mostly repeats the last one; what it reads and writes (a copy of its seeds, new inputs, crash
# files) stays in a temporary folder.
# A target that does not build or finds a fault fails the run; the others still run. The targets
# build one after another, then run side by side, at most $jobs at once; each one's report is
# printed afterwards, in the order the targets are listed.
echo "== Fuzz targets"
fuzz_dir="$(mktemp -d)"
fuzz_status=0
# Builds one target: its name.
build_fuzz_target() {
  local target="$1" work="$fuzz_dir/$1"
  mkdir -p "$work/corpus"
  if ! cmake --build build-fuzz -j"$jobs" --target "$target" >"$work/build.log" 2>&1; then
    echo "$target: FAILED to build; log in $work/build.log"
    grep -E 'error|undefined reference' "$work/build.log" | head -n 20 || true
    return 1
  fi
}
# Runs one built target: its name, its number of runs, its own libFuzzer options.
run_fuzz_target() {
  local target="$1" runs="$2" work="$fuzz_dir/$1" start
  shift 2
  if [ -d "fuzz/corpus/${target%_fuzz}" ]; then cp fuzz/corpus/"${target%_fuzz}"/* "$work/corpus/"; fi
  start=$SECONDS
  if build-fuzz/fuzz/"$target" -seed=1 -runs="$runs" -timeout=20 "$@" -artifact_prefix="$work/" \
       "$work/corpus" >"$work/fuzz.log" 2>&1; then
    echo "$target: ok, $runs runs in $((SECONDS - start)) s"
    return 0
  fi
  echo "$target: FAILED after $((SECONDS - start)) s; the input and the log are in $work/"
  # The finding and the file written for it, without libFuzzer's progress lines.
  awk '/^(#[0-9]+|INFO:|[[:space:]]+NEW_FUNC)/ { next } { print } /^SUMMARY:/ { exit }' \
    "$work/fuzz.log" | head -n 50 || true
  grep -E 'Test unit written to' "$work/fuzz.log" || true
  return 1
}
if CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DTORNAVEX_FUZZ=ON -DTORNAVEX_TESTS=OFF \
     >"$fuzz_dir/configure.log" 2>&1; then
  # "target runs options" a line, as fuzz/CMakeLists.txt lists its targets.
  targets=()
  built=()
  while read -r target runs options; do
    case "$target" in '' | '#'*) continue ;; esac
    targets+=("$target")
    if build_fuzz_target "$target" >"$fuzz_dir/$target.report" 2>&1; then
      built+=("$target $runs $options")
    else
      echo 1 >"$fuzz_dir/$target.status"
    fi
  done <build-fuzz/fuzz/targets.txt
  running=0
  for line in ${built[@]+"${built[@]}"}; do
    read -r target runs options <<<"$line"
    if [ "$running" -ge "$jobs" ]; then
      wait -n || true
      running=$((running - 1))
    fi
    # shellcheck disable=SC2086  # the options are separate words
    if run_fuzz_target "$target" "$runs" $options </dev/null >>"$fuzz_dir/$target.report" 2>&1; then
      echo 0 >"$fuzz_dir/$target.status"
    else
      echo 1 >"$fuzz_dir/$target.status"
    fi &
    running=$((running + 1))
  done
  wait
  for target in ${targets[@]+"${targets[@]}"}; do
    cat "$fuzz_dir/$target.report"
    if [ "$(cat "$fuzz_dir/$target.status" 2>/dev/null)" != 0 ]; then fuzz_status=1; fi
  done
else
  cat "$fuzz_dir/configure.log"
  echo "fuzz targets: FAILED to configure"
  fuzz_status=1
fi
if [ "$fuzz_status" -eq 0 ]; then rm -rf "$fuzz_dir"; else status=1; fi
exit "$status"
