#!/bin/sh
# What Windows and its players see of zarn.exe before it runs: a windowed program that needs no
# DLL beyond Windows' own, stripped, with no link time stamp, and with the game's icon, version
# and manifest.
set -eu
exe=$1
version=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "zarn.exe: $*" >&2; exit 1; }

x86_64-w64-mingw32-objdump -p "$exe" >"$work/headers"
grep -Eq '^Subsystem[[:space:]]+00000002' "$work/headers" || fail "not a windowed program: it would open a console"
grep -Eq '^Time/Date[[:space:]]+Thu Jan  1 00:00:00 1970' "$work/headers" \
    || fail "the link left a time stamp: $(grep '^Time/Date' "$work/headers")"
x86_64-w64-mingw32-objdump -h "$exe" | grep -q ' \.debug_' && fail "not stripped: it has debug sections"

# Windows' own libraries; anything else would have to ship beside the program.
windows='advapi32|comdlg32|dwmapi|dwrite|gdi32|imm32|kernel32|msvcrt|netapi32|ole32|oleaut32|shell32|shlwapi|user32|userenv|uxtheme|version|winmm|ws2_32|wtsapi32|setupapi|shcore|d3d9|d3d11|d3d12|dxgi|dcomp|authz|mpr|crypt32|bcrypt|api-ms-win-[a-z0-9-]+'
sed -n 's/^[[:space:]]*DLL Name: //p' "$work/headers" | tr 'A-Z' 'a-z' >"$work/dlls"
[ -s "$work/dlls" ] || fail "lists no imported DLL at all"
if grep -Ev "^($windows)\.dll$" "$work/dlls" >"$work/foreign"; then
    fail "needs DLLs that Windows lacks: $(tr '\n' ' ' <"$work/foreign")"
fi

# The version and the icon as a resource compiler reads them back; the manifest as it is stored.
x86_64-w64-mingw32-windres -i "$exe" -O rc -o "$work/resources.rc" 2>/dev/null || fail "has no resources"
for line in 'VALUE "ProductName", "Zarn"' "VALUE \"ProductVersion\", \"$version\"" \
            'VALUE "LegalCopyright", L"Copyright (C) 2026 Zarn \x958b\x767a\x30c1\x30fc\x30e0"' \
            'VALUE "OriginalFilename", "zarn.exe"' 'BLOCK "041104B0"'; do
    grep -qF "$line" "$work/resources.rc" || fail "version resource lacks $line"
done
grep -q 'RT_GROUP_ICON' "$work/resources.rc" || fail "has no icon"
for size in '\020\020' '\030\030' '\040\040' '\060\060' '\000\000'; do
    grep -qF "\"$size\\000\\000\", 1, 32," "$work/resources.rc" || fail "its icon lacks the size $size (octal; 0 is 256)"
done
x86_64-w64-mingw32-objcopy -O binary --only-section=.rsrc "$exe" "$work/resources"
grep -aq '<dpiAwareness[^>]*>PerMonitorV2<' "$work/resources" || fail "its manifest does not declare per-monitor DPI awareness"
grep -aq 'supportedOS Id="{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"' "$work/resources" || fail "its manifest names no supported Windows"
echo "zarn.exe: windowed, self-contained ($(tr '\n' ' ' <"$work/dlls")), stripped, with icon, version and manifest"
