#!/bin/sh
# Builds the Debian package from a finished build, as a builder with a strict umask would, and
# holds it to what Debian and a software centre accept: its files and dependencies, lintian with
# every tag shown, the desktop entry, the AppStream file and the manual page.
set -eu
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() { echo "package: $*" >&2; exit 1; }
# Checkers that print findings but may still exit 0: any line beyond their success line fails.
quiet() {
    "$@" >"$work/out" 2>&1 || { cat "$work/out"; fail "$1 failed"; }
    if grep -v -e '^✔ Validation was successful\.$' -e '^running with root privileges is not recommended!$' \
            "$work/out" | grep -q .; then
        cat "$work/out"
        fail "$1 reported findings"
    fi
}

(umask 077 && cpack --config "$build/CPackConfig.cmake" -B "$work") >"$work/cpack.log" 2>&1 \
    || { cat "$work/cpack.log"; fail "cpack failed"; }
deb=$(ls "$work"/zarn_*.deb)

dpkg-deb -c "$deb" | awk '{print $1, $NF}' >"$work/files"
for file in "-rwxr-xr-x ./usr/games/zarn" \
            "-rw-r--r-- ./usr/share/applications/org.zarngame.zarn.desktop" \
            "-rw-r--r-- ./usr/share/metainfo/org.zarngame.zarn.metainfo.xml" \
            "-rw-r--r-- ./usr/share/icons/hicolor/32x32/apps/org.zarngame.zarn.png" \
            "-rw-r--r-- ./usr/share/icons/hicolor/256x256/apps/org.zarngame.zarn.png" \
            "-rw-r--r-- ./usr/share/man/man6/zarn.6.gz" \
            "-rw-r--r-- ./usr/share/doc/zarn/changelog.gz" \
            "-rw-r--r-- ./usr/share/doc/zarn/copyright"; do
    grep -qx -- "$file" "$work/files" || fail "missing or with other modes: $file"
done
grep -q '^d' "$work/files" || fail "the package lists no folders"
grep '^d' "$work/files" | grep -v '^drwxr-xr-x ' && fail "folders whose modes follow the builder's umask"

depends=$(dpkg-deb -f "$deb" Depends)
for package in libqt6widgets6 libqt6gui6 libqt6core6 libstdc++6 libc6; do
    echo "$depends" | grep -q "\\b$package\\b" || fail "Depends lacks $package: $depends"
done
for package in libgtest libbenchmark qt6-base-dev; do
    echo "$depends" | grep -q "$package" && fail "Depends names $package, which the program never loads"
done

quiet lintian --fail-on error,warning,info -I -E --pedantic "$deb"

dpkg-deb -x "$deb" "$work/root"
dpkg-deb -e "$deb" "$work/root/DEBIAN"
grep -rl 'example\.\(org\|com\|net\)' "$work/root" && fail "the package ships placeholder addresses"
quiet desktop-file-validate "$work/root/usr/share/applications/org.zarngame.zarn.desktop"
quiet appstreamcli validate --pedantic --no-net "$work/root/usr/share/metainfo/org.zarngame.zarn.metainfo.xml"
MANWIDTH=80 man --warnings -l "$work/root/usr/share/man/man6/zarn.6.gz" 2>"$work/man.err" >/dev/null
[ -s "$work/man.err" ] && { cat "$work/man.err"; fail "the manual page renders with warnings"; }
file "$work/root/usr/share/icons/hicolor/32x32/apps/org.zarngame.zarn.png" | grep -q '32 x 32' \
    || fail "the 32 x 32 icon has another size"
echo "package: $(basename "$deb") passes lintian, appstreamcli and desktop-file-validate; Depends: $depends"
