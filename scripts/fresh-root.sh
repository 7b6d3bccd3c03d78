#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2027 The Kveldor Puzzle developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Runs a command in a fresh Debian machine, as a new user would meet it:
#   scripts/fresh-root.sh 12|13 'COMMAND'   e.g. scripts/fresh-root.sh 13 scripts/test.sh
# A minbase root of Debian 12 (bookworm) or 13 (trixie) is made with debootstrap once, from the
# mirror this machine uses, and kept untouched in the cache (KVELDOR_ROOT_CACHE, by default
# ~/.cache/kveldor-puzzle/roots); each run copies it, clones the committed tree (HEAD, not the
# working tree) into /root/kveldor-puzzle, runs COMMAND there as root with bash, and removes the
# copy. Options, before the release:
#   --keep        leave the copy in place afterwards (its folder is printed)
#   --refresh     make the root anew (a newer point release)
#   --display     let COMMAND show windows on this machine's X server: its sockets
#                 (/tmp/.X11-unix) are bound into the root and DISPLAY is passed on, e.g.
#                 Xvfb :57 -nolisten tcp & DISPLAY=:57 scripts/fresh-root.sh --display 13 scripts/play.sh
# Needs root; installs debootstrap if it is missing, nothing else on this machine.
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$PWD

say() { echo "fresh-root: $*"; }
die() { echo "fresh-root: $*" >&2; exit 1; }
source "$repo/scripts/debian-root.sh"

keep= refresh=
while [ $# -gt 0 ]; do
  case $1 in
    --keep) keep=1; shift ;;
    --refresh) refresh=1; shift ;;
    --display)
      [ -n "${DISPLAY:-}" ] && [ -d /tmp/.X11-unix ] || die "--display needs DISPLAY set and an X server's /tmp/.X11-unix"
      root_binds+=(/tmp/.X11-unix:/tmp/.X11-unix)
      root_pass_env+=(DISPLAY)
      shift ;;
    *) break ;;
  esac
done
[ $# -eq 2 ] || die "usage: scripts/fresh-root.sh [--keep] [--refresh] [--display] 12|13 'COMMAND'"
codename=$(root_codename "$1") || die "no such Debian release here: $1 (12 or 13)"
command=$2

root_need_tools
if [ -n "$refresh" ]; then
  rm -rf "${root_cache:?}/$codename-minbase"
fi
pristine=$(root_pristine "$codename")
t0=$SECONDS
dir=$(root_copy "$pristine")
git clone -q --no-hardlinks "$repo" "$dir/root/kveldor-puzzle"
say "Debian $codename ($(cat "$pristine/etc/debian_version")) in $dir, copied and cloned in $((SECONDS - t0)) s"

status=0
t0=$SECONDS
root_run "$dir" "cd /root/kveldor-puzzle && $command" || status=$?
say "the command exited $status after $((SECONDS - t0)) s"
if [ -n "$keep" ]; then
  say "the root is kept in $dir"
else
  root_remove "$dir"
fi
exit "$status"
