#!/usr/bin/env bash
# Packs the extension as a signed CRX3 file, the form Chromium and Chrome
# install from a Linux package's external-extension file.
#
#   pack_extension.sh id KEY                 prints the packed extension's id,
#                                            making the key first if it is missing
#   pack_extension.sh crx SOURCE KEY OUT     writes OUT.crx from the folder SOURCE
#
# The key is the signing key (RSA, PEM). It is never kept in the checkout:
# the build names a file outside it, and a new key gives a new id.
set -euo pipefail

die() {
  echo "pack_extension: $*" >&2
  exit 1
}

command -v openssl >/dev/null || die "openssl is missing (scripts/setup.sh installs it)"

# Makes the key where none is, readable by its owner only.
ensure_key() {
  local key=$1
  [ -s "$key" ] && return
  mkdir -p "$(dirname "$key")"
  chmod 700 "$(dirname "$key")"
  (umask 077 && openssl genpkey -algorithm RSA -pkeyopt rsa_keygen_bits:2048 -out "$key.new" 2>/dev/null) ||
    die "could not make a signing key at $key"
  mv "$key.new" "$key"
  echo "pack_extension: made a new signing key $key; keep it to keep the extension's id" >&2
}

public_der() {
  openssl pkey -in "$1" -pubout -outform DER 2>/dev/null || die "$1 is not a private key"
}

# The first 16 bytes of the public key's SHA-256, as hex.
id_hex() {
  public_der "$1" | sha256sum | cut -c1-32
}

# Chromium writes an id's hex digits 0-f as the letters a-p.
extension_id() {
  id_hex "$1" | tr '0-9a-f' 'a-p'
}

# The bytes of a protocol-buffer varint.
varint() {
  local n=$1 out=''
  while [ "$n" -ge 128 ]; do
    out+=$(printf '\\x%02x' $(((n & 127) | 128)))
    n=$((n >> 7))
  done
  out+=$(printf '\\x%02x' "$n")
  printf "$out"
}

# A little-endian 32-bit number.
uint32() {
  printf "$(printf '\\x%02x\\x%02x\\x%02x\\x%02x' $(($1 & 255)) $((($1 >> 8) & 255)) \
    $((($1 >> 16) & 255)) $((($1 >> 24) & 255)))"
}

# A length-delimited protocol-buffer field: its tag's bytes, then the file.
field() {
  printf "$1"
  varint "$(stat -c %s "$2")"
  cat "$2"
}

pack() {
  local source=$1 key=$2 out=$3
  [ -f "$source/manifest.json" ] || die "$source holds no manifest.json"
  ensure_key "$key"
  local work
  work=$(mktemp -d)
  trap 'rm -rf "$work"' RETURN

  # The packed copy loses the unpacked extension's public key: the id of a
  # packed extension comes from the key that signed it.
  cp -r "$source" "$work/extension"
  sed -i '/^[[:space:]]*"key":/d' "$work/extension/manifest.json"
  ! grep -q '"key"' "$work/extension/manifest.json" || die "the manifest's key is not on a line of its own"
  (cd "$work/extension" && find . -type f | LC_ALL=C sort | sed 's|^\./||' >"$work/files" &&
    cmake -E tar cf "$work/archive.zip" --format=zip --files-from="$work/files") ||
    die "could not zip $source"

  public_der "$key" >"$work/public.der"
  # SignedData { crx_id = 1 }: the id's 16 bytes.
  printf "$(id_hex "$key" | sed 's/../\\x&/g')" >"$work/crx_id"
  field '\x0a' "$work/crx_id" >"$work/signed_data"
  # What is signed: a fixed preamble, the signed data's length and bytes,
  # and the archive.
  { printf 'CRX3 SignedData\x00'
    uint32 "$(stat -c %s "$work/signed_data")"
    cat "$work/signed_data" "$work/archive.zip"; } >"$work/to_sign"
  openssl dgst -sha256 -sign "$key" -out "$work/signature" "$work/to_sign" ||
    die "could not sign with $key"
  # AsymmetricKeyProof { public_key = 1, signature = 2 }
  { field '\x0a' "$work/public.der"; field '\x12' "$work/signature"; } >"$work/proof"
  # CrxFileHeader { sha256_with_rsa = 2, signed_header_data = 10000 }
  { field '\x12' "$work/proof"; field '\x82\xf1\x04' "$work/signed_data"; } >"$work/header"
  { printf 'Cr24'
    uint32 3
    uint32 "$(stat -c %s "$work/header")"
    cat "$work/header" "$work/archive.zip"; } >"$out.new"
  mv "$out.new" "$out"
}

case ${1:-} in
  id)
    [ $# -eq 2 ] || die "usage: pack_extension.sh id KEY"
    ensure_key "$2"
    extension_id "$2"
    ;;
  crx)
    [ $# -eq 4 ] || die "usage: pack_extension.sh crx SOURCE KEY OUT"
    pack "$2" "$3" "$4"
    ;;
  *) die "usage: pack_extension.sh id KEY | crx SOURCE KEY OUT" ;;
esac
