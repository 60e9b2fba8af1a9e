#!/bin/sh
# The installed game's launcher: prepares the player's game directory and runs the game in it.
set -eu

# Found from where this script lies, so a staged or moved installation works as well.
here=$(dirname "$(readlink -f "$0")")
prefix=$(dirname "$here")
program="$prefix/lib/games/orcvale/orcvale"
shared="$prefix/share/games/orcvale"

# A relative XDG_DATA_HOME is not a place at all, and is ignored.
case ${XDG_DATA_HOME:-} in
    /*) data_home=$XDG_DATA_HOME ;;
    *) case ${HOME:-} in
           /*) data_home="$HOME/.local/share" ;;
           *) echo "orcvale: neither XDG_DATA_HOME nor HOME names a folder for the saved game" >&2
              exit 1 ;;
       esac ;;
esac
game="$data_home/orcvale"

# The game reads "..", resolved physically, from the folder it runs in.
if [ -L "$game/save" ]; then
    echo "orcvale: $game/save is a link; it must be a real folder" >&2
    exit 1
fi
mkdir -p -- "$game/save"

# The game folder holds only the player's files; the data is read from this installation, so
# other installations of the game share the folder without changing it. Earlier launchers
# linked the data in; those links now lead nowhere the game looks.
for name in text.txt rooms font.png fonts data; do
    if [ -L "$game/$name" ]; then
        rm -f -- "$game/$name"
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

cd -- "$game/save"
ORCVALE_DATA_DIR=$shared
export ORCVALE_DATA_DIR
exec "$program" "$@"
