#!/usr/bin/env bash
# The floors check on a small tree whose model includes and calls the pane
# side, which calls it back: each fault is named, and the check fails.
set -u
python=$1 script=$2 fixture=$3
out=$("$python" "$script" "$fixture")
status=$?
expected='include up: source/graph/model.c -> source/pane/pane_view.h
call up: source/graph/model.c -> source/pane/pane_view.c: PaneShown
call circle: source/graph/model.c <-> source/pane/pane_view.c'
if [ "$status" -ne 1 ] || [ "$out" != "$expected" ]; then
  echo "status $status, output:"; echo "$out"
  echo "expected status 1 and:"; echo "$expected"
  exit 1
fi
echo "the fixture's three faults were named"
