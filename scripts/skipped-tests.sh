#!/usr/bin/env bash
# Lists the tests of the last ctest run that did not run, each with why: a green run also says
# what it left out. Reads ctest's own output (its list of tests that did not run) and, for the
# reasons, the run's log in the build folder.
#   scripts/skipped-tests.sh <build-dir> <file with ctest's output>
set -euo pipefail
build=$1
output=$2
log="$build/Testing/Temporary/LastTest.log"

# "	 52 - LinkBroadcast.AllOnes... (Skipped)" -> "LinkBroadcast.AllOnes...<TAB>Skipped"
mapfile -t notRun < <(sed -n '/^The following tests did not run:/,/^$/{
  s/^[[:space:]]*[0-9][0-9]* - \(.*\) (\([^)]*\))[[:space:]]*$/\1\t\2/p
}' "$output")
if [ ${#notRun[@]} -eq 0 ]; then
  echo "Skipped tests: none, every test ran."
  exit 0
fi

# A skipped GoogleTest test prints "<file>:<line>: Skipped", then its reason, then
# "[  SKIPPED ] <name>".
reasons() {
  [ -f "$log" ] || return 0
  awk '
    /^[0-9]+\/[0-9]+ Test: / { name = $0; sub(/^[0-9]+\/[0-9]+ Test: /, "", name); why = ""; grab = 0; next }
    /: Skipped$/ { grab = 1; next }
    /^\[  SKIPPED \]/ { grab = 0; next }
    grab && NF { why = why (why == "" ? "" : " ") $0; next }
    /^".*" end time:/ { if (why != "") print name "\t" why; name = "" }
  ' "$log"
}
declare -A why=()
while IFS=$'\t' read -r name text; do
  why[$name]=$text
done < <(reasons)

echo "Skipped tests: ${#notRun[@]} did not run:"
for entry in "${notRun[@]}"; do
  name=${entry%%$'\t'*}
  status=${entry#*$'\t'}
  echo "  $name ($status): ${why[$name]:-no reason given}"
done
