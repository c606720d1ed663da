#!/bin/sh
# The licensing of every file of the sources, as reuse reads it, from a git checkout or from an
# unpacked source archive alike: what a build or a test run wrote into build/ is not a source.
#   licensing_test.sh SOURCE_DIR
set -eu
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$(dirname "$0")/copy_sources.sh" "$1" "$work/sources"
reuse --root "$work/sources" lint
