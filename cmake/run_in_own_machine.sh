#!/bin/sh
# Runs a test binary (and the listing of its tests), or a benchmark, in a
# new, empty machine root of its own, removed afterwards, also when the run
# is interrupted: what the libraries do when they are loaded, before any
# fixture, never touches the user's default machine.
root=$(mktemp -d "${TMPDIR:-/tmp}/w16run-XXXXXX") || exit 1
trap 'rm -rf "$root"; exit 130' INT TERM
W16_MACHINE=$root "$@"
status=$?
rm -rf "$root"
exit $status
