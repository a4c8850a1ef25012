# Shared by the run, test and bench scripts.
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
jobs=${VELMO_JOBS:-$(nproc 2>/dev/null || echo 4)}
export CCACHE_BASEDIR="$root"
export CCACHE_NOHASHDIR=1

configure_and_build() { # build-dir, extra cmake args...
    local dir="$1"; shift
    cmake -S "$root" -B "$root/$dir" -G Ninja "$@" >/dev/null
    cmake --build "$root/$dir" --parallel "$jobs"
}
