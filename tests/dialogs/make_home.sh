#!/bin/sh
# Builds the folder the file-dialog screenplays browse as HOME: A.txt, b.txt, Bild.PNG,
# .hidden, sub/ (with inner.txt), a broken link, a symlink loop, a name that is not UTF-8 and,
# unless run as root, a folder nobody may read.
set -e
home="$1"
[ -d "$home/locked" ] && chmod 700 "$home/locked"
rm -rf "$home"
mkdir -p "$home/sub"
for f in A.txt b.txt Bild.PNG .hidden sub/inner.txt; do echo x > "$home/$f"; done
echo x > "$home/$(printf 'bad\377\376name.txt')"
ln -s "$home/nowhere" "$home/broken"
ln -s "$home/loop" "$home/loop"
if [ "$(id -u)" != 0 ]; then
    mkdir "$home/locked"
    chmod 000 "$home/locked"
fi
