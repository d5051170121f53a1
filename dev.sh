#!/usr/bin/env bash
# Developer entry point.  ./dev.sh run   builds and starts QUORIX on the example survey.
#                         ./dev.sh test  builds and runs every test: GCC plain and sanitized, clang.
set -euo pipefail
cd "$(dirname "$0")"
root=$(pwd)

# What building and running needs (libpng and the Hershey font data for the
# drawing layer among it; ReadStat for the exported statistics files), and
# what the tests need besides: the frameworks, the second readers of their
# output files (Ghostscript and hp2xx for the graphs, PSPP, R's haven and
# pandas for the exports),
# SciPy to check the statistics against, clang for the second compiler,
# groff for the man page and tmux for a real terminal to show the graphics
# screen in. The plain GCC build is a Release build, whose optimiser finds
# warnings that -O2 does not.
run_pkgs=(cmake ninja-build g++ pkg-config libncurses-dev libboost-math-dev libpng-dev hershey-fonts-data libreadstat-dev)
test_pkgs=(libgtest-dev libgmock-dev libbenchmark-dev ghostscript hp2xx python3-dbfread gdal-bin python3-scipy clang groff-base tmux pspp r-cran-haven python3-pandas)

need_pkgs() {
  local missing=()
  for p in "$@"; do
    dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
  done
  if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    $sudo apt-get update -q
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q "${missing[@]}"
  fi
}

# Every build here treats warnings as errors.
configure() {  # configure DIR [cmake options...]
  local dir=$1; shift
  cmake -S "$root" -B "$dir" -G Ninja -DQX_WERROR=ON "$@" >/dev/null
}

# QX_JOBS limits the parallel jobs (several builds sharing one machine).
jobs="${QX_JOBS:-$(nproc)}"

build_and_test() {  # build_and_test DIR [cmake options...]
  local dir=$1
  configure "$@"
  cmake --build "$dir" -j "$jobs"
  (cd "$dir" && ctest --output-on-failure -j "$jobs")
}

case "${1:-}" in
  run)
    need_pkgs "${run_pkgs[@]}"
    configure "$root/build" -DCMAKE_BUILD_TYPE=Release -DQX_TESTS=OFF -DQX_BENCH=OFF
    cmake --build "$root/build" -j "$(nproc)" --target quorix
    cd "$root/examples"
    shift
    exec "$root/build/bin/quorix" "$@"
    ;;
  test)
    need_pkgs "${run_pkgs[@]}" "${test_pkgs[@]}"
    build_and_test "$root/build" -DCMAKE_BUILD_TYPE=Release -DQX_TESTS=ON -DQX_BENCH=ON
    ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
      build_and_test "$root/build-asan" -DQX_SANITIZE=ON -DQX_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug
    build_and_test "$root/build-clang" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Release
    # The export shares its work among threads: its tests, under ThreadSanitizer.
    configure "$root/build-tsan" -DQX_SANITIZE_THREADS=ON -DQX_BENCH=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo
    cmake --build "$root/build-tsan" -j "$jobs" --target test_export quorix
    (cd "$root/build-tsan" && TSAN_OPTIONS=halt_on_error=1 ctest --output-on-failure -j "$jobs" -R '^(ExportRun|StretchedExport)\.')
    ;;
  *)
    echo "usage: ./dev.sh run | ./dev.sh test" >&2
    exit 2
    ;;
esac
