# What the checks of the Windows build under Wine share; sourced by them and
# by scripts/test-windows (for new_prefix), never run:
#   source "$(dirname "$0")/wine-common.sh"
# They run on the current X display (a virtual one will do) and in WINEPREFIX
# unless they make a prefix of their own.

# Wine's programs, named by WINE and WINESERVER (default: Debian's wine64);
# quiet, and without the Mono and Gecko installers' dialogs. No Qt platform
# of a Linux test's environment (offscreen): the programs show their windows
# on the display.
wine=${WINE:-/usr/lib/wine/wine64}
wineserver=${WINESERVER:-/usr/lib/wine/wineserver}
export WINEDEBUG=${WINEDEBUG:--all} WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
unset QT_QPA_PLATFORM

# One line per finding, "ok   what" or "FAIL what"; the wrong ones are
# counted in failures, which the check's exit status follows.
failures=0
check() { # status what
    if [ "$1" -eq 0 ]; then echo "ok   $2"; else echo "FAIL $2"; failures=$((failures + 1)); fi
}

# Makes a fresh Wine prefix in FOLDER, which must not exist yet, and works in
# it from then on (WINEPREFIX).
new_prefix() { # folder
    export WINEPREFIX=$1
    "$wine" wineboot --init >/dev/null 2>&1
    "$wineserver" -w
}

# The same, whose locale is zh_CN (code pages 936/936), as a user in China
# has it: Wine takes the prefix's language and code page from the locale,
# which is compiled beside the prefix into FOLDER.locale with localedef, so
# that the machine needs none.
new_zh_cn_prefix() { # folder
    mkdir -p "$1.locale"
    localedef -i zh_CN -f UTF-8 "$1.locale/zh_CN.UTF-8" 2>/dev/null || [ -d "$1.locale/zh_CN.UTF-8" ]
    export LOCPATH=$1.locale LANG=zh_CN.UTF-8 LC_ALL=zh_CN.UTF-8
    new_prefix "$1"
}
