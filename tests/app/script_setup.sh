# Sourced by the scripts that run the game binary, once CASE and WORK are set: `fail`, and a fresh work folder in
# which every run keeps its data, never in the developer's own data folder, and never on a display.
fail() {
    echo "FAIL ($CASE): $*" >&2
    exit 1
}

rm -rf "$WORK"
mkdir -p "$WORK"
export XDG_DATA_HOME="$WORK/xdg"
unset DISPLAY WAYLAND_DISPLAY

# copy_game DIR: the binary and the assets folder it reads beside itself, as DIR/bramble-tide and DIR/assets. Hard
# links where the file system allows them (the binary and its assets are large), copies elsewhere; a file that a
# script changes in the copy is replaced, never written through, so the build tree's own file stays as it is.
copy_game() {
    local built
    built="$(dirname "$GAME")/assets"
    ln "$GAME" "$1/bramble-tide" 2>/dev/null || cp "$GAME" "$1/bramble-tide" || fail "cannot copy the binary"
    if ! cp -al "$built" "$1/assets" 2>/dev/null; then
        rm -rf "$1/assets"
        cp -r "$built" "$1/assets" || fail "cannot copy the assets folder"
    fi
}

# The unprivileged user that root runs the game as, to be refused what only another user may do.
UNPRIVILEGED=(setpriv --reuid=65534 --regid=65534 --clear-groups)

# unprivileged_game: as root, sets UNPRIVILEGED_DIR to a fresh folder that the unprivileged user can enter, holding a
# copy of the game (copy_game), and UNPRIVILEGED_GAME to its binary; the folder is removed when the script ends. The
# checkout may lie where no other user can go (a clone in root's home, mode 700), so the user's runs get a copy
# outside it, and their data folders belong there too. Exits 77 (skipped) where no unprivileged run is possible.
unprivileged_game() {
    "${UNPRIVILEGED[@]}" true 2>/dev/null || { echo "skipped: no unprivileged user to run the game as" >&2; exit 77; }
    UNPRIVILEGED_DIR=$(mktemp -d /tmp/bramble-tide-test.XXXXXX) || fail "cannot make a folder in /tmp"
    trap 'rm -rf "$UNPRIVILEGED_DIR"' EXIT
    chmod 755 "$UNPRIVILEGED_DIR"
    UNPRIVILEGED_GAME="$UNPRIVILEGED_DIR/bramble-tide"
    copy_game "$UNPRIVILEGED_DIR"
    if ! unprivileged_reaches_game; then
        # The build tree's files are for their owner alone (a umask of 077): a copy of them the user may read.
        rm -rf "$UNPRIVILEGED_DIR/bramble-tide" "$UNPRIVILEGED_DIR/assets"
        cp "$GAME" "$UNPRIVILEGED_GAME" && cp -r "$(dirname "$GAME")/assets" "$UNPRIVILEGED_DIR/assets" &&
            chmod -R a+rX "$UNPRIVILEGED_DIR" || fail "cannot copy the game to $UNPRIVILEGED_DIR"
    fi
    unprivileged_reaches_game ||
        { echo "skipped: the unprivileged user cannot reach a copy of the game in /tmp" >&2; exit 77; }
}
unprivileged_reaches_game() {
    "${UNPRIVILEGED[@]}" test -x "$UNPRIVILEGED_GAME" -a -r "$UNPRIVILEGED_DIR/assets/Data.Root.MASTER.bin"
}
