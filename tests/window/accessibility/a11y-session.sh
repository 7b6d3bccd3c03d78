#!/bin/sh

# SPDX-FileCopyrightText: 2026 The Kveldor Puzzle developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Runs a command the way a screen reader meets the program: on an X server of its own (Xvfb), in
# a D-Bus session of its own with the accessibility bus up, with Qt's AT-SPI bridge on.
#
# Usage: a11y-session.sh [--own-user] COMMAND...
# --own-user: run by root, the whole session runs under a user of its own, made up for this run
# (a user id no one has, given a name by nss_wrapper): Orca will not start beside another Orca of
# the same user, whether a test running in parallel or the developer's own screen reader.
set -eu
# A missing tool skips the test (exit 77) on a desktop; in CI, where the set-up installs every
# tool, it is a failure.
missing() {
  if [ -n "${CI:-}" ]; then
    echo "a11y-session: $1 is missing (scripts/setup.sh installs it)" >&2
    exit 1
  fi
  echo "a11y-session: $1 is missing (scripts/setup.sh installs it): skipped" >&2
  exit 77
}
own_user=
if [ "${1:-}" = --own-user ]; then
  own_user=1
  shift
fi
if [ -n "$own_user" ] && [ "$(id -u)" = 0 ] && [ -z "${KVELDOR_A11Y_SESSION:-}" ]; then
  wrapper=$(ls /usr/lib/*/libnss_wrapper.so 2>/dev/null | head -n 1)
  [ -n "$wrapper" ] || missing libnss-wrapper
  command -v setpriv >/dev/null || missing setpriv
  uid=$((1900000000 + $$))
  # The files the session runs must be readable to that user (a checkout under /root is not):
  # if one is not, the session runs as root, and the test sees any Orca of root's.
  readable=1
  for file in "$0" "$@"; do
    if [ -e "$file" ] && ! setpriv --reuid="$uid" --regid="$uid" --clear-groups test -r "$file"
    then
      echo "a11y-session: a user of its own cannot read $file: the session runs as root" >&2
      readable=
    fi
  done
fi
if [ -n "$own_user" ] && [ -n "${readable:-}" ]; then
  home=$(mktemp -d)
  printf 'root:x:0:0:root:/root:/bin/sh\nkveldor-a11y:x:%s:%s::%s:/bin/sh\n' "$uid" "$uid" \
    "$home" >"$home/passwd"
  printf 'root:x:0:\nkveldor-a11y:x:%s:\n' "$uid" >"$home/group"
  chown "$uid:$uid" "$home"
  status=0
  setpriv --reuid="$uid" --regid="$uid" --clear-groups \
    env HOME="$home" USER=kveldor-a11y LOGNAME=kveldor-a11y LD_PRELOAD="$wrapper" \
    NSS_WRAPPER_PASSWD="$home/passwd" NSS_WRAPPER_GROUP="$home/group" \
    sh "$0" "$@" || status=$?
  rm -rf "$home"
  exit "$status"
fi
if [ -z "${KVELDOR_A11Y_SESSION:-}" ]; then
  for tool in dbus-run-session dbus-send xvfb-run; do
    command -v "$tool" >/dev/null || missing "$tool"
  done
  [ -x /usr/libexec/at-spi-bus-launcher ] || missing at-spi2-core
  # at-spi-bus-launcher puts the accessibility bus's socket in the runtime directory: one of its
  # own keeps sessions that run side by side (ctest -j) off each other's bus. The session bus
  # starts inside the X server's run, so that the services it starts see its DISPLAY.
  runtime=$(mktemp -d)
  status=0
  # The longest key-repeat delay X has (65 s): a key that a busy machine holds down a little
  # long stays one key press.
  XDG_RUNTIME_DIR=$runtime KVELDOR_A11Y_SESSION=1 \
    xvfb-run -a -s "-screen 0 1280x1024x24 -ardelay 65535 -arinterval 65535" \
    dbus-run-session -- sh "$0" "$@" || status=$?
  rm -rf "$runtime"
  exit "$status"
fi
# The session bus starts at-spi-bus-launcher on the first call to org.a11y.Bus; Qt's bridge
# switches itself on only once that service is there.
dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress \
  >/dev/null
export QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
exec "$@"
