# Shared by the bench/run_* scripts (sourced): the Release build of the
# benchmarks and the side-by-side figures against the Lua twins.
# BENCH_DIR overrides the build folder (default build-bench).

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${BENCH_DIR:-$root/build-bench}"

# Installs what is missing, configures the build folder once and builds the
# given targets.
bench_build() {
  "$root/scripts/setup"
  if [ ! -f "$build/CMakeCache.txt" ]; then
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DVALDORAN_BUILD_BENCH=ON -DVALDORAN_BUILD_TESTS=OFF
  fi
  cmake --build "$build" --parallel 4 --target "$@"
}

runs=3  # each figure the fastest of this many runs: the least disturbed one

field() { sed -n "s/.*$1=\([^ ]*\).*/\1/p" <<<"$2"; }

# The line of the fastest run: command, name, time field (the output lines
# that start with the name).
fastest() {
  local best="" line
  for _ in $(seq "$runs"); do
    line="$($1 | grep "^$2 ")"
    if [ -z "$best" ] || awk -v a="$(field "$3" "$line")" -v b="$(field "$3" "$best")" \
      'BEGIN { exit !(a < b) }'; then best="$line"; fi
  done
  echo "$best"
}

# Prints both lines and the ratio; fails where the hashes differ. Arguments:
# name, Valdoran's line, Lua's line, time field, hash field.
compare() {
  echo "$2"
  echo "$3"
  if [ "$(field "$5" "$2")" != "$(field "$5" "$3")" ]; then
    echo "$(basename "$0"): $1: the hashes differ" >&2
    exit 1
  fi
  awk -v n="$1" -v c="$(field "$4" "$2")" -v l="$(field "$4" "$3")" \
    'BEGIN { printf "%s: %.1f ns/cycle against Lua %.1f ns/cycle, ratio %.2f\n", n, c, l, c / l }'
}
