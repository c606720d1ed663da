#!/bin/sh
# Copies the sources as a source archive holds them, with no build output and no git history: in a
# git checkout the files git tracks or would, in an unpacked archive all but build/.
#   copy_sources.sh SOURCE_DIR COPY_DIR
set -eu
source=$1
copy=$2
mkdir -p "$copy"
if git -C "$source" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git -C "$source" ls-files -z --cached --others --exclude-standard \
        | (cd "$source" && tar --null -T - -cf -) | tar -C "$copy" -xf -
else
    tar -C "$source" --exclude=./build -cf - . | tar -C "$copy" -xf -
fi
