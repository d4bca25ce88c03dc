#!/usr/bin/env bash
# Compiles every source of the core with plain g++ -std=c++20, nothing but
# the core's own folders on the include path and no library but the
# standard one, then links and runs each of the core's tests against it
# (with doctest's one header from the system's include folder, and the
# runner's main() compiled once).
# Usage: build_alone.sh SOURCE_ROOT WORK_DIR
set -euo pipefail
root="$1"
work="$2"
rm -rf "$work"
mkdir -p "$work"
CXX="${CXX_ALONE:-g++}"
# Includes name their folder ("lesson/Lesson.h"): the core's root alone.
includes=(-I "$root/core")
# Each folder builds only on those below it: base; construction and plot;
# drawing; lesson. An include upwards, or across construction and plot,
# would make a loop possible.
declare -A layer=([base]=0 [construction]=1 [plot]=1 [drawing]=2 [lesson]=3)
for dir in "${!layer[@]}"; do
    while IFS= read -r line; do
        file="${line%%:*}"
        used=$(sed -E 's/.*#include "([a-z]+)\/.*/\1/' <<<"$line")
        if [[ "$used" != "$dir" && ( -z "${layer[$used]+x}" || ${layer[$used]} -ge ${layer[$dir]} ) ]]; then
            echo "$file includes $used/, not below $dir/" >&2
            exit 1
        fi
    done < <(grep -H '#include "' "$root/core/$dir"/*.cpp "$root/core/$dir"/*.h "$root/core/$dir"/*.inl 2>/dev/null)
done
# The faces reach the core through the lesson: none of their files includes
# the drawing or the construction (the types they need come with
# lesson/ headers).
faces=(app platform surface web/src web/page)
if grep -rnIE '#[[:space:]]*include[[:space:]]*[<"](drawing|construction)/' "${faces[@]/#/$root/}" 2>/dev/null; then
    echo "a face includes drawing/ or construction/ (above): include lesson/ headers instead" >&2
    exit 1
fi
objects=()
while IFS= read -r source; do
    object="$work/$(basename "${source%.cpp}").o"
    "$CXX" -std=c++20 -Wall -Wextra -Werror -c "$source" "${includes[@]}" -o "$object"
    objects+=("$object")
done < <(find "$root/core" -name '*.cpp' | sort)
# Nothing under core/ names a toolkit.
if grep -rIlE '#include *[<"]Q|\bQ(String|Color|Point|Size|Rect|Font|Object)' "$root/core"; then
    echo "core/ mentions Qt in the files above" >&2
    exit 1
fi
main_object="$work/CoreTestMain.o"
"$CXX" -std=c++20 -Wall -Wextra -Werror -c "$root/tests/core/CoreTestMain.cpp" -o "$main_object"
status=0
for test in "$root"/tests/core/test_*.cpp; do
    name=$(basename "${test%.cpp}")
    "$CXX" -std=c++20 -Wall -Wextra -Werror "$test" "$main_object" "${objects[@]}" "${includes[@]}" -I "$root/tests/core" \
        -o "$work/$name"
    "$work/$name" || status=1
done
exit $status
