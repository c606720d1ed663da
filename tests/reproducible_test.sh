#!/bin/sh
# Builds the program again from a copy of the sources in another folder, without git's history
# as a distribution builds from a source archive, and packs both builds at different times: the
# two Debian packages must be the same to the byte.
set -eu
source=$1
build=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The dates the package falls back on are the ones under test.
unset SOURCE_DATE_EPOCH

cpack --config "$build/CPackConfig.cmake" -B "$work/here" >"$work/here.log" 2>&1 \
    || { cat "$work/here.log"; exit 1; }

copy="$work/elsewhere/zarn-sources"
mkdir -p "$copy"
if git -C "$source" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git -C "$source" ls-files -z --cached --others --exclude-standard \
        | (cd "$source" && tar --null -T - -cf -) | tar -C "$copy" -xf -
else
    tar -C "$source" --exclude=./build -cf - . | tar -C "$copy" -xf -
fi
(
    cd "$copy"
    cmake --preset default -DBUILD_TESTING=OFF
    cmake --build --preset default
    cpack --config build/default/CPackConfig.cmake -B "$work/there"
) >"$work/there.log" 2>&1 || { cat "$work/there.log"; exit 1; }

if ! cmp "$work"/here/zarn_*.deb "$work"/there/zarn_*.deb; then
    for side in here there; do
        dpkg-deb -c "$work"/$side/zarn_*.deb >"$work/$side.files"
        dpkg-deb -x "$work"/$side/zarn_*.deb "$work/$side.root"
    done
    diff "$work/here.files" "$work/there.files" || true
    diff -r "$work/here.root" "$work/there.root" || true
    echo "reproducible: the package built in $copy differs from the one in $build" >&2
    exit 1
fi
echo "reproducible: two builds in different folders give the same $(basename "$work"/here/zarn_*.deb)"
