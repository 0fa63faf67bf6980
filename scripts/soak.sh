#!/usr/bin/env bash
# The stability check of the widget and window tests: the `ui` tests of a build
# folder, round after round, while two busy processes keep both cores loaded.
# One line per round, then "N passed, N failed" (rounds); exit status 0 only
# when every round passed. Usage: scripts/soak.sh [BUILD_FOLDER] [ROUNDS]
set -uo pipefail

build=${1:-build}
rounds=${2:-20}
logs=$(mktemp -d -t veltaron-soak.XXXXXX)

busy=()
tests=
stop() {
  [[ -n $tests ]] && kill "$tests" 2>/dev/null
  for pid in "${busy[@]}"; do kill "$pid" 2>/dev/null; done
  wait 2>/dev/null
}
# The busy processes (and a round under way) go with the script, however it ends.
trap stop EXIT
trap 'exit 130' INT TERM HUP
for _ in 1 2; do
  (while :; do :; done) &
  busy+=($!)
done

passed=0
failed=0
soak_start=$SECONDS
for round in $(seq 1 "$rounds"); do
  log="$logs/round-$round.log"
  start=$SECONDS
  # ctest's own bound per test, far above what a test takes, against a hang.
  # In the background, so that a signal to the script is handled at once.
  ctest --test-dir "$build" -L ui --no-tests=error --timeout 120 --output-on-failure >"$log" 2>&1 &
  tests=$!
  if wait "$tests"; then
    passed=$((passed + 1))
    rm -f "$log"
    echo "round $round: passed in $((SECONDS - start)) s"
  else
    failed=$((failed + 1))
    names=$(grep -E '^[[:space:]]+[0-9]+ - ' "$log" | sed -E 's/^[[:space:]]+[0-9]+ - //' | paste -sd ' ')
    echo "round $round: FAILED in $((SECONDS - start)) s: ${names:-see the log}; $log"
  fi
  tests=
done
rmdir "$logs" 2>/dev/null # empty when every round passed
echo "$rounds rounds in $((SECONDS - soak_start)) s"
echo "$passed passed, $failed failed"
[[ $failed -eq 0 ]]
