# shellcheck shell=bash
# What the scripts that test pendlovka-xls share: the tool, a temporary folder, and checks
# that count their failures, so that one run reports every check that failed.
# Set `build` (and `src`) before sourcing this.

tool="$(cd "$build" && pwd)/tools/pendlovka-xls"
# Debian's python3 sees Debian's python3-xlrd; another python3 may come first on PATH.
python=/usr/bin/python3
[ -x "$tool" ] || { echo "FAIL: $tool was not built" >&2; exit 1; }

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# finish WHAT: ends the script with the count of failed checks, or says all of WHAT passed.
finish() {
    if [ "$failures" -gt 0 ]; then
        echo "$failures check(s) failed" >&2
        exit 1
    fi
    echo "$1: all checks passed"
}
