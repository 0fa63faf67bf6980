#!/usr/bin/env bash
# veltaron-calc against mawk on the same 1,000,000 variants: mawk computes the
# same formula in double and prints 15 significant digits; veltaron-calc
# computes in 80-bit with its own conversions, on every core (its default) and
# on one (--threads 1). All write to /dev/null. The three take turns, round
# after round, so that a busy spell on this shared machine falls on all of
# them; the medians of the rounds are printed, and the median of the rounds'
# own ratios.
#   calc_vs_awk.sh PATH/TO/veltaron-calc [WORK_DIR] [LINES] [ROUNDS]
set -euo pipefail

calc=${1:?the veltaron-calc executable}
work=${2:-$(dirname "$calc")}
lines=${3:-1000000}
rounds=${4:-5}
variants=$work/variants.tsv
mkdir -p "$work"

# Varied but reproducible variants, in the table's column order j1 j2 d1 d2 a b do.
mawk -v n="$lines" 'BEGIN {
    OFS = "\t"
    for (i = 0; i < n; i++)
        print 50 + i % 397, 20 + (i * 7) % 211, 60 + (i * 13) % 83 ".5", 55 + i % 29,
              150 + (i * 31) % 307, 40 + (i * 17) % 131 "." (i % 10), 10 + (i * 3) % 41
}' > "$variants"

awk_formula='BEGIN { FS = "\t"; pi = atan2(0, -1) }
{
    j1 = $1; j2 = $2; d1 = $3; a = $5; b = $6; bore = $7
    I = pi * (d1 * d1 * d1 * d1 - bore * bore * bore * bore) / 64
    s = a + b
    S = s * s / (j1 * a * a) + b * b / (j2 * a * a) + b * b * s / (I * 60000)
    printf "%s\t%s\t%s\t%s\t%s\t%s\t%s\t%.15g\n", $1, $2, $3, $4, $5, $6, $7, S
}'

seconds() { # wall time of one run of "$@", in nanoseconds
    local start end
    start=$(date +%s%N)
    "$@" < "$variants" > /dev/null
    end=$(date +%s%N)
    echo $((end - start))
}

calc_times=() one_times=() awk_times=()
for _ in $(seq "$rounds"); do
    calc_times+=("$(seconds "$calc")")
    one_times+=("$(seconds "$calc" --threads 1)")
    awk_times+=("$(seconds mawk "$awk_formula")")
done

# median NS... ; ratios A B: the median of A[i] / B[i]
median() { printf '%s\n' "$@" | sort -g | mawk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
in_seconds() { mawk -v ns="$1" 'BEGIN { printf "%.3f", ns / 1e9 }'; }
ratios() { # median of awk/calc over the rounds
    local -n a=$1 c=$2
    local r=() i
    for i in "${!a[@]}"; do r+=("$(mawk -v a="${a[$i]}" -v c="${c[$i]}" 'BEGIN { printf "%.4f", a / c }')"); done
    median "${r[@]}"
}

# How often 80-bit and double give a different 15-digit text.
"$calc" < "$variants" > "$work/calc.out"
"$calc" --threads 1 < "$variants" | cmp -s - "$work/calc.out" || { echo "the threads' output is not one thread's" >&2; exit 1; }
mawk "$awk_formula" < "$variants" > "$work/awk.out"
differ=$(mawk -F '\t' 'NR == FNR { v[FNR] = $8; next } $8 != v[FNR] { n++ } END { print n + 0 }' \
    "$work/calc.out" "$work/awk.out")
rm -f "$work/calc.out" "$work/awk.out"

echo "$lines variants ($(du -h "$variants" | cut -f1)), median of $rounds rounds:"
echo "  veltaron-calc (80-bit, $(nproc) cores): $(in_seconds "$(median "${calc_times[@]}")") s"
echo "  veltaron-calc --threads 1:          $(in_seconds "$(median "${one_times[@]}")") s"
echo "  mawk (double):                      $(in_seconds "$(median "${awk_times[@]}")") s"
printf '  ratio, median of the rounds: %.2fx faster than mawk (%.2fx with --threads 1)\n' \
    "$(ratios awk_times calc_times)" "$(ratios awk_times one_times)"
echo "  rounds (calc / one thread / mawk, ms): $(for i in "${!calc_times[@]}"; do
    printf '%d/%d/%d ' $((calc_times[i] / 1000000)) $((one_times[i] / 1000000)) $((awk_times[i] / 1000000)); done)"
echo "  results whose 15-digit text differs between the two: $differ"
