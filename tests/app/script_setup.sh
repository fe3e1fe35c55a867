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
