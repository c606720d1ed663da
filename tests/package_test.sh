#!/bin/sh
# Builds the Debian package from a finished build, checks its files and dependencies, then
# validates the desktop entry and AppStream file as they would be installed.
set -eu
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() { echo "package: $*" >&2; exit 1; }

cpack --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log"; fail "cpack failed"; }
deb=$(ls "$work"/zarn_*.deb)

dpkg-deb -c "$deb" | awk '{print $NF}' >"$work/files"
for file in ./usr/bin/zarn \
            ./usr/share/applications/org.zarngame.Zarn.desktop \
            ./usr/share/metainfo/org.zarngame.Zarn.metainfo.xml \
            ./usr/share/icons/hicolor/32x32/apps/org.zarngame.Zarn.png \
            ./usr/share/icons/hicolor/256x256/apps/org.zarngame.Zarn.png; do
    grep -qx "$file" "$work/files" || fail "$file is missing"
done

depends=$(dpkg-deb -f "$deb" Depends)
for package in libqt6widgets6 libqt6gui6 libqt6core6 libstdc++6 libc6; do
    echo "$depends" | grep -q "\\b$package\\b" || fail "Depends lacks $package: $depends"
done
for package in libgtest libbenchmark qt6-base-dev; do
    echo "$depends" | grep -q "$package" && fail "Depends names $package, which the program never loads"
done

dpkg-deb -x "$deb" "$work/root"
desktop-file-validate "$work/root/usr/share/applications/org.zarngame.Zarn.desktop"
appstreamcli validate --no-net "$work/root/usr/share/metainfo/org.zarngame.Zarn.metainfo.xml"
file "$work/root/usr/share/icons/hicolor/32x32/apps/org.zarngame.Zarn.png" | grep -q '32 x 32' \
    || fail "the 32 x 32 icon has another size"
echo "package: $(basename "$deb") holds the program, its entry, metainfo and icons; Depends: $depends"
