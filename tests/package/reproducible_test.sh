#!/bin/sh
# Builds the program again from a copy of the sources in another folder, without git's history
# as a distribution builds from a source archive, and later than the build under test: what the
# two builds give players must be the same to the byte. For the default preset that is the
# Debian package; for the windows preset, zarn.exe and its zip; for the web preset, the site's zip.
#   reproducible_test.sh SOURCE_DIR BUILD_DIR PRESET
set -eu
source=$1
build=$2
preset=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The dates the packages fall back on are the ones under test.
unset SOURCE_DATE_EPOCH

copy="$work/elsewhere/zarn-sources"
"$(dirname "$0")/copy_sources.sh" "$source" "$copy"

mkdir "$work/here" "$work/there"
if [ "$preset" = web ]; then
    cp "$build"/zarn-*-web.zip "$work/here"
    (
        cd "$copy"
        cmake --preset web -DBUILD_TESTING=OFF
        cmake --build --preset web
        cp build/web/zarn-*-web.zip "$work/there"
    ) >"$work/there.log" 2>&1 || { cat "$work/there.log"; exit 1; }
elif [ "$preset" = windows ]; then
    cp "$build"/zarn.exe "$build"/zarn-*-windows-x86_64.zip "$work/here"
    (
        cd "$copy"
        cmake --preset windows -DBUILD_TESTING=OFF
        cmake --build --preset windows
        cp build/windows/zarn.exe build/windows/zarn-*-windows-x86_64.zip "$work/there"
    ) >"$work/there.log" 2>&1 || { cat "$work/there.log"; exit 1; }
else
    cpack --config "$build/CPackConfig.cmake" -B "$work/here" >"$work/here.log" 2>&1 \
        || { cat "$work/here.log"; exit 1; }
    (
        cd "$copy"
        cmake --preset default -DBUILD_TESTING=OFF
        cmake --build --preset default
        cpack --config build/default/CPackConfig.cmake -B "$work/there"
    ) >"$work/there.log" 2>&1 || { cat "$work/there.log"; exit 1; }
fi

status=0
for made in "$work"/here/*; do
    [ -f "$made" ] || continue
    name=$(basename "$made")
    if ! cmp "$made" "$work/there/$name"; then
        case $name in
            *.deb) lister="dpkg-deb -c" ;;
            *.zip) lister="zipinfo" ;;
            *) lister="x86_64-w64-mingw32-objdump -x" ;;
        esac
        $lister "$made" >"$work/here.list"
        $lister "$work/there/$name" >"$work/there.list"
        diff "$work/here.list" "$work/there.list" || true
        echo "reproducible: the $name built in $copy differs from the one in $build" >&2
        status=1
    else
        echo "reproducible: two builds in different folders give the same $name"
    fi
done
exit $status
