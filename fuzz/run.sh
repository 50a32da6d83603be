#!/usr/bin/env bash
# Runs the scene loader's fuzz target for a bounded time: the corpus starts
# from the shipped scenes and fuzz/seeds/ and grows in the build folder, the
# dictionary is fuzz/scene.dict with every key and name the shipped data uses.
# Prints libFuzzer's figures; fails when it finds a crash, a leak or a hang
# (the input is kept in BUILD/fuzz-findings/).
#   usage: fuzz/run.sh BUILD SECONDS [SEED]   (seed 0: a new one each run)
set -euo pipefail
build=${1:-build-fuzz}
seconds=${2:-60}
seed=${3:-0}
root="$(cd "$(dirname "$0")/.." && pwd)"
corpus="$build/fuzz-corpus"
findings="$build/fuzz-findings"
mkdir -p "$corpus" "$findings"
cp "$root"/assets/scenes/*.json "$root"/fuzz/seeds/*.json "$corpus/"
python3 "$root/fuzz/shipped_words.py" "$root/assets" | cat "$root/fuzz/scene.dict" - >"$build/scene.dict"
"$build/scene_loader_fuzz" -max_total_time="$seconds" -seed="$seed" -dict="$build/scene.dict" -max_len=65536 -timeout=10 \
  -rss_limit_mb=2048 -artifact_prefix="$findings/" -print_final_stats=1 "$corpus"
