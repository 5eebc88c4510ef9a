# How the benchmark scripts in bench/ turn their runs into figures; sourced,
# never run:
#   source "$(dirname "$0")/figures.sh"

# The median of the numbers on standard input, one a line.
median() { sort -n | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }
# The median of field N of runs written as "FIELD1 FIELD2 ...", one an argument.
column() { # n run...
    printf '%s\n' "${@:2}" | cut -d' ' -f"$1" | median
}
# Whether a figure is within its limit: "met" or "NOT met".
verdict() { # figure limit
    awk -v v="$1" -v limit="$2" 'BEGIN {print (v <= limit) ? "met" : "NOT met"}'
}
# Kilobytes as megabytes: 1.5 MB.
mb() { # kilobytes
    awk -v k="$1" 'BEGIN {printf "%.1f MB", k / 1000}'
}
