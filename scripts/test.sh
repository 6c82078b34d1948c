#!/usr/bin/env bash
# Builds Tornavex with its tests and runs every test (window tests on Qt's offscreen platform),
# then builds and runs the same suite again under AddressSanitizer and UndefinedBehaviorSanitizer.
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
# The soak measures resident memory over minutes of real ticks; under the sanitizers' slower
# code and their own memory bookkeeping it would measure them, not us, so it runs only above.
echo "== Tests under AddressSanitizer and UndefinedBehaviorSanitizer"
ctest --test-dir build-sanitize --output-on-failure -j"$jobs" -LE soak || status=1
exit "$status"
