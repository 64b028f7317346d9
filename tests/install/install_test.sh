#!/usr/bin/env bash
# Installs the build into a temporary prefix (or packs it as a .deb) and
# checks what arrives: the programs find their libraries inside the prefix,
# the desktop entries are valid and name an installed program and icon, the
# extension has its icons and Firefox's settings, the help pages and the
# postal code table are there, the browsers' system-wide folders name the
# installed hosts and the packed extension, and registering the browsers
# (Chromium's and Firefox's folders) from the installed kakikomi names the
# installed hosts.
#
#   install_test.sh tree|package
# with HAKOBUNE_BUILD_DIR, HAKOBUNE_PROGRAMS, HAKOBUNE_LIBRARIES,
# HAKOBUNE_LIBDIR (the private library folder below the prefix) and
# HAKOBUNE_PACKED_EXTENSION_ID (empty where the build packs no extension) set.
set -uo pipefail

mode=${1:?tree or package}
build=${HAKOBUNE_BUILD_DIR:?}
read -r -a programs <<<"${HAKOBUNE_PROGRAMS:?}"
read -r -a libraries <<<"${HAKOBUNE_LIBRARIES:?}"
libdir=${HAKOBUNE_LIBDIR:?}
packed_id=${HAKOBUNE_PACKED_EXTENSION_ID:-}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}
has() { printf '%s\n' "${programs[@]}" | grep -qx "$1"; }

check_tree() {
  local prefix=$1
  for program in "${programs[@]}"; do
    [ -x "$prefix/bin/$program" ] || fail "bin/$program is not installed"
  done
  for library in "${libraries[@]}"; do
    [ -f "$prefix/$libdir/$library" ] || fail "$libdir/$library is not installed"
  done

  # Each program resolves every library, ours from the prefix and not from
  # the build folder.
  for program in "${programs[@]}"; do
    local linked
    linked=$(ldd "$prefix/bin/$program" 2>&1)
    if grep -q 'not found' <<<"$linked"; then
      fail "$program misses a library: $(grep 'not found' <<<"$linked" | tr -s ' \t' ' ')"
    fi
    local ours
    ours=$(grep -E 'lib(kakikomi|mimamori)\.so => /' <<<"$linked" | awk '{print $3}')
    for path in $ours; do
      case $(realpath "$path") in
        "$(realpath "$prefix")"/*) ;;
        *) fail "$program loads $path from outside the prefix" ;;
      esac
    done
    if readelf -d "$prefix/bin/$program" | grep -E 'R(UN)?PATH' | grep -qF "$(realpath "$build")"; then
      fail "$program keeps the build folder in its run path"
    fi
  done

  # The entries are valid, start an installed program and show an installed icon.
  local entries=("$prefix/share/applications/hakobune.desktop"
                 "$prefix/share/hakobune/hakobune-autostart.desktop")
  for entry in "${entries[@]}"; do
    [ -f "$entry" ] || { fail "${entry#"$prefix"/} is not installed"; continue; }
    if command -v desktop-file-validate >/dev/null; then
      desktop-file-validate "$entry" >&2 || fail "${entry#"$prefix"/} is not a valid desktop entry"
    fi
    local exec icon
    exec=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$entry")
    icon=$(sed -n 's/^Icon=//p' "$entry")
    [ "$exec" = hakobune ] || fail "${entry#"$prefix"/} starts '$exec'"
    for size in 16x16 32x32 48x48 64x64 128x128 256x256; do
      [ -s "$prefix/share/icons/hicolor/$size/apps/$icon.png" ] || fail "no $size icon named '$icon'"
    done
    [ -s "$prefix/share/icons/hicolor/scalable/apps/$icon.svg" ] || fail "no scalable icon named '$icon'"
  done

  # The extension and every icon its manifest names.
  local extension=$prefix/share/hakobune/extension
  for file in manifest.json service_worker.js browser_api.js content.js push_snapshots.js; do
    [ -f "$extension/$file" ] || fail "the extension has no $file"
  done
  # The help pages, where the installed hakobune looks for them.
  local source_help
  source_help=$(dirname "$0")/../../docs/help
  for page in "$source_help"/*; do
    [ -f "$prefix/share/hakobune/help/$(basename "$page")" ] ||
      fail "the help page $(basename "$page") is not installed"
  done

  # The postal code table, where the installed programs look for it.
  if [ ! -s "$prefix/share/hakobune/postal.dat" ]; then
    fail "the postal code table is not installed"
  elif has kakikomi; then
    env -i PATH=/usr/bin:/bin "$prefix/bin/kakikomi" postal 1000001 2>&1 | grep -q '"ChouSonKana": "チヨダ"' ||
      fail "the installed kakikomi finds no reading for 1000001 in the installed table"
  fi

  # Firefox loads the same folder: its add-on id and background scripts.
  grep -qF '"id": "hakobune@hoshizora.jp"' "$extension/manifest.json" ||
    fail "the extension's manifest gives Firefox no add-on id"
  local scripts
  scripts=$(tr -d '\n' <"$extension/manifest.json" | grep -o '"scripts": *\[[^]]*\]' | grep -o '"[^"]*\.js"' | tr -d '"')
  [ -n "$scripts" ] || fail "the extension's manifest names no background scripts for Firefox"
  for file in $scripts; do
    [ -f "$extension/$file" ] || fail "Firefox's background script $file is not installed"
  done
  local named
  named=$(grep -o '"icons/[^"]*"' "$extension/manifest.json" | tr -d '"' | sort -u)
  [ -n "$named" ] || fail "the extension's manifest names no icons"
  for icon in $named; do
    [ -s "$extension/$icon" ] || fail "the extension's manifest names $icon, which is not installed"
  done
}

# The files through which every user's browsers find the hosts and the
# packed extension: below `etc_root` the Chromium family's system folders,
# below `usr_root` Firefox's and the external-extension files, all naming
# the programs as installed under `named` (the prefix, or /usr in the package).
check_browser_files() {
  local etc_root=$1 usr_root=$2 named=$3
  local origin="chrome-extension://pjdnkabdmfgjfncgjgkjmeacmhfnlamn/"
  local folder host program manifest
  for folder in "$etc_root/etc/chromium" "$etc_root/etc/opt/chrome" "$etc_root/etc/opt/edge" \
    "$etc_root/etc/opt/brave" "$usr_root/lib/mozilla"; do
    for host in jp.hoshizora.hayate:hayate jp.hoshizora.hakobune:hakobune-bridge; do
      program=${host#*:}
      manifest=$folder/native-messaging-hosts/${host%%:*}.json
      has "$program" || continue
      if [ ! -f "$manifest" ]; then
        fail "no system-wide manifest ${manifest#"$etc_root"/}"
        continue
      fi
      grep -qF "\"path\": \"$named/bin/$program\"" "$manifest" ||
        fail "${manifest#"$etc_root"/} names $(grep '"path"' "$manifest")"
      case $folder in
        */mozilla) grep -qF '"hakobune@hoshizora.jp"' "$manifest" || fail "$manifest does not admit the add-on" ;;
        *)
          grep -qF "\"$origin\"" "$manifest" || fail "$manifest does not admit the unpacked extension"
          [ -z "$packed_id" ] || grep -qF "\"chrome-extension://$packed_id/\"" "$manifest" ||
            fail "$manifest does not admit the packed extension $packed_id"
          ;;
      esac
    done
  done
  if [ -z "$packed_id" ]; then
    echo "install: this build packs no extension (no openssl?); the packed extension not checked"
    return
  fi
  local crx=$usr_root/share/hakobune/hakobune.crx
  [ "$(head -c 4 "$crx" 2>/dev/null)" = Cr24 ] || fail "share/hakobune/hakobune.crx is not a packed extension"
  local version external
  version=$(sed -n 's/^ *"version": *"\([^"]*\)".*/\1/p' "$(dirname "$0")/../../extension/manifest.json")
  for folder in chromium google-chrome; do
    external=$usr_root/share/$folder/extensions/$packed_id.json
    if [ ! -f "$external" ]; then
      fail "no external-extension file share/$folder/extensions/$packed_id.json"
      continue
    fi
    grep -qF "\"external_crx\": \"$named/share/hakobune/hakobune.crx\"" "$external" ||
      fail "$external names $(grep external_crx "$external")"
    grep -qF "\"external_version\": \"$version\"" "$external" ||
      fail "$external gives another version than the extension's $version"
  done
}

check_registration() {
  local prefix=$1
  has hayate || { echo "install: no hayate in this build; registration not checked"; return; }
  local home=$work/home
  mkdir -p "$home/.config/chromium" "$home/.config/google-chrome" "$home/.mozilla"
  local output
  output=$(env -i PATH=/usr/bin:/bin HOME="$home" "$prefix/bin/kakikomi" browser register 2>&1) ||
    fail "the installed kakikomi could not register: $output"
  local expected
  expected=$(realpath "$prefix/bin/hayate")
  for browser in chromium google-chrome; do
    local manifest=$home/.config/$browser/NativeMessagingHosts/jp.hoshizora.hayate.json
    if [ ! -f "$manifest" ]; then
      fail "registering wrote no manifest for $browser"
      continue
    fi
    grep -qF "\"path\": \"$expected\"" "$manifest" ||
      fail "the $browser manifest names $(grep '"path"' "$manifest"), not $expected"
  done
  # Firefox's manifests name both installed hosts and admit the add-on by id.
  local hosts=$home/.mozilla/native-messaging-hosts
  local host program
  for host in jp.hoshizora.hayate:hayate jp.hoshizora.hakobune:hakobune-bridge; do
    program=${host#*:}
    host=${host%%:*}
    has "$program" || continue
    if [ ! -f "$hosts/$host.json" ]; then
      fail "registering wrote no Firefox manifest for $host"
      continue
    fi
    grep -qF "\"path\": \"$(realpath "$prefix/bin/$program")\"" "$hosts/$host.json" ||
      fail "the Firefox manifest $host.json names $(grep '"path"' "$hosts/$host.json")"
    grep -qF '"hakobune@hoshizora.jp"' "$hosts/$host.json" ||
      fail "the Firefox manifest $host.json does not admit the add-on"
  done
  env -i PATH=/usr/bin:/bin HOME="$home" "$prefix/bin/kakikomi" browser unregister >/dev/null ||
    fail "the installed kakikomi could not unregister"
  [ -z "$(find "$home/.config" "$home/.mozilla" -name '*.json')" ] ||
    fail "unregistering left a manifest behind"
}

case $mode in
  tree)
    command -v desktop-file-validate >/dev/null ||
      echo "install: desktop-file-validate missing (desktop-file-utils); desktop entries not validated"
    prefix=$work/prefix
    cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 ||
      { cat "$work/install.log" >&2; fail "cmake --install failed"; exit 1; }
    check_tree "$prefix"
    check_browser_files "$prefix" "$prefix" "$(realpath "$prefix")"
    check_registration "$prefix"
    ;;
  package)
    for tool in cpack dpkg-deb dpkg-shlibdeps; do
      command -v "$tool" >/dev/null || { echo "install: $tool missing; package not built"; exit 77; }
    done
    (cd "$work" && cpack --config "$build/CPackConfig.cmake" -B "$work/pack") >"$work/cpack.log" 2>&1 ||
      { cat "$work/cpack.log" >&2; fail "cpack failed"; exit 1; }
    shopt -s nullglob
    debs=("$work"/pack/hakobune_*.deb)
    [ ${#debs[@]} -eq 1 ] || { fail "expected one hakobune_*.deb, found: ${debs[*]}"; exit 1; }
    deb=${debs[0]}
    arch=$(dpkg --print-architecture)
    version=$(dpkg-deb -f "$deb" Version)
    [ "$(basename "$deb")" = "hakobune_${version}_${arch}.deb" ] || fail "package file named $(basename "$deb")"
    [ "$(dpkg-deb -f "$deb" Package)" = hakobune ] || fail "package is not named hakobune"
    depends=$(dpkg-deb -f "$deb" Depends)
    # The engine's own libraries, and Qt's where a window program is packed.
    # Names as patterns: the releases number them differently (Debian 12's
    # libgumbo1 and libnettle8 are libgumbo3 and libnettle8t64 in Debian 13).
    wanted=(libc6 'libstdc\+\+6' 'libgumbo[0-9]+' 'libuchardet[0-9]+' 'libnettle[0-9]+(t64)?')
    has hayate && wanted+=('libqt6widgets6(t64)?' qt6-qpa-plugins qt6-translations-l10n)
    names=$(tr ',|' '\n\n' <<<"$depends" | awk '{print $1}')
    for package in "${wanted[@]}"; do
      grep -qxE "$package" <<<"$names" || fail "Depends lacks $package: $depends"
    done
    # Japanese typing under fcitx5 needs its Qt 6 frontend.
    if has hayate; then
      recommends=$(dpkg-deb -f "$deb" Recommends)
      tr ',|' '\n\n' <<<"$recommends" | awk '{print $1}' | grep -qx fcitx5-frontend-qt6 ||
        fail "Recommends lacks fcitx5-frontend-qt6: $recommends"
    fi
    # The package's tree is the installed tree under /usr.
    dpkg-deb -x "$deb" "$work/root"
    check_tree "$work/root/usr"
    check_browser_files "$work/root" "$work/root/usr" /usr
    check_registration "$work/root/usr"
    ;;
  *)
    echo "install_test.sh: unknown mode '$mode'" >&2
    exit 2
    ;;
esac

[ "$failures" -eq 0 ] || { echo "install: $failures failure(s)" >&2; exit 1; }
echo "install: $mode checked"
