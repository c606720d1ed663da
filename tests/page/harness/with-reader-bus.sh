#!/bin/sh
# Runs a command on a session bus of its own with the accessibility bus a desktop's screen
# reader turns on: a browser started by it hands its pages to that bus, where atspi.py reads
# them as Orca does.
set -eu
if [ -z "${ZARN_READER_BUS:-}" ]; then
    ZARN_READER_BUS=1 exec dbus-run-session -- "$0" "$@"
fi
/usr/libexec/at-spi-bus-launcher --launch-immediately &
launcher=$!
# The launcher may have gone already; its going is no failure of the command's.
trap 'kill $launcher 2>/dev/null || true' EXIT
status() {
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
        org.freedesktop.DBus.Properties.Set string:org.a11y.Status "string:$1" variant:boolean:true >/dev/null
}
tries=0
until status IsEnabled 2>/dev/null; do
    tries=$((tries + 1))
    [ $tries -lt 50 ] || { echo "with-reader-bus: no accessibility bus" >&2; exit 1; }
    sleep 0.1
done
status ScreenReaderEnabled
export GNOME_ACCESSIBILITY=1
"$@"
