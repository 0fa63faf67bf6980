#!/usr/bin/env bash
# veltaron-calc against mawk on the same 1,000,000 variants: mawk computes the
# same formula in double and prints 15 significant digits; veltaron-calc
# computes in 80-bit with its own conversions. Both write to /dev/null; the
# best of three runs each.
#   calc_vs_awk.sh PATH/TO/veltaron-calc [WORK_DIR] [LINES]
set -euo pipefail

calc=${1:?the veltaron-calc executable}
work=${2:-$(dirname "$calc")}
lines=${3:-1000000}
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

best() { # best wall time of three runs of "$@", in seconds
    local best_ns= start end
    for _ in 1 2 3; do
        start=$(date +%s%N)
        "$@" < "$variants" > /dev/null
        end=$(date +%s%N)
        (( ${best_ns:-end} >= end - start )) && best_ns=$((end - start))
    done
    printf '%d.%03d' $((best_ns / 1000000000)) $((best_ns / 1000000 % 1000))
}

calc_time=$(best "$calc")
awk_time=$(best mawk "$awk_formula")

# How often 80-bit and double give a different 15-digit text.
"$calc" < "$variants" > "$work/calc.out"
mawk "$awk_formula" < "$variants" > "$work/awk.out"
differ=$(mawk -F '\t' 'NR == FNR { v[FNR] = $8; next } $8 != v[FNR] { n++ } END { print n + 0 }' \
    "$work/calc.out" "$work/awk.out")
rm -f "$work/calc.out" "$work/awk.out"

echo "$lines variants ($(du -h "$variants" | cut -f1)):"
echo "  veltaron-calc (80-bit): ${calc_time} s"
echo "  mawk (double):          ${awk_time} s"
mawk -v c="$calc_time" -v a="$awk_time" 'BEGIN { printf "  ratio: veltaron-calc takes %.2f of mawk'"'"'s time (%.2fx %s)\n", c / a, (c < a ? a / c : c / a), (c < a ? "faster" : "slower") }'
echo "  results whose 15-digit text differs between the two: $differ"
