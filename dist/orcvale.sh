#!/bin/sh
# The installed game's launcher: prepares the player's game directory and runs the game in it.
set -eu

# Found from where this script lies, so a staged or moved installation works as well.
here=$(dirname "$(readlink -f "$0")")
prefix=$(dirname "$here")
program="$prefix/lib/games/orcvale/orcvale"
shared="$prefix/share/games/orcvale"

if [ -z "${XDG_DATA_HOME:-}" ] && [ -z "${HOME:-}" ]; then
    echo "orcvale: neither XDG_DATA_HOME nor HOME is set; no place for the saved game" >&2
    exit 1
fi
game="${XDG_DATA_HOME:-$HOME/.local/share}/orcvale"

# The game reads "..", resolved physically, from the folder it runs in.
if [ -L "$game/save" ]; then
    echo "orcvale: $game/save is a link; it must be a real folder" >&2
    exit 1
fi
mkdir -p "$game/save"

# Links to the shipped data; a real file or folder the player put there is left alone.
for name in text.txt rooms font.png fonts data; do
    [ -e "$shared/$name" ] || continue
    if [ -L "$game/$name" ] || [ ! -e "$game/$name" ]; then
        ln -sfn "$shared/$name" "$game/$name"
    fi
done

# A replay file is named from where the player stands, not from the folder the game runs in.
expect_replay=
for arg; do
    shift
    if [ -n "$expect_replay" ]; then
        case $arg in /* | '') ;; *) arg="$PWD/$arg" ;; esac
    fi
    expect_replay=
    [ "$arg" = --replay ] && expect_replay=1
    set -- "$@" "$arg"
done

cd "$game/save"
exec "$program" "$@"
