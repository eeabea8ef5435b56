#!/bin/sh
# Runs the fuzz harnesses built in BUILD_DIR for SECONDS each, FUZZ_JOBS of
# them at a time (default 4). Each starts from its seed corpus
# (tests/fuzz/corpus/<name>) and keeps what it finds in
# BUILD_DIR/fuzz-corpus/<name>; a crash's input lands in
# BUILD_DIR/fuzz-artifacts/<name>/ and fails the run.
# Usage: scripts/run-fuzz.sh BUILD_DIR SECONDS NAME...
set -eu
build=$1
seconds=$2
shift 2
jobs=${FUZZ_JOBS:-4}
source_dir=$(cd "$(dirname "$0")/.." && pwd)

run_one() {
  name=$1
  corpus="$build/fuzz-corpus/$name"
  artifacts="$build/fuzz-artifacts/$name"
  mkdir -p "$corpus" "$artifacts"
  if "$build/tests/fuzz/fuzz_$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2560 \
      -print_final_stats=1 -artifact_prefix="$artifacts/" \
      "$corpus" "$source_dir/tests/fuzz/corpus/$name" > "$build/fuzz-$name.log" 2>&1; then
    echo "fuzz $name: $(grep -E '^#[0-9]+[[:space:]]+DONE' "$build/fuzz-$name.log" | tail -1)"
  else
    echo "fuzz $name: FAILED, see $build/fuzz-$name.log and $artifacts/"
    tail -40 "$build/fuzz-$name.log"
    return 1
  fi
}

failed=0
running=0
pids=""
for name in "$@"; do
  run_one "$name" &
  pids="$pids $!"
  running=$((running + 1))
  if [ "$running" -ge "$jobs" ]; then
    for pid in $pids; do wait "$pid" || failed=1; done
    pids=""
    running=0
  fi
done
for pid in $pids; do wait "$pid" || failed=1; done
exit "$failed"
