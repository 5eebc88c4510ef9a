# What the scripts in scripts/ (and the Windows checks they run) share; sourced
# by bash, never run:
#   source "$(dirname "$0")/lib/common.sh"

# A line of progress, "== what".
say() { printf '== %s\n' "$*"; }

# The time since START, a value of $SECONDS, as minutes and seconds: 4m05s.
elapsed() { # start
    local s=$((SECONDS - $1))
    printf '%dm%02ds' $((s / 60)) $((s % 60))
}

# The script's help: the comment at its top, from its second line to the line
# before `set -e...`, without the comment marks.
header_help() {
    sed -n '2,/^set -e/p' "$0" | sed '$d; s/^# \{0,1\}//'
}

# A value CMake keeps in a build folder's cache, e.g. CMAKE_PROJECT_VERSION.
cached() { # build-folder name
    sed -n "s/^$2:[A-Z]*=//p" "$1/CMakeCache.txt"
}

# Ends processes by their ids and waits until they are gone; one that ignores
# SIGTERM gets SIGKILL after two seconds. Empty ids are passed over, so a
# cleanup can name what may not have started.
stop() { # pid...
    local pid
    for pid in "$@"; do
        [ -z "$pid" ] || kill "$pid" 2>/dev/null || true
    done
    for pid in "$@"; do
        [ -n "$pid" ] || continue
        for _ in $(seq 20); do
            kill -0 "$pid" 2>/dev/null || break
            sleep 0.1
        done
        kill -KILL "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
}

# The virtual X display of the script's own: start_xvfb starts Xvfb with one
# screen of SIZE (WIDTHxHEIGHTxDEPTH), exports DISPLAY and keeps its process
# in xvfb_pid, which the script ends on its way out (stop "$xvfb_pid").
# The display number is one nobody uses, chosen by Xvfb itself (it writes it
# to the descriptor -displayfd names), so that runs side by side never meet;
# xvfb-run -a guesses a free number from the lock files instead, and two runs
# at once can pick the same. -noreset: an X server resets whenever its last
# client leaves, and a client that connects meanwhile fails. Xvfb keeps
# neither standard output nor standard error, so that a pipe after the script
# closes when the script ends.
xvfb_pid=
start_xvfb() { # size
    local fifo display=
    fifo=$(mktemp -d)/displayfd
    mkfifo "$fifo"
    Xvfb -displayfd 3 -screen 0 "$1" -nolisten tcp -noreset 3>"$fifo" </dev/null >/dev/null 2>&1 &
    xvfb_pid=$!
    read -r display <"$fifo" || true
    rm -rf "$(dirname "$fifo")"
    if [ -z "$display" ]; then
        echo "$(basename "$0"): Xvfb did not start" >&2
        return 1
    fi
    export DISPLAY=:$display
}
