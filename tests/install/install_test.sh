#!/usr/bin/env bash
# Installs the build into a temporary prefix and plays the installed game from
# another folder with a temporary home: it must find its data and keep its
# settings under the home. Validates the desktop entry and the AppStream file,
# and (with --deb) makes the two Debian packages (the game and the score
# server), checks their file lists, runs the game unpacked from its package and
# verifies the server's systemd unit.
#   install_test.sh BUILD_DIR [--deb]
set -euo pipefail
BUILD=$(cd "$1" && pwd)
DEB=${2:-}
TMP=$(mktemp -d /tmp/tidewick-install-XXXXXX)
trap 'rm -rf "$TMP"' EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$BUILD" --prefix "$TMP/prefix" >/dev/null

for f in bin/tidewick bin/tidewick-data \
         share/tidewick/Data/data1.zil share/tidewick/Data/data2.zil share/tidewick/Data/data27.vdata \
         share/tidewick/Sounds/s1.wav share/tidewick/Sounds/1.xm share/tidewick/wdata/config.ini \
         share/tidewick/website.url share/tidewick/moregames.url \
         share/tidewick/levels/level01.txt share/tidewick/levels/level27.txt share/tidewick/levels/README.md \
         share/tidewick/locale/ru/LC_MESSAGES/tidewick.mo share/tidewick/Data/ru/data1.zil \
         share/tidewick/Data/pt_BR/data2.zil share/tidewick/wdata/de/config.ini \
         share/applications/tidewick.desktop share/metainfo/tidewick.metainfo.xml share/man/man6/tidewick.6 \
         share/man/man6/tidewick-data.6 \
         share/icons/hicolor/{16x16,24x24,32x32,48x48,64x64,128x128,256x256}/apps/tidewick.png \
         bin/tidewick-scores lib/systemd/system/tidewick-scores.service share/man/man8/tidewick-scores.8; do
  [[ -f "$TMP/prefix/$f" ]] || fail "not installed: $f"
done
[[ ! -e "$TMP/prefix/share/tidewick/Config.cfg" ]] || fail "a settings file was installed"
# The pseudo-language of the fit check is for developers.
[[ ! -e "$TMP/prefix/share/tidewick/locale/qps" && ! -e "$TMP/prefix/share/tidewick/Data/qps" ]] \
  || fail "the pseudo-language was installed"
grep -q '^Name\[ru\]=' "$TMP/prefix/share/applications/tidewick.desktop" || fail "the desktop entry has no Russian name"
grep -q '<summary xml:lang="zh_CN">' "$TMP/prefix/share/metainfo/tidewick.metainfo.xml" \
  || fail "the metainfo has no Chinese summary"
# The build's server.ini points at this machine: an installed game has none
# until a distribution or its player puts one there.
[[ ! -e "$TMP/prefix/share/tidewick/Data/server.ini" ]] || fail "a server.ini was installed"
"$TMP/prefix/bin/tidewick" --version | grep -qx "tidewick [0-9.]*" || fail "tidewick --version"
"$TMP/prefix/bin/tidewick-data" --help | grep -q "level-build" || fail "tidewick-data --help"

# A shipped level text, built by the installed tool, is the level the game ships.
"$TMP/prefix/bin/tidewick-data" level-build "$TMP/prefix/share/tidewick/levels/level01.txt" "$TMP/level1.vdata" \
  || fail "tidewick-data level-build"
cmp -s "$TMP/level1.vdata" "$TMP/prefix/share/tidewick/Data/data1.vdata" || fail "a rebuilt level differs from the shipped one"

# From the first start to the main menu: a name, then Enter (the settings are saved).
SCRIPT='490 text "Ann"
+2 key press Return'

# Plays the game at $1 (a program) with HOME=$2 and XDG_DATA_HOME=$3 (unset when empty).
play() {
  local game=$1 home=$2 xdg=$3
  rm -rf "$TMP/work" && mkdir -p "$TMP/work" "$home"
  printf '%s\n' "$SCRIPT" >"$TMP/work/script.txt"
  local xdgset=(-u XDG_DATA_HOME)
  [[ -n "$xdg" ]] && xdgset=("XDG_DATA_HOME=$xdg")
  (cd "$TMP/work" && env -u TIDEWICK_HEADLESS -u SDL_VIDEODRIVER "${xdgset[@]}" HOME="$home" SDL_AUDIODRIVER=dummy \
     "$game" --input script.txt --report report.json --extra-ticks 10) || fail "$game exited with $?"
  grep -q '"state_name":"gsMainMenu"' "$TMP/work/report.json" || fail "not in the main menu: $(cat "$TMP/work/report.json")"
  grep -q '"message_boxes":\[\]' "$TMP/work/report.json" || fail "messages: $(cat "$TMP/work/report.json")"
}

play "$TMP/prefix/bin/tidewick" "$TMP/home" ""
[[ -s "$TMP/home/.local/share/tidewick/Config.cfg" ]] || fail "no Config.cfg under HOME/.local/share/tidewick"
grep -q "\"config\":\"$TMP/home/.local/share/tidewick/Config.cfg\"" "$TMP/work/report.json" \
  || fail "the report names another settings file: $(cat "$TMP/work/report.json")"
[[ ! -e "$TMP/prefix/share/tidewick/Config.cfg" && ! -e "$TMP/work/Config.cfg" ]] || fail "settings written beside the data"

play "$TMP/prefix/bin/tidewick" "$TMP/home2" "$TMP/xdg"
[[ -s "$TMP/xdg/tidewick/Config.cfg" ]] || fail "no Config.cfg under XDG_DATA_HOME/tidewick"
[[ ! -e "$TMP/home2/.local" ]] || fail "XDG_DATA_HOME was not used"

if command -v desktop-file-validate >/dev/null && command -v appstreamcli >/dev/null; then
  desktop-file-validate "$TMP/prefix/share/applications/tidewick.desktop" || fail "desktop-file-validate"
  appstreamcli validate --no-net "$TMP/prefix/share/metainfo/tidewick.metainfo.xml" >/dev/null \
    || fail "appstreamcli validate: $(appstreamcli validate --no-net "$TMP/prefix/share/metainfo/tidewick.metainfo.xml")"
else
  echo "desktop-file-validate or appstreamcli missing (scripts/setup installs them)" >&2
  exit 77
fi

if [[ "$DEB" == "--deb" ]]; then
  (cd "$TMP" && cpack -G DEB --config "$BUILD/CPackConfig.cmake" -B "$TMP/deb" >/dev/null) || fail "cpack"
  PACKAGE=$(ls "$TMP"/deb/tidewick_*.deb)
  dpkg-deb -c "$PACKAGE" | awk '{print $6}' | sed 's|^\./|/|' >"$TMP/deb-files"
  for f in /usr/bin/tidewick /usr/bin/tidewick-data /usr/share/tidewick/Data/data1.zil \
           /usr/share/tidewick/Sounds/1.xm /usr/share/tidewick/wdata/config.ini /usr/share/tidewick/website.url \
           /usr/share/applications/tidewick.desktop /usr/share/metainfo/tidewick.metainfo.xml \
           /usr/share/man/man6/tidewick.6 /usr/share/icons/hicolor/{16x16,48x48,256x256}/apps/tidewick.png; do
    grep -qx "$f" "$TMP/deb-files" || fail "not in the package: $f"
  done
  dpkg-deb -f "$PACKAGE" Depends | grep -q "libsdl2" || fail "the package does not depend on SDL: $(dpkg-deb -f "$PACKAGE" Depends)"
  grep -q "tidewick-scores\|server.ini\|systemd" "$TMP/deb-files" && fail "the game's package holds server files"
  dpkg-deb -x "$PACKAGE" "$TMP/unpacked"
  play "$TMP/unpacked/usr/bin/tidewick" "$TMP/home3" ""
  [[ -s "$TMP/home3/.local/share/tidewick/Config.cfg" ]] || fail "the packaged game kept no settings"

  SERVER=$(ls "$TMP"/deb/tidewick-scores_*.deb)
  dpkg-deb -c "$SERVER" | awk '{print $6}' | sed 's|^\./|/|' >"$TMP/server-files"
  for f in /usr/bin/tidewick-scores /usr/lib/systemd/system/tidewick-scores.service \
           /usr/share/man/man8/tidewick-scores.8.gz; do
    grep -qx "$f" "$TMP/server-files" || grep -qx "${f%.gz}" "$TMP/server-files" || fail "not in the server package: $f"
  done
  dpkg-deb -f "$SERVER" Depends | grep -q "libmicrohttpd" || fail "the server package does not depend on libmicrohttpd"
  dpkg-deb -x "$SERVER" "$TMP/server"
  "$TMP/server/usr/bin/tidewick-scores" --help | grep -q "usage: tidewick-scores" || fail "the packaged server does not run"
  if command -v systemd-analyze >/dev/null; then
    # The unit as installed, but pointing at the unpacked program and manual.
    mkdir -p "$TMP/unit"
    sed "s|/usr/bin/tidewick-scores|$TMP/server/usr/bin/tidewick-scores|" \
      "$TMP/server/usr/lib/systemd/system/tidewick-scores.service" >"$TMP/unit/tidewick-scores.service"
    MANPATH="$TMP/server/usr/share/man:" systemd-analyze verify "$TMP/unit/tidewick-scores.service" \
      || fail "systemd-analyze verify tidewick-scores.service"
  fi
fi
echo "installed game: ok"
