#!/usr/bin/env bash
# The release library exports one symbol, can be unloaded, needs little and is small.
source "$(dirname "$0")/support.sh"
library=$1

exports=$(exports_of "$library")
[[ $exports == my_library_init ]] || fail "it exports: $exports"

symbols=$(readelf --symbols --wide "$library")
[[ $symbols != *" UNIQUE "* ]] || fail "it has STB_GNU_UNIQUE symbols"

needed=$(objdump --private-headers "$library" | awk '$1 == "NEEDED" { print $2 }')
for name in $needed; do
  [[ $name =~ ^lib(c|m|stdc\+\+|gcc_s)\.so ]] || fail "it needs $name"
done

# The cost test counts calls of plain operator new, so the library may have no other way to a heap.
imports=$(nm --dynamic --undefined-only --demangle "$library")
if grep -E ' (malloc|calloc|realloc|aligned_alloc)@|operator new(\[\]|\(unsigned long,)' <<<"$imports"; then
  fail "it allocates past the cost test"
fi

strip -o "$scratch/stripped" "$library"
size=$(stat --format=%s "$scratch/stripped")
((size <= 48 * 1024)) || fail "it is $size bytes when stripped"
