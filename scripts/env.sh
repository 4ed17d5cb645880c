# Sourced by the scripts: one ccache setup so that a fresh clone in another
# folder still hits the cache on this machine.
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
export CCACHE_BASEDIR="$root"
export CCACHE_NOHASHDIR=1
jobs=$(nproc)
