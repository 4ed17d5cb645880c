# Sourced by the scripts: one ccache setup so that a fresh clone in another
# folder still hits the cache on this machine.
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
export CCACHE_BASEDIR="$root"
export CCACHE_NOHASHDIR=1
# Sources compiled against a precompiled header (QUORVALE_PCH) are cached
# only with these; ccache still hashes the precompiled header itself.
export CCACHE_SLOPPINESS=pch_defines,time_macros
# The cores this process may run on (nproc honours taskset).
jobs=$(nproc)
