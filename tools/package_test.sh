#!/usr/bin/env bash
# Installs the game's Debian package the way a player would, into a clean
# Debian 12 root, and checks the whole life of the package there: the
# installed game plays a scripted level from a player's own folder and keeps
# the result in the player's data folder; an upgrade and the removal leave
# that folder as it was, and the removal leaves no file of the package.
#
# The clean root is made once with debootstrap from the mirror this
# machine's own sources use and kept in $ROOT_CACHE (made again when it is
# absent); each run works on a copy of it. Needs root (chroot, mount).
# Usage: tools/package_test.sh
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cache="${ROOT_CACHE:-/var/cache/tavrenquil/bookworm-root}"
app_id=com.tavrenquil.game

if [ "$(id -u)" -ne 0 ]; then
  echo "package_test.sh needs root: it makes a Debian root and installs into it" >&2
  exit 1
fi
bash "$root/tools/deps.sh" package

deb=$(bash "$root/tools/package.sh" | tail -n 1)

fail() {
  echo "package test: $*" >&2
  exit 1
}

# The first mirror of the machine's own sources that carries bookworm, in
# either format apt reads.
mirror() {
  python3 - <<'EOF'
import glob, re
def lists():
    for path in ["/etc/apt/sources.list"] + sorted(glob.glob("/etc/apt/sources.list.d/*.list")):
        try:
            lines = open(path, encoding="utf-8").read().splitlines()
        except OSError:
            continue
        for line in lines:
            words = re.sub(r"\[[^]]*\]", "", line.split("#")[0]).split()
            if len(words) >= 3 and words[0] == "deb":
                yield words[1], [words[2]]
def stanzas():
    for path in sorted(glob.glob("/etc/apt/sources.list.d/*.sources")):
        text = open(path, encoding="utf-8").read()
        for stanza in re.split(r"\n\s*\n", text):
            fields = {}
            for line in stanza.splitlines():
                if ":" in line and not line.startswith(("#", " ")):
                    key, _, value = line.partition(":")
                    fields[key.strip().lower()] = value.split()
            if "deb" in fields.get("types", []) and fields.get("enabled", ["yes"]) != ["no"]:
                for uri in fields.get("uris", []):
                    yield uri, fields.get("suites", [])
for uri, suites in list(lists()) + list(stanzas()):
    if "bookworm" in suites:
        print(uri)
        break
else:
    print("http://deb.debian.org/debian")
EOF
}

mkdir -p "$(dirname "$cache")"
# One run at a time: they share the root and apt's caches.
exec 9>"$cache.lock"
flock 9
if [ ! -d "$cache" ]; then
  url=$(mirror)
  echo "Making a clean Debian 12 root in $cache from $url"
  rm -rf "$cache.partial"
  debootstrap --variant=minbase bookworm "$cache.partial" "$url" >/dev/null
  chroot "$cache.partial" apt-get clean
  mv "$cache.partial" "$cache"
fi
mkdir -p "$cache.apt/archives/partial" "$cache.apt/lists/partial"

work=$(mktemp -d /var/tmp/tavrenquil-package-test.XXXXXX)
sys="$work/root"
mounts=()
cleanup() {
  local m
  for m in "${mounts[@]}"; do umount "$m" 2>/dev/null || umount -l "$m" || true; done
  for m in "${mounts[@]}"; do
    if mountpoint -q "$m"; then
      echo "package test: $m is still mounted; leaving $work in place" >&2
      return
    fi
  done
  rm -rf --one-file-system "$work"
}
trap cleanup EXIT
cp -a "$cache" "$sys"
cp /etc/resolv.conf "$sys/etc/resolv.conf"
# SDL finds the program's own folder, and so its assets, through /proc.
mounts+=("$sys/proc")
mount -t proc proc "$sys/proc"
# apt's downloads are kept between runs.
# apt writes its log through a terminal of its own.
mounts+=("$sys/dev/pts")
mount -t devpts -o newinstance,ptmxmode=0666 devpts "$sys/dev/pts"
mounts+=("$sys/var/cache/apt/archives")
mount --bind "$cache.apt/archives" "$sys/var/cache/apt/archives"
mounts+=("$sys/var/lib/apt/lists")
mount --bind "$cache.apt/lists" "$sys/var/lib/apt/lists"
# No service is started in a root that runs none.
printf '#!/bin/sh\nexit 101\n' >"$sys/usr/sbin/policy-rc.d"
chmod +x "$sys/usr/sbin/policy-rc.d"
in_root() { chroot "$sys" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin DEBIAN_FRONTEND=noninteractive "$@"; }

# Nothing in the package runs at install or removal: no maintainer script
# can reach into a home folder.
scripts=$(dpkg-deb --ctrl-tarfile "$deb" | tar -t | grep -Ev '^\./(control|md5sums)?$' || true)
[ -z "$scripts" ] || fail "the package carries maintainer scripts: $scripts"

in_root apt-get update -q >/dev/null
cp "$deb" "$sys/tmp/tavrenquil.deb"
# Without the recommended libraries: the game must play without them.
in_root apt-get install -y -q --no-install-recommends /tmp/tavrenquil.deb >/dev/null
in_root dpkg-query -L tavrenquil >"$work/files"

desktop="$sys/usr/share/applications/$app_id.desktop"
[ -f "$desktop" ] || fail "no menu entry at /usr/share/applications/$app_id.desktop"
program=$(sed -n 's/^Exec=//p' "$desktop")
[ -x "$sys$program" ] || fail "the menu entry starts $program, which is not installed"
for size in 16x16 32x32 48x48 64x64 128x128 256x256; do
  [ -f "$sys/usr/share/icons/hicolor/$size/apps/$app_id.png" ] || fail "no $size icon"
done

# A player, playing from a folder of their own with the data folder where
# the desktop keeps it.
in_root useradd --create-home player
home=/home/player
data="$home/.local/share/Tavrenquil/Tavrenquil"
in_root install -d -o player -g player "$home/puzzles"
cp "$root/tests/data/scripts/normal1-1.txt" "$sys$home/puzzles/"
as_player() {
  chroot --userspec=player:player "$sys" env -i HOME=$home PATH=/usr/bin:/bin XDG_DATA_HOME=$home/.local/share \
    SDL_AUDIODRIVER=dummy sh -c "cd $home/puzzles && $*"
}
as_player "$program --headless --start normal1 1 --script normal1-1.txt" ||
  fail "the installed game did not play the scripted level"
grep -qx 'normal1,1,f,2' "$sys$data/results.txt" || fail "no won level in $data/results.txt"
[ -f "$sys$home/puzzles/after-valid.png" ] || fail "the script's screenshot is not in the working folder"

snapshot() { (cd "$sys$data" && find . -printf '%p %s %T@ %m\n' | sort && find . -type f -exec sha256sum {} + | sort); }
snapshot >"$work/data-before"

# An upgrade: the same package under a later version.
mkdir "$work/next"
dpkg-deb -R "$deb" "$work/next/tree"
sed -i 's/^Version: \(.*\)$/Version: \1+next/' "$work/next/tree/DEBIAN/control"
dpkg-deb -b --root-owner-group "$work/next/tree" "$sys/tmp/tavrenquil-next.deb" >/dev/null
in_root apt-get install -y -q --no-install-recommends /tmp/tavrenquil-next.deb >/dev/null
in_root dpkg-query -W -f '${Version}' tavrenquil | grep -q '+next$' || fail "the upgrade did not install"
snapshot | diff -u "$work/data-before" - || fail "the upgrade changed the data folder"

in_root apt-get purge -y -q tavrenquil >/dev/null
in_root dpkg-query -W tavrenquil >/dev/null 2>&1 && fail "the package is still installed"
left=()
while IFS= read -r path; do
  [ -e "$sys$path" ] || [ -L "$sys$path" ] || continue
  # A folder that another package owns too stays.
  if [ -d "$sys$path" ] && [ ! -L "$sys$path" ] && in_root dpkg-query -S "$path" >/dev/null 2>&1; then continue; fi
  left+=("$path")
done <"$work/files"
[ ${#left[@]} -eq 0 ] || fail "the removal left: ${left[*]}"
snapshot | diff -u "$work/data-before" - || fail "the removal changed the data folder"

echo "package test: $(basename "$deb") installed, played, upgraded and removed cleanly"
