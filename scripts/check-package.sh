#!/usr/bin/env bash
# Installs the Debian package from PACKAGE_DIR into a throwaway root and plays 120 headless frames
# with the installed binary, out of reach of the source tree SOURCE_DIR.
set -euo pipefail
package_dir="$1"
source_dir="$2"

deb=$(find "$package_dir" -maxdepth 1 -name 'bumpball_*.deb' | head -n 1)
[ -n "$deb" ] || { echo "no bumpball_*.deb in $package_dir" >&2; exit 1; }
echo "package: $deb ($(stat -c %s "$deb") bytes)"
dpkg-deb --field "$deb" Package Version Depends

root=$(mktemp -d /tmp/bumpball-install.XXXXXX)
trap 'rm -rf "$root"' EXIT
dpkg -x "$deb" "$root"

for file in usr/games/bumpball usr/share/bumpball/scenes/build.json \
            usr/share/applications/net.bumpball.Bumpball.desktop \
            usr/share/metainfo/net.bumpball.Bumpball.metainfo.xml \
            usr/share/icons/hicolor/48x48/apps/bumpball.png \
            usr/share/icons/hicolor/128x128/apps/bumpball.png \
            usr/share/icons/hicolor/256x256/apps/bumpball.png \
            usr/share/man/man6/bumpball.6.gz usr/share/doc/bumpball/copyright \
            usr/lib/bumpball/libbumpball_video.so; do
  [ -e "$root/$file" ] || { echo "package lacks /$file" >&2; exit 1; }
done
dpkg-deb --field "$deb" Depends | grep -q libsdl2 || { echo "Depends lacks the SDL library" >&2; exit 1; }
dpkg-deb --field "$deb" Depends | grep -q libavcodec || { echo "Depends lacks the clip encoder's libraries" >&2; exit 1; }

# Moved on purpose: the binary must find its data from its own path, not from /usr.
mkdir -p "$root/opt" "$root/home"
mv "$root/usr" "$root/opt/bumpball"
play=(env -u BUMPBALL_DATA_DIR -u XDG_DATA_HOME HOME="$root/home"
      "$root/opt/bumpball/games/bumpball" --headless --frames 120)
log="$root/run.log"
cd "$root"
# Hide the source tree (its assets are compiled in as a fallback) where a private mount is allowed.
if unshare --mount true 2>/dev/null; then
  unshare --mount sh -c 'mount -t tmpfs none "$0" && exec "$@"' "$source_dir" "${play[@]}" >"$log" 2>&1 || {
    cat "$log"; echo "installed game failed" >&2; exit 1; }
  echo "source tree hidden during the run"
elif unshare --user --map-root-user --mount true 2>/dev/null; then
  unshare --user --map-root-user --mount sh -c 'mount -t tmpfs none "$0" && exec "$@"' "$source_dir" "${play[@]}" \
    >"$log" 2>&1 || { cat "$log"; echo "installed game failed" >&2; exit 1; }
  echo "source tree hidden during the run"
else
  "${play[@]}" >"$log" 2>&1 || { cat "$log"; echo "installed game failed" >&2; exit 1; }
  echo "could not hide the source tree: ran beside it"
fi
# The clip encoder is loaded only when a clip is saved: the game starts without the codecs, and
# the module itself finds every library it needs.
if ldd "$root/opt/bumpball/games/bumpball" | grep -q libavcodec; then
  echo "the game links the codec libraries at start-up" >&2; exit 1
fi
if ldd "$root/opt/bumpball/lib/bumpball/libbumpball_video.so" | grep -q "not found"; then
  ldd "$root/opt/bumpball/lib/bumpball/libbumpball_video.so" >&2; echo "the video module lacks libraries" >&2; exit 1
fi
cat "$log"
grep -q "ran 120 frames" "$log" || { echo "the game did not run its 120 frames" >&2; exit 1; }
if grep -q '^\[error\]' "$log"; then
  echo "the installed game logged errors" >&2
  exit 1
fi
[ -d "$root/home/.local/share/bumpball" ] || { echo "no data folder under HOME" >&2; exit 1; }
echo "installed game played 120 frames"
