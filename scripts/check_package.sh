#!/usr/bin/env bash
# Builds the Debian package from a build tree, unpacks it into an empty place
# and uses what it installed: the command line reads the reference database,
# the service answers a page, and the desktop program starts and loads its
# first page, writing only into the user's own directory.
#   check_package.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$work"' EXIT

(cd "$build" && cpack -G DEB -B "$work/pkg" >/dev/null)
deb=$(ls "$work"/pkg/tamsel_*.deb)
echo "package: $(basename "$deb") ($(du -k "$deb" | cut -f1) KiB)"
dpkg-deb --info "$deb" | grep -E '^ (Depends|Version):' || true

root="$work/root"
dpkg-deb -x "$deb" "$root"
for f in usr/bin/tamsel usr/bin/tamsel-cli usr/bin/tamsel-services usr/share/tamsel/ssdata.dat \
         usr/share/applications/tamsel.desktop usr/share/icons/hicolor/scalable/apps/tamsel.svg; do
  [ -e "$root/$f" ] || { echo "missing in the package: $f" >&2; exit 1; }
done
chmod -R a-w "$root"
stamp="$work/stamp"; touch "$stamp"; sleep 1

export HOME="$work/home"; mkdir -p "$HOME"
unset TAMSEL_HOME TAMSEL_DATA_DIR

# The command line answers from the installed database.
out=$("$root/usr/bin/tamsel-cli" strokes 张)
[ "$out" = "$(printf '张\t11')" ] || { echo "tamsel-cli strokes: $out" >&2; exit 1; }
"$root/usr/bin/tamsel-cli" bone 1984-02-02 0 | head -1 | grep -q $'甲子年\t正月\t初一\t子时\t39'

# The service answers an almanac page.
port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])')
"$root/usr/bin/tamsel-services" --listen "127.0.0.1:$port" >"$work/services.log" 2>&1 &
for _ in $(seq 50); do
  python3 - "$port" <<'PY' && break || sleep 0.2
import sys, urllib.request
urllib.request.urlopen(f"http://127.0.0.1:{sys.argv[1]}/jian/3895.shtml", timeout=2).read()
PY
done
python3 - "$port" <<'PY'
import sys, urllib.request
page = urllib.request.urlopen(f"http://127.0.0.1:{sys.argv[1]}/jian/3895.shtml", timeout=5).read()
assert "<tr><td width=5%></td>".encode("gbk") in page, page[:200]
PY

# The desktop program starts and its first page loads (the shown page is then
# saved as temp.html in the user's directory).
QT_QPA_PLATFORM=offscreen TAMSEL_SILENT=1 "$root/usr/bin/tamsel" >"$work/tamsel.log" 2>&1 &
app=$!
userdir="$HOME/.local/share/tamsel"
for _ in $(seq 100); do
  [ -s "$userdir/temp.html" ] && break
  sleep 0.2
done
kill "$app" 2>/dev/null || true
wait "$app" 2>/dev/null || true
[ -s "$userdir/temp.html" ] || { echo "the desktop program loaded no page" >&2; cat "$work/tamsel.log" >&2; exit 1; }

# Nothing was written into the installation.
changed=$(find "$root" -newer "$stamp" | head -5)
[ -z "$changed" ] || { echo "written into the installation: $changed" >&2; exit 1; }
echo "package installs and runs: cli, service and desktop program OK"
