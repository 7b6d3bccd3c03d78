# SPDX-FileCopyrightText: 2027 The Kveldor Puzzle developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Sourced by scripts/fresh-root.sh and by the cross builds: makes minbase roots of a Debian
# release with debootstrap, keeps an untouched copy of each in a cache, and runs commands in a
# throw-away copy of it, in mounts and processes of its own that end with the command.
# The sourcing script defines say and die.

root_cache=${KVELDOR_ROOT_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/kveldor-puzzle/roots}
# Copies are made beside the cache (same file system, so the copy can be cheap), unless asked.
root_work=${KVELDOR_ROOT_WORK:-$root_cache/runs}

# 12 or 13 (or the code name) to the code name.
root_codename() {
  case $1 in
    12 | bookworm) echo bookworm ;;
    13 | trixie) echo trixie ;;
    *) return 1 ;;
  esac
}

# The mirror this machine's own apt uses: its first "deb" entry, in either list form; a fresh
# root then fetches from the same place as the machine does (KVELDOR_DEBIAN_MIRROR overrides).
root_mirror() {
  if [ -n "${KVELDOR_DEBIAN_MIRROR:-}" ]; then
    echo "$KVELDOR_DEBIAN_MIRROR"
    return
  fi
  local uri=
  if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    uri=$(awk '/^URIs:/ && !/security/ {print $2; exit}' /etc/apt/sources.list.d/debian.sources)
  fi
  if [ -z "$uri" ] && [ -f /etc/apt/sources.list ]; then
    uri=$(awk '$1 == "deb" && $0 !~ /security/ {for (i = 2; i <= NF; i++) if ($i ~ /^[a-z]+:\/\//) {print $i; exit}}' /etc/apt/sources.list)
  fi
  echo "${uri:-http://deb.debian.org/debian}"
}

root_need_tools() {
  [ "$(id -u)" -eq 0 ] || die "making and entering a Debian root needs root (debootstrap, chroot, mounts)"
  local missing=() t
  for t in debootstrap unshare; do
    command -v "$t" >/dev/null || missing+=("$t")
  done
  if ((${#missing[@]})); then
    # unshare is in util-linux, which every Debian has; only debootstrap may be missing.
    say "installing debootstrap"
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends debootstrap >/dev/null ||
      { apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends debootstrap >/dev/null; } ||
      die "could not install debootstrap"
  fi
}

# The untouched minbase root of a release, made once: echoes its folder.
# It gets what an installed system has and debootstrap leaves out: the release's updates and
# security suites in apt's deb822 list, /etc/hosts with localhost, a machine id.
root_pristine() {
  local codename=$1 mirror
  local dir=$root_cache/$codename-minbase
  if [ -f "$dir/.kveldor-root-complete" ]; then
    echo "$dir"
    return
  fi
  mirror=$(root_mirror)
  mkdir -p "$root_cache"
  local tmp=$dir.partial
  rm -rf "$tmp"
  say "making a minbase root of Debian $codename from $mirror (once; cached in $dir)" >&2
  local t0=$SECONDS
  debootstrap --variant=minbase "$codename" "$tmp" "$mirror" >"$root_cache/$codename-debootstrap.log" 2>&1 ||
    { tail -n 20 "$root_cache/$codename-debootstrap.log" >&2; die "debootstrap of $codename failed"; }
  local security=${mirror%/debian}/debian-security
  rm -f "$tmp/etc/apt/sources.list"
  cat >"$tmp/etc/apt/sources.list.d/debian.sources" <<EOF
Types: deb
URIs: $mirror
Suites: $codename $codename-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb
URIs: $security
Suites: $codename-security
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
  printf '127.0.0.1\tlocalhost\n::1\t\tlocalhost ip6-localhost ip6-loopback\n' >"$tmp/etc/hosts"
  tr -dc 0-9a-f </dev/urandom | head -c 32 >"$tmp/etc/machine-id"
  echo >>"$tmp/etc/machine-id"
  rm -rf "$tmp/var/cache/apt/archives/"*.deb
  date -u +%FT%TZ >"$tmp/.kveldor-root-complete"
  mv "$tmp" "$dir"
  say "root of $codename made in $((SECONDS - t0)) s, $(du -sh "$dir" | cut -f1)" >&2
  echo "$dir"
}

# A fresh copy of a root (a release's pristine one, or any cached folder): echoes its folder.
root_copy() {
  local from=$1
  # An empty name (a failed look-up before) would copy this machine's own root.
  [ -n "$from" ] && [ -f "$from/etc/os-release" ] || die "not a root to copy: '$from'"
  mkdir -p "$root_work"
  local dir
  dir=$(mktemp -d "$root_work/run-XXXXXX")
  cp -a --reflink=auto "$from/." "$dir/"
  echo "$dir"
}

# Runs a command (bash -c) as root inside the root folder $1, with /proc, /sys, /dev and a
# fresh /dev/shm and /run of its own, the host's name service, and a clean environment (what a
# new login has, plus CI and the variables named in $root_pass_env). Everything it mounts or
# starts ends with it: a mount and a process namespace of its own. Extra bind mounts, "HOSTDIR:DIR"
# pairs, come from the array root_binds. Returns the command's exit status.
root_binds=()
root_pass_env=()
root_run() {
  local dir=$1 cmd=$2 b
  cp -L /etc/resolv.conf "$dir/etc/resolv.conf" 2>/dev/null || true
  local envs=(HOME=/root PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin TERM="${TERM:-dumb}")
  [ -z "${CI:-}" ] || envs+=(CI="$CI")
  local v
  for v in "${root_pass_env[@]}"; do
    [ -z "${!v:-}" ] || envs+=("$v=${!v}")
  done
  # The root folder is a mount of its own first: inside it, / is then a mount point, so a command
  # there can make roots of its own the same way (unshare's private propagation needs one).
  local mounts="set -e
mount --bind '$dir' '$dir'
mount -t proc proc '$dir/proc'
mount --rbind /sys '$dir/sys'
mount --rbind /dev '$dir/dev'
mount -t tmpfs -o mode=1777 shm '$dir/dev/shm'
mount -t tmpfs -o mode=755 run '$dir/run'
"
  for b in "${root_binds[@]}"; do
    local host=${b%%:*} inside=${b#*:}
    mkdir -p "$dir$inside"
    mounts+="mount --bind '$host' '$dir$inside'
"
  done
  unshare --mount --pid --fork --propagation private -- bash -c "$mounts
exec chroot '$dir' /usr/bin/env -i $(printf '%q ' "${envs[@]}") /bin/bash -c $(printf '%q' "$cmd")"
}

# Removes a copy made by root_copy. Its mounts ended with their namespace; refuses a folder that
# still has something mounted below it rather than delete through a mount.
root_remove() {
  local dir=$1
  case $dir in "$root_work"/run-*) ;; *) die "not a root copy: $dir" ;; esac
  if awk -v d="$dir/" 'index($2 "/", d) == 1 {found = 1} END {exit !found}' /proc/self/mounts; then
    die "$dir still has mounts; left in place"
  fi
  # A command still running in the copy has its mounts in a namespace this one cannot see; its
  # processes, whose root is the copy, can be seen.
  local p
  for p in /proc/[0-9]*; do
    if [ "$(readlink "$p/root" 2>/dev/null)" = "$dir" ]; then
      die "$dir is in use by process ${p#/proc/}; left in place"
    fi
  done
  rm -rf --one-file-system "$dir"
}

# A cached root of a release with packages installed (without recommended ones), made once per
# package list from the pristine root: echoes its folder. The cross builds run in copies of it.
# With root_deb_src set, the root's apt also lists the release's source packages (deb-src), for
# apt-get source inside it.
root_deb_src=
root_with_packages() {
  local codename=$1
  shift
  local key
  key=$({
    printf '%s\n' "$@" | sort -u
    [ -z "$root_deb_src" ] || echo deb-src
  } | sha256sum | cut -c1-12)
  local dir=$root_cache/$codename-build-$key
  if [ -f "$dir/.kveldor-root-complete" ]; then
    echo "$dir"
    return
  fi
  local pristine tmp
  pristine=$(root_pristine "$codename") || return 1
  say "making a $codename build root with: $*" >&2
  local t0=$SECONDS
  tmp=$(root_copy "$pristine") || return 1
  local sources=
  [ -z "$root_deb_src" ] ||
    sources="sed -i 's/^Types: deb\$/Types: deb deb-src/' /etc/apt/sources.list.d/debian.sources && "
  root_run "$tmp" "export DEBIAN_FRONTEND=noninteractive; ${sources}apt-get update -qq && apt-get install -y -qq --no-install-recommends $* >/dev/null && apt-get clean" >&2 ||
    { root_remove "$tmp"; die "could not install the build root's packages"; }
  printf '%s\n' "$@" >"$tmp/.kveldor-root-packages"
  date -u +%FT%TZ >"$tmp/.kveldor-root-complete"
  rm -rf "$dir"
  mv "$tmp" "$dir"
  say "$codename build root made in $((SECONDS - t0)) s, $(du -sh "$dir" | cut -f1)" >&2
  echo "$dir"
}

# The Debian release this machine runs, as its major version (12, 13, …).
host_release() {
  sed -n 's/^VERSION_ID="\{0,1\}\([0-9]*\).*/\1/p' /etc/os-release
}

# Runs "$@" inside a fresh copy of a cached build root of $1 that has the packages of the array
# root_packages, with the folders of the array root_shared bind-mounted at their own paths (the
# tree, the caches), and removes the copy afterwards. Returns the command's status.
root_packages=()
root_shared=()
root_reexec() {
  local codename=$1
  shift
  root_need_tools
  local base dir status=0 d
  # Each step checked here: a caller's `|| …` turns set -e off in the function.
  base=$(root_with_packages "$codename" "${root_packages[@]}") || return 1
  local t0=$SECONDS
  dir=$(root_copy "$base") || return 1
  say "a fresh copy of ${base##*/} made in $((SECONDS - t0)) s" >&2
  root_binds=()
  for d in "${root_shared[@]}"; do
    mkdir -p "$d"
    root_binds+=("$d:$d")
  done
  root_run "$dir" "cd $(printf '%q' "$PWD") && $(printf '%q ' "$@")" || status=$?
  root_remove "$dir"
  return "$status"
}

# The cross builds on a Debian 12 host: runs "$@" (the build script again, as it was called) in a
# Debian 13 build root whose apt lists the source packages too, and exits with its status. The
# caller has set root_packages, root_shared and root_pass_env.
reexec_in_build_root() {
  root_deb_src=1
  say "Debian 12 here: running in a Debian 13 build root"
  local t0=$SECONDS status=0
  root_reexec trixie "$@" || status=$?
  say "the Debian 13 build root's run took $((SECONDS - t0)) s"
  exit "$status"
}
