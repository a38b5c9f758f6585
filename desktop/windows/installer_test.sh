#!/usr/bin/env bash
# The installer as a user runs it silently, under Wine: programs, settings and shortcuts there
# after the install; programs and shortcuts gone after the uninstall; the data folder (DOS
# data, upper-case names, a read-only file) byte for byte as before, and the user's settings
# kept. The run's Wine installation is the test build's own (WINEPREFIX, as `make
# test-windows` sets it); the desktop there is made a folder of its own, not the host's.
#   installer_test.sh WINE SETUP.exe
set -u
wine=${1:-}
setup=${2:-}
[ -n "$wine" ] && [ -x "$wine" ] || { echo "Wine is not installed: skipped"; exit 77; }
[ -n "${WINEPREFIX:-}" ] && [ -d "$WINEPREFIX/drive_c" ] || { echo "no Wine installation (WINEPREFIX) to install into: skipped"; exit 77; }
export WINEDEBUG=-all
# No menu entries of the host made for the shortcuts.
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:+$WINEDLLOVERRIDES;}winemenubuilder.exe=d"

drive=$WINEPREFIX/drive_c
name=osv-prova-$$
# The installer takes /D= without quotes: a folder without blanks.
programs_win="C:\\$name\\Programmi"
programs=$drive/$name/Programmi
# A name outside ASCII, as a user's may be: the settings hold it in UTF-8.
data_win="C:\\$name\\Società"
data=$drive/$name/Società
user_folder=$(ls -d "$drive"/users/*/AppData/Roaming 2>/dev/null | grep -v /Public/ | head -1)
user_folder=${user_folder%/AppData/Roaming}
[ -n "$user_folder" ] || { echo "FAIL: no user folder in $drive/users"; exit 1; }
settings=$user_folder/AppData/Roaming/OSV/osv.ini
start_menu=$user_folder/AppData/Roaming/Microsoft/Windows/Start\ Menu/Programs/Gestione\ OSV
desktop=$user_folder/Desktop
saved_settings=$(mktemp)

cleanup() {
    rm -rf "$drive/$name"
    if [ -s "$saved_settings.kept" ]; then cp "$saved_settings" "$settings"; else rm -f "$settings"; fi
    rm -f "$saved_settings" "$saved_settings.kept"
}
trap cleanup EXIT
if [ -f "$settings" ]; then cp "$settings" "$saved_settings" && echo kept >"$saved_settings.kept"; fi
rm -f "$settings"

fail() {
    echo "FAIL: $*"
    echo "--- programs folder:"; ls -la "$programs" 2>&1
    echo "--- start menu:"; ls -la "$start_menu" 2>&1
    echo "--- settings:"; cat "$settings" 2>&1
    exit 1
}

# Wine links the desktop to the host user's home: here it is a folder of the installation's own.
if [ -L "$desktop" ]; then rm "$desktop" && mkdir "$desktop"; fi

# DOS data as it comes from the old computer.
mkdir -p "$data/2025.OSV"
head -c 960 /dev/urandom >"$data/SEZIONE.DAT"
printf '2025.osv' >"$data/SELARCHI.DAT"
head -c 1670 /dev/urandom >"$data/2025.OSV/VERSAMEN.ARC"
head -c 20 /dev/urandom >"$data/2025.OSV/VERSCODI.IND"
chmod a-w "$data/2025.OSV/VERSCODI.IND"
snapshot() { (cd "$data" && find . -printf '%p %y %m %s\n' | sort && find . -type f -print0 | sort -z | xargs -0 sha256sum); }
before=$(snapshot)

"$wine" "$setup" /S "/DATI=$data_win" "/D=$programs_win" >/dev/null 2>&1
status=$?
[ "$status" = 0 ] || fail "the installer ended with status $status"
for file in selarchi.exe menuosv.exe prnquote.exe osvdata.exe avviaosv.exe LEGGIMI.txt GUIDA.txt disinstalla.exe; do
    [ -f "$programs/$file" ] || fail "$file not installed"
done
for shortcut in "$start_menu/Gestione O.S.V..lnk" "$start_menu/Cambia la cartella dei dati.lnk" "$desktop/Gestione O.S.V..lnk"; do
    [ -f "$shortcut" ] || fail "no shortcut $shortcut"
done
grep -q 'avviaosv\.exe' "$desktop/Gestione O.S.V..lnk" || strings -el "$desktop/Gestione O.S.V..lnk" | grep -q 'avviaosv\.exe' ||
    fail "the desktop shortcut does not start the launcher"
tr -d '\r' <"$settings" | grep -qxF "dati = $data_win" || fail "the data folder is not in the settings"
[ "$(snapshot)" = "$before" ] || fail "the installer changed the data folder"

# A second install into the data folder is refused, and writes nothing.
"$wine" "$setup" /S "/D=$data_win" >/dev/null 2>&1
[ $? != 0 ] || fail "programs installed among the data"
[ "$(snapshot)" = "$before" ] || fail "the refused install changed the data folder"

# The uninstaller copies itself away and returns at once: its work is waited for.
"$wine" "$programs/disinstalla.exe" /S >/dev/null 2>&1 || fail "the uninstaller did not start"
for _ in $(seq 600); do
    [ -e "$programs" ] || break
    sleep 0.1
done
[ ! -e "$programs" ] || fail "the programs folder is still there after the uninstall"
for shortcut in "$start_menu" "$desktop/Gestione O.S.V..lnk"; do
    [ ! -e "$shortcut" ] || fail "$shortcut left after the uninstall"
done
[ "$(snapshot)" = "$before" ] || fail "the uninstaller changed the data folder"
[ -f "$settings" ] || fail "the user's settings went with the programs"
echo "installer: silent install and uninstall under Wine; the data folder untouched"
