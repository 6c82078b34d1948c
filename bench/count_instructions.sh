#!/bin/bash
# Instructions per antenna and direction under callgrind, a figure that does not depend on the
# machine's load: bench/count_instructions.sh BUILD_DIR sweep|sweep-items|tick|export N [ROUNDS]
# A sweep and a tick touch every antenna for each of 361 directions, an export for 360.
# With KEEP=1 the callgrind.out file stays for callgrind_annotate.
set -euo pipefail
build=$1 what=$2 count=$3 rounds=${4:-2}
out=$(mktemp /tmp/tornavex-callgrind.XXXXXX)
QT_QPA_PLATFORM=offscreen valgrind --tool=callgrind --toggle-collect='*ProfiledRounds*' \
  --callgrind-out-file="$out" "$build/bench/tornavex-profile" "$what" "$count" "$rounds" \
  >/dev/null 2>"$out.log" || { cat "$out.log" >&2; exit 1; }
total=$(sed -n 's/^summary: //p' "$out")
directions=361
[ "$what" = export ] && directions=360
awk -v t="$total" -v n="$count" -v r="$rounds" -v d="$directions" -v w="$what" \
  'BEGIN { printf "%s N=%d: %.0f instructions per round, %.1f per antenna and direction\n",
           w, n, t / r, t / (r * n * d) }'
if [ "${KEEP:-0}" = 1 ]; then echo "kept $out"; else rm -f "$out"; fi
rm -f "$out.log"
