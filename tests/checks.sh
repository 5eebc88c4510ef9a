# What the shell checks under tests/ (tests/scripts/, tests/ui/) share;
# sourced, never run:
#   source "$(dirname "$0")/../checks.sh"

# A wrong finding: one line on standard error, counted in failures, which
# the check's exit status follows.
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
