#!/usr/bin/env bash
# Builds the Debian package from a built tree, checks what it holds, unpacks it into a scratch
# root and runs the installed orvanta-cli from there: it must find its database in
# <root>/usr/share/orvanta, whatever the current folder, and write nothing under the root.
#
# usage: check_package.sh BUILD_DIR VERSION [--gui]
set -euo pipefail

build=$(cd "$1" && pwd)
version=$2
gui=${3:-}

fail() { echo "check_package: $*" >&2; exit 1; }

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/pkg" "$scratch/root" "$scratch/xdg" "$scratch/home" "$scratch/cwd" "$scratch/out"

# cpack writes into a folder of our own so that a package the user built is left alone.
cpack --config "$build/CPackConfig.cmake" -B "$scratch/pkg" >"$scratch/cpack.log" 2>&1 ||
  { cat "$scratch/cpack.log" >&2; fail "cpack failed"; }
deb="$scratch/pkg/orvanta_${version}_amd64.deb"
[ -f "$deb" ] || fail "no $(basename "$deb") in: $(ls "$scratch/pkg")"

# Contents: the expected files, and nothing outside the installed layout (no tests, tools).
dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|/$||' >"$scratch/contents"
expected=(
  ./usr/bin/orvanta-cli
  ./usr/bin/orvanta-pdf
  ./usr/lib/orvanta/orvanta-ical.so
  ./usr/lib/orvanta/orvanta-tz.so
  ./usr/share/orvanta/chronoac.db
  ./usr/share/orvanta/chronoac.db.img
  ./usr/share/orvanta/Weeklypoint.rpt
  ./usr/share/orvanta/currentpoint.rpt
  ./usr/share/doc/orvanta/copyright
)
if [ "$gui" = --gui ]; then
  expected+=(
    ./usr/bin/orvanta
    ./usr/share/orvanta/orvanta.ini
    ./usr/share/orvanta/orvanta-about.png
    ./usr/share/orvanta/help/weekly.htm
    ./usr/share/orvanta/help/zh_CN/weekly.htm
    ./usr/share/orvanta/help/zh_TW/weekly.htm
    ./usr/share/applications/org.orvanta.Orvanta.desktop
    ./usr/share/icons/hicolor/scalable/apps/org.orvanta.Orvanta.svg
    ./usr/share/metainfo/org.orvanta.Orvanta.metainfo.xml
  )
fi
for f in "${expected[@]}"; do
  grep -qxF "$f" "$scratch/contents" || fail "the package lacks $f"
done
allowed='^\./usr(/bin(/orvanta(-cli|-pdf)?)?|/lib(/orvanta(/orvanta-(ical|tz)\.so)?)?|/share(/orvanta(/.*)?|/applications(/[^/]*\.desktop)?|/icons(/hicolor(/scalable(/apps(/[^/]*\.svg)?)?)?)?|/metainfo(/[^/]*\.metainfo\.xml)?|/doc(/orvanta(/copyright)?)?)?)?$|^\.$'
if unexpected=$(grep -Ev "$allowed" "$scratch/contents"); then
  fail "the package holds files outside the installed layout: $unexpected"
fi

depends=$(dpkg-deb -f "$deb" Depends)
# SQLite and libuuid are linked into the programs; the rest are shared.
for lib in libstdc++6 fonts-wqy-microhei libical3 libdate-tz3 tzdata; do
  [[ "$depends" == *"$lib"* ]] || fail "Depends lacks $lib: $depends"
done
if [ "$gui" = --gui ]; then
  [[ "$depends" == *libqt6widgets6* ]] || fail "Depends lacks libqt6widgets6: $depends"
fi

dpkg-deb -x "$deb" "$scratch/root"
if [ "$gui" = --gui ]; then
  # The installed desktop entry, icon and metainfo fit together.
  appstreamcli validate-tree --no-net "$scratch/root" >"$scratch/tree.log" 2>&1 ||
    { cat "$scratch/tree.log" >&2; fail "appstreamcli validate-tree failed"; }
fi
bin="$scratch/root/usr/bin"
for exe in "$bin"/* "$scratch/root/usr/lib/orvanta/"*.so; do
  if missing=$(ldd "$exe" | grep 'not found'); then fail "$exe: missing libraries: $missing"; fi
done

# Run from an unrelated folder with the user's data folder elsewhere.
snapshot() { (cd "$scratch/root" && find . -printf '%p %s %T@ %m\n' | sort); }
snapshot >"$scratch/before"
cd "$scratch/cwd"
export XDG_DATA_HOME="$scratch/xdg" HOME="$scratch/home"
"$bin/orvanta-cli" now >"$scratch/now.txt" || fail "orvanta-cli now failed"
[ "$("$bin/orvanta-cli" --version)" = "orvanta-cli $version" ] ||
  fail "orvanta-cli --version does not print $version"
# The desktop program answers --help and --version without a display: it starts nothing.
help=$(timeout 20 env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$bin/orvanta" --help) ||
  fail "orvanta --help failed"
[ "${help%%$'\n'*}" = "usage: orvanta [--help] [--version]" ] || fail "orvanta --help printed: $help"
[ "$(timeout 20 env -u DISPLAY -u WAYLAND_DISPLAY "$bin/orvanta" --version)" = "orvanta $version" ] ||
  fail "orvanta --version does not print $version"
grep -q '^License: GPL-3.0-or-later$' "$scratch/root/usr/share/doc/orvanta/copyright" ||
  fail "the copyright file names no GPL-3.0-or-later licence"
[ -s "$scratch/now.txt" ] || fail "orvanta-cli now printed nothing"
"$bin/orvanta-cli" day 2005-02-09 >"$scratch/day.txt" || fail "orvanta-cli day failed"
# The installed program must give what the build tree gives (same database, same code).
"$build/bin/orvanta-cli" day 2005-02-09 >"$scratch/day-build.txt"
diff -u "$scratch/day-build.txt" "$scratch/day.txt" || fail "installed and built day outputs differ"

# The calendar writer is loaded from lib/orvanta of the installed prefix.
"$bin/orvanta-cli" find LU7 --date 2005-02-06 --format ics >"$scratch/out/find.ics" ||
  fail "orvanta-cli find --format ics failed"
grep -q "^BEGIN:VCALENDAR" "$scratch/out/find.ics" || fail "find --format ics wrote no calendar"

pdf="$scratch/out/week.pdf"
"$bin/orvanta-cli" print weekly 2005-02-09 --pdf "$pdf" || fail "orvanta-cli print failed"
[ "$(head -c 5 "$pdf")" = "%PDF-" ] || fail "print wrote no PDF to $pdf"
[ -f "$XDG_DATA_HOME/orvanta/print.db" ] || fail "no print store under \$XDG_DATA_HOME/orvanta"

snapshot >"$scratch/after"
diff -u "$scratch/before" "$scratch/after" >&2 || fail "running the programs changed the installed files"
[ -z "$(ls -A "$scratch/cwd")" ] || fail "the programs wrote into the current folder: $(ls -A "$scratch/cwd")"

echo "check_package: $(basename "$deb"), $(du -k "$deb" | cut -f1) KB"
echo "Depends: $depends"
