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
  cmake --build "$build" --parallel 3 --target "$@"
}

runs=5  # each figure the fastest of this many runs: the least disturbed one

field() { sed -n "s/.*$1=\([^ ]*\).*/\1/p" <<<"$2"; }

# The faster of two output lines by their time field.
faster() {
  if [ -z "$1" ] || awk -v a="$(field "$3" "$2")" -v b="$(field "$3" "$1")" 'BEGIN { exit !(a < b) }'; then
    echo "$2"
  else
    echo "$1"
  fi
}

# Runs Valdoran's and Lua's side of a workload in turn, `runs` times each,
# so that a disturbance of the machine meets both alike, and prints the
# fastest line of each and the ratio; fails where the hashes differ.
# Arguments: name, Valdoran's command, its line's name, Lua's command, its
# line's name, time field, hash field.
compare() {
  local ours="" theirs=""
  for _ in $(seq "$runs"); do
    ours="$(faster "$ours" "$($2 | grep "^$3 ")" "$6")"
    theirs="$(faster "$theirs" "$($4 | grep "^$5 ")" "$6")"
  done
  echo "$ours"
  echo "$theirs"
  if [ "$(field "$7" "$ours")" != "$(field "$7" "$theirs")" ]; then
    echo "$(basename "$0"): $1: the hashes differ" >&2
    exit 1
  fi
  awk -v n="$1" -v c="$(field "$6" "$ours")" -v l="$(field "$6" "$theirs")" \
    'BEGIN { printf "%s: %.1f ns/cycle against Lua %.1f ns/cycle, ratio %.2f\n", n, c, l, c / l }'
}
