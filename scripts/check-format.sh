#!/usr/bin/env bash
# Fails when a C++ source of the tree is not formatted as .clang-format says:
# clang-format's own report of every such place, and the command that fixes it.
# The tracked files of a git checkout; every C++ file but the build folders'
# otherwise (an unpacked source archive).
set -euo pipefail
cd "$(dirname "$0")/.."

if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    mapfile -t sources < <(git ls-files -- '*.cpp' '*.h' '*.h.in')
else
    mapfile -t sources < <(find . -path './build*' -prune -o -type f \( -name '*.cpp' -o -name '*.h' -o -name '*.h.in' \) -print | sort)
fi
[[ ${#sources[@]} -gt 0 ]] || { echo "check-format: no C++ sources found" >&2; exit 1; }

status=0
plain=() templates=()
for file in "${sources[@]}"; do
    [[ -f $file ]] || continue # deleted but not yet committed
    if [[ $file == *.in ]]; then templates+=("$file"); else plain+=("$file"); fi
done
[[ ${#plain[@]} -eq 0 ]] || clang-format --dry-run --Werror "${plain[@]}" || status=1
# A .h.in is C++ with @NAME@ placeholders; clang-format is told its language.
for file in "${templates[@]}"; do
    clang-format --dry-run --Werror --assume-filename="${file%.in}" <"$file" 2>&1 | sed "s|^<stdin>|$file|" \
        || status=1
done
if [[ $status -ne 0 ]]; then
    echo "check-format: the files above are not formatted; run: clang-format -i FILE..." >&2
fi
exit $status
