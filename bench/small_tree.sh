# Sourced by the benchmarks: make_small_tree DIR makes, once, 100 folders of 1,000 files of
# 0-4 KiB from a fixed seed in DIR, so every benchmark and every run hashes the same tree.
make_small_tree() {
  local tree=$1
  [ -f "$tree/.complete" ] && return
  rm -rf "$tree"
  python3 - "$tree" <<'PY'
import os, random, sys
root = sys.argv[1]
rng = random.Random(20261213)
for d in range(100):
    folder = os.path.join(root, "d%03d" % d)
    os.makedirs(folder)
    for f in range(1000):
        with open(os.path.join(folder, "f%04d.bin" % f), "wb") as out:
            out.write(rng.randbytes(rng.randrange(0, 4097)))
open(os.path.join(root, ".complete"), "w").close()
PY
}
