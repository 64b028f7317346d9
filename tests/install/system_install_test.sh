#!/usr/bin/env bash
# Installs the package on this machine with apt, as its README says, checks
# with packaged_browser.test.mjs that a new Chromium profile has the packed
# extension enabled and that quick input fills the example page through the
# package's system-wide manifests alone, then removes the package and checks
# that nothing of it stays.
#
# It changes the machine, so it runs only as root, where no hakobune
# package is installed yet (CI's clean machine); elsewhere it skips with one
# line. HAKOBUNE_BUILD_DIR, HAKOBUNE_PAGE_REPORT and
# HAKOBUNE_PACKED_EXTENSION_ID are set by the test runner.
set -uo pipefail

build=${HAKOBUNE_BUILD_DIR:?}
here=$(cd "$(dirname "$0")" && pwd)
skip() {
  echo "install: the system-wide install not tested: $*"
  exit 77
}

[ "$(id -u)" -eq 0 ] || skip "it installs the package and needs root"
command -v apt-get >/dev/null || skip "there is no apt-get"
[ -n "${HAKOBUNE_PACKED_EXTENSION_ID:-}" ] || skip "this build packs no extension (openssl missing)"
[ -x /usr/bin/chromium ] || skip "/usr/bin/chromium is not installed (scripts/setup.sh --tests)"
[ -d "$here/../live/node_modules/playwright-core" ] || skip "playwright-core is missing (tests/live/setup.sh)"
for tool in cpack dpkg-deb dpkg-shlibdeps; do
  command -v "$tool" >/dev/null || skip "$tool is missing"
done

# One install at a time on this machine, whichever checkout runs it.
lock=/run/lock/hakobune-system-install-test.lock
[ -d /run/lock ] || lock=/tmp/hakobune-system-install-test.lock
exec 9>"$lock"
flock -w 900 9 || skip "another checkout's system install test held the machine too long"
if dpkg-query -W -f='${Status}' hakobune 2>/dev/null | grep -q 'install ok installed'; then
  skip "a hakobune package is installed on this machine already, and this test would replace it"
fi

work=$(mktemp -d)
installed=0
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}
remove_package() {
  [ "$installed" -eq 1 ] || return 0
  installed=0
  DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq -o DPkg::Lock::Timeout=300 hakobune \
    >"$work/purge.log" 2>&1 || { cat "$work/purge.log" >&2; fail "apt-get purge hakobune failed"; }
}
trap 'remove_package; rm -rf "$work"' EXIT

(cd "$work" && cpack --config "$build/CPackConfig.cmake" -B "$work/pack") >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log" >&2; echo "FAIL: cpack failed" >&2; exit 1; }
debs=("$work"/pack/hakobune_*.deb)
[ -f "${debs[0]}" ] || { echo "FAIL: cpack made no hakobune_*.deb" >&2; exit 1; }

installed=1
if ! DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
  -o DPkg::Lock::Timeout=300 "${debs[0]}" >"$work/install.log" 2>&1; then
  cat "$work/install.log" >&2
  echo "FAIL: apt-get install ${debs[0]##*/} failed" >&2
  exit 1
fi
echo "install: installed ${debs[0]##*/}"

(cd "$here" && node --test packaged_browser.test.mjs) || fail "the installed package did not serve the browsers"

# Everything the package put where the browsers look goes with it.
package_files=$(dpkg -L hakobune 2>/dev/null | grep -E 'native-messaging-hosts/|/extensions/|\.crx$')
[ -n "$package_files" ] || fail "dpkg lists no browser files of the package"
remove_package
for file in $package_files; do
  [ ! -e "$file" ] || fail "$file stays after the package is removed"
done

[ "$failures" -eq 0 ] || { echo "install: $failures failure(s)" >&2; exit 1; }
echo "install: the package served a new Chromium profile and was removed cleanly"
