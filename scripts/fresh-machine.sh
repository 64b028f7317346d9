#!/usr/bin/env bash
# Tries the README's two commands as a new user would: builds a minimal
# Debian system (debootstrap, nothing but git added) in a folder, clones this
# repository into it, and runs `bash scripts/run.sh` and `bash scripts/test.sh`
# there as root. Needs root, debootstrap and Debian's package mirror.
#
#   bash scripts/fresh-machine.sh [bookworm|trixie] [CHROOT_DIR]
#
# The system is built once per folder and reused; delete the folder for a
# truly fresh start. The log of the two commands goes to CHROOT_DIR.log.
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$PWD

suite=${1:-bookworm}
root=$(realpath -m "${2:-/var/tmp/hakobune-fresh-$suite}")
mirror=${DEBIAN_MIRROR:-http://deb.debian.org/debian}
security=${DEBIAN_SECURITY_MIRROR:-http://deb.debian.org/debian-security}
log=$root.log

if [ "$(id -u)" -ne 0 ]; then
  echo "fresh-machine: run as root (debootstrap and chroot need it)" >&2
  exit 1
fi
command -v debootstrap >/dev/null || { echo "fresh-machine: apt-get install debootstrap" >&2; exit 1; }

if [ ! -x "$root/usr/bin/git" ]; then
  echo "fresh-machine: building a minimal Debian $suite in $root" >&2
  debootstrap --variant=minbase --include=git,ca-certificates "$suite" "$root" "$mirror" >&2
fi
# The package sources of a Debian installation as it comes.
cat >"$root/etc/apt/sources.list" <<EOF
deb $mirror $suite main
deb $mirror $suite-updates main
deb $security $suite-security main
EOF

mounted=()
cleanup() {
  for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do umount -l "${mounted[i]}" || true; done
}
trap cleanup EXIT
mount_in() {  # mount_in TARGET MOUNT-ARGUMENTS...
  local target=$root$1
  shift
  mkdir -p "$target"
  mount "$@" "$target"
  mounted+=("$target")
}
mount_in /proc -t proc proc
mount_in /sys -t sysfs sys
mount_in /dev --bind /dev
mount_in /dev/pts --bind /dev/pts
mount_in /dev/shm -t tmpfs -o mode=1777 shm  # Chromium keeps its shared memory here
cp /etc/resolv.conf "$root/etc/resolv.conf"
# On a network that inspects TLS, this machine's Node trusts the network's
# own authority; a real machine on that network would too, so the system
# gets the same file.
node_ca=()
if [ -n "${NODE_EXTRA_CA_CERTS:-}" ] && [ -f "$NODE_EXTRA_CA_CERTS" ]; then
  cp "$NODE_EXTRA_CA_CERTS" "$root/etc/ssl/certs/network-extra-ca.pem"
  node_ca=(NODE_EXTRA_CA_CERTS=/etc/ssl/certs/network-extra-ca.pem)
fi

# A fresh clone of what is committed, as a new user would get it.
rm -rf "$root/root/hakobune"
git clone --quiet --no-hardlinks "$repo" "$root/root/hakobune"

echo "fresh-machine: running the README's commands in Debian $suite (log: $log)" >&2
set +e
chroot "$root" /usr/bin/env -i HOME=/root PATH=/usr/sbin:/usr/bin:/sbin:/bin TERM=dumb \
  LANG=C.UTF-8 "${node_ca[@]}" /bin/bash -c '
    cd /root/hakobune &&
    echo "== $(. /etc/os-release; echo "$PRETTY_NAME"), git $(git --version | cut -d" " -f3)" &&
    echo "== bash scripts/run.sh" && bash scripts/run.sh &&
    echo "== bash scripts/test.sh" && bash scripts/test.sh' >"$log" 2>&1
status=$?
set -e
tail -n 40 "$log"
if [ $status -ne 0 ]; then
  echo "fresh-machine: FAILED on Debian $suite (exit $status); see $log" >&2
  exit $status
fi
# The live tests, the Wayland test and the system-wide install must run
# here: the corpus tests skip wherever the corpus of real forms is absent,
# as it is on every new user's machine.
if grep -q '\(live\.[a-z_]*\|desktop\.wayland\|install\.system\) .*\(Not Run\|\*\*\*Skipped\)' "$log"; then
  echo "fresh-machine: FAILED on Debian $suite: some live, Wayland or install tests were skipped; see $log" >&2
  exit 1
fi
echo "fresh-machine: both commands passed on Debian $suite" >&2
