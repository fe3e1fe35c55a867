#!/usr/bin/env bash
# The game binary refuses built files it cannot run with: each case links the binary and a copy of its assets folder
# into a folder of their own (the binary reads the assets folder beside itself), spoils one file there and starts
# the copy. A refused start exits 1 before its first scene, with the error naming the problem and one line for the
# player naming the file; the data folder is never made.
#   data_check.sh CASE GAME WORKDIR
# Cases:
#   intact          the copy as built starts and ends its frames with exit 0
#   data_byte       one byte of the last record key of the game data file changed (the file still decodes)
#   data_unchecked  the data file's checksum file removed
#   pool_missing    KWPoolSetting.json removed
#   pool_malformed  KWPoolSetting.json cut off in the middle
#   themes_missing  Themes.json with its theme list missing
#   tiles_table     the tile atlas's frame table atlases/tiles.json cut off in the middle
#   tiles_picture   the tile atlas's picture atlases/tiles.png removed
#   tiles_cut       the tile atlas's picture cut to its first half, started as a board check
#   fonts_missing   the fonts folder removed
#   assets_unlisted the checksum list Assets.sha256 of the art, fonts and sounds removed
#   tiles_fifo      the tile atlas's picture atlases/tiles.png replaced by a named pipe that nothing writes to
#   tiles_unlisted  the tile atlas's picture cut to its first 1000 bytes, and its line removed from Assets.sha256
set -uo pipefail

CASE=$1
GAME=$2
WORK=$3

source "$(dirname "${BASH_SOURCE[0]}")/script_setup.sh"

copy_game "$WORK"
assets="$WORK/assets"

# replace FILE: FILE becomes a file of its own with the same bytes, ready to be changed.
replace() {
    cp "$1" "$1.new" && rm "$1" && mv "$1.new" "$1" || fail "cannot replace $1"
}

# halve FILE: FILE becomes a file of its own holding the first half of its bytes.
halve() {
    replace "$1"
    head -c $(($(stat -c %s "$1") / 2)) "$1" >"$1.cut" && mv "$1.cut" "$1" || fail "cannot halve $1"
}

# refused WHAT NAME: the player's line for the art, font or sound file NAME, or the checksum list NAME.
refused() {
    echo "bramble-tide: The $1 $2 is missing or damaged, so the game cannot start. Rebuild the game (make run) to write it again."
}
changed="of Assets.sha256: the file was changed or cut short after it was built"

data="$assets/Data.Root.MASTER.bin"
run=(--headless --frames 1)
data_message="bramble-tide: The game data file Data.Root.MASTER.bin is missing or damaged, so the game cannot start. Rebuild the game (make run) to write it again."
case "$CASE" in
intact)
    "$WORK/bramble-tide" --headless --frames 1 --data-dir "$WORK/data" >"$WORK/run.out" 2>"$WORK/run.err" ||
        fail "the copy as built did not start: $(cat "$WORK/run.err")"
    grep -q "^Game data: " "$WORK/run.out" || fail "no data summary: $(cat "$WORK/run.out")"
    exit 0
    ;;
data_byte)
    replace "$data"
    # The last "REC_" of the file starts the last record key; the byte after it is a letter of that key.
    offset=$(grep -boa "REC_" "$data" | tail -n 1 | cut -d: -f1)
    [ -n "$offset" ] || fail "no record key in the data file"
    offset=$((offset + 4))
    size=$(stat -c %s "$data")
    [ $((size - offset)) -lt 64 ] || fail "the last record key starts $((size - offset)) bytes before the end"
    byte=$(od -An -tu1 -j "$offset" -N1 "$data" | tr -d ' ')
    printf "$(printf '\\%03o' $((byte ^ 1)))" | dd of="$data" bs=1 seek="$offset" conv=notrunc status=none
    cmp -s "$data" "$(dirname "$GAME")/assets/Data.Root.MASTER.bin" && fail "the byte was not changed"
    error="error: The game data file Data.Root.MASTER.bin is not usable: its SHA-256 "
    detail="of Data.Root.MASTER.bin.sha256: the file was changed or cut short after it was built"
    message=$data_message
    ;;
data_unchecked)
    rm "$data.sha256"
    error="error: The game data file Data.Root.MASTER.bin is not usable: its checksum file Data.Root.MASTER.bin.sha256 is missing"
    detail=$error
    message=$data_message
    ;;
pool_missing | pool_malformed)
    pool="$assets/KWPoolSetting.json"
    if [ "$CASE" = pool_missing ]; then
        rm "$pool"
        error="error: The settings file KWPoolSetting.json is not usable: it is missing"
    else
        replace "$pool"
        head -c $(($(stat -c %s "$pool") / 2)) "$pool" >"$pool.cut" && mv "$pool.cut" "$pool"
        error="error: The settings file KWPoolSetting.json is not usable: it is not JSON: "
    fi
    detail=$error
    message="bramble-tide: The settings file KWPoolSetting.json is missing or damaged, so the game cannot start. Rebuild the game (make run) to write it again."
    ;;
themes_missing)
    rm "$assets/Themes.json"
    echo '{"themes_": []}' >"$assets/Themes.json"
    error='error: The settings file Themes.json is not usable: the member "themes" is missing'
    detail=$error
    message="bramble-tide: The settings file Themes.json is missing or damaged, so the game cannot start. Rebuild the game (make run) to write it again."
    ;;
tiles_table | tiles_cut)
    file=atlases/tiles.json
    [ "$CASE" = tiles_cut ] && file=atlases/tiles.png && run=(--headless --frames 120 --check-board 1 5)
    halve "$assets/$file"
    error="error: The art file $file is not usable: its SHA-256 "
    detail=$changed
    message=$(refused "art file" "$file")
    ;;
tiles_picture)
    rm "$assets/atlases/tiles.png"
    error="error: The art file atlases/tiles.png is not usable: it is missing"
    detail=$error
    message=$(refused "art file" atlases/tiles.png)
    ;;
fonts_missing)
    rm -r "$assets/fonts"
    error="error: The font file fonts/NotoSans-Regular.ttf is not usable: it is missing"
    detail=$error
    message=$(refused "font file" fonts/NotoSans-Regular.ttf)
    ;;
tiles_fifo)
    rm "$assets/atlases/tiles.png" && mkfifo "$assets/atlases/tiles.png" || fail "cannot make a named pipe"
    error="error: The art file atlases/tiles.png is not usable: it is missing"
    detail=$error
    message=$(refused "art file" atlases/tiles.png)
    ;;
tiles_unlisted)
    picture="$assets/atlases/tiles.png"
    list="$assets/Assets.sha256"
    replace "$picture"
    head -c 1000 "$picture" >"$picture.cut" && mv "$picture.cut" "$picture" || fail "cannot cut $picture"
    replace "$list"
    grep -v '  atlases/tiles\.png$' "$list" >"$list.cut" && mv "$list.cut" "$list" || fail "cannot edit $list"
    [ "$(wc -l <"$list")" -eq $(($(wc -l <"$(dirname "$GAME")/assets/Assets.sha256") - 1)) ] ||
        fail "not one line was removed from the list"
    error="error: The checksum list Assets.sha256 is not usable: its SHA-256 "
    detail="that the game was built with: the list was changed or cut short after it was built"
    message=$(refused "checksum list" Assets.sha256)
    ;;
assets_unlisted)
    rm "$assets/Assets.sha256"
    error="error: The checksum list Assets.sha256 is not usable: it is missing"
    detail=$error
    message=$(refused "checksum list" Assets.sha256)
    ;;
*)
    fail "no such case"
    ;;
esac

# A start that waits for ever on a file is stopped, and fails here, rather than at the test's own limit.
timeout -s KILL 60 "$WORK/bramble-tide" "${run[@]}" --data-dir "$WORK/data" >"$WORK/run.out" 2>"$WORK/run.err"
rc=$?
[ "$rc" -eq 1 ] || fail "exited with $rc, not 1: $(cat "$WORK/run.err")"
grep -qxF -- "$message" "$WORK/run.err" || fail "no line \"$message\" in: $(cat "$WORK/run.err")"
grep -F -- "$error" "$WORK/run.err" | grep -qF -- "$detail" || fail "no error \"$error...\" in: $(cat "$WORK/run.err")"
[ "$(grep -c "^bramble-tide: " "$WORK/run.err")" -eq 1 ] || fail "more than one line for the player: $(cat "$WORK/run.err")"
grep -q "^Game data: \|^check: " "$WORK/run.out" && fail "the game went on past its data check: $(cat "$WORK/run.out")"
[ -e "$WORK/data" ] && fail "the refused start made its data folder"
exit 0
