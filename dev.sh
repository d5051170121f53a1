#!/usr/bin/env bash
# Developer entry point.  ./dev.sh run   builds and starts QUORIX on the example survey.
#                         ./dev.sh test  builds and runs every test (plain and sanitized).
set -euo pipefail
cd "$(dirname "$0")"
root=$(pwd)

need_pkgs() {
  local missing=()
  for p in cmake ninja-build g++ pkg-config libncurses-dev libgtest-dev libgmock-dev libbenchmark-dev ghostscript python3-dbfread; do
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

build() {  # build DIR [cmake options...]
  local dir=$1; shift
  cmake -S "$root" -B "$dir" -G Ninja "$@" >/dev/null
  cmake --build "$dir" -j "$(nproc)"
}

case "${1:-}" in
  run)
    need_pkgs
    build "$root/build" -DQX_TESTS=OFF
    cd "$root/examples"
    shift
    exec "$root/build/bin/quorix" "$@"
    ;;
  test)
    need_pkgs
    build "$root/build" -DQX_TESTS=ON
    (cd "$root/build" && ctest --output-on-failure -j "$(nproc)")
    build "$root/build-asan" -DQX_SANITIZE=ON -DQX_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug
    (cd "$root/build-asan" && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
       ctest --output-on-failure -j "$(nproc)")
    ;;
  *)
    echo "usage: ./dev.sh run | ./dev.sh test" >&2
    exit 2
    ;;
esac
