#!/usr/bin/env bash
# Tries the Windows installer and the programs it installs under Wine, on a screen of Xvfb's own
# and in a Wine folder inside the build folder, never the user's: installs silently; krlv.exe
# must print byte for byte what the Linux krlv prints; korlavo.exe shows its window with the
# record file's title, takes a second file from a second start, saves, and ends when told; the
# silent uninstall leaves no file and no registry entry of the program. Printing goes to a PDF
# printer of a CUPS scheduler of the check's own, which Wine lists as a Windows printer.
# Usage: check-under-wine.sh SETUP.EXE LINUX-KRLV WORK-FOLDER
set -euo pipefail
setup=$(realpath "$1")
linux_krlv=$(realpath "$2")
work=$(realpath -m "$3")
# Debian keeps the 64-bit loader and the server in Wine's own folder, off the PATH.
wine=/usr/lib/wine/wine64
wineserver=/usr/lib/wine/wineserver
export WINEPREFIX=$work/wine WINEDEBUG=-all
# No prompts for Wine's Mono and Gecko, which nothing here needs.
export WINEDLLOVERRIDES="mscoree,mshtml="

rm -rf "$work"
cups=$work/cups
mkdir -p "$work/files" "$cups"/{conf,spool,cache,state,log}
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb=$!
# The scheduler's filters run as another user, who must reach its folders.
chmod 755 "$work" "$cups"
cat >"$cups/conf/cupsd.conf" <<CONF
Listen $cups/cups.sock
Browsing No
WebInterface No
<Location />
  Order allow,deny
  Allow all
</Location>
CONF
cat >"$cups/conf/cups-files.conf" <<CONF
ServerRoot $cups/conf
RequestRoot $cups/spool
CacheDir $cups/cache
StateDir $cups/state
TempDir $cups/spool
ErrorLog $cups/log/error_log
AccessLog $cups/log/access_log
PageLog $cups/log/page_log
FileDevice Yes
CONF
/usr/sbin/cupsd -f -c "$cups/conf/cupsd.conf" -s "$cups/conf/cups-files.conf" &
cupsd=$!
trap '"$wineserver" -k 2>/dev/null || true; kill $xvfb $cupsd 2>/dev/null || true' EXIT
export CUPS_SERVER=$cups/cups.sock
until [[ -s $work/display && -S $CUPS_SERVER ]]; do sleep 0.1; done
export DISPLAY=:$(cat "$work/display")
lpadmin -p korlavo-pdf -E -v "file://$work/files/printed.pdf" \
    -P /usr/share/ppd/cupsfilters/Generic-PDF_Printer-PDF.ppd 2>/dev/null

fail() {
    echo "windows-check: $*" >&2
    exit 1
}
# Waits up to a minute for `condition` to hold: a guard against a hang, not a measure of speed.
wait_for() {
    local what=$1
    shift
    for _ in $(seq 600); do
        "$@" && return 0
        sleep 0.1
    done
    fail "$what"
}
windows_path() { echo "Z:${1//\//\\}"; }

# The records: Japanese names and remarks (code page 932 in the file), a picture path with "\".
cat >"$work/files/reels.json" <<'JSON'
{"count": 2, "records": [
 {"name": "0402 抵抗 10kΩ", "image": "\\pic\\r1.jpg", "remark": "棚 3－上段", "offsetX": 0, "offsetY": 0,
  "param": [53.9, 149.8, 1.31, 4, 48, 0.9]},
 {"name": "ＬＥＤ 赤", "image": "", "remark": "", "offsetX": -0.1, "offsetY": -0.1,
  "param": [60, 178, 0.6, 2, 30, 0.5]}]}
JSON
"$linux_krlv" import "$work/files/reels.json" -o "$work/files/reels.krlv"

echo "windows-check: installing silently"
"$wine" "$setup" /S
"$wineserver" -w
user=$(id -un)
installed=$WINEPREFIX/drive_c/users/$user/AppData/Local/Programs/Korlavo
for program in korlavo.exe krlv.exe krlv-photo.exe uninstall.exe; do
    [[ -f $installed/$program ]] || fail "the installer left out $program"
done
[[ -f "$WINEPREFIX/drive_c/users/$user/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Korlavo/Korlavo.lnk" ]] ||
    fail "no Start menu entry"
"$wine" reg query 'HKCU\Software\Classes\.krlv' | grep -q 'Korlavo.Document' ||
    fail ".krlv is not registered"

echo "windows-check: krlv.exe against the Linux krlv"
file=$work/files/reels.krlv
while read -r -a command; do
    linux_args=("${command[@]/FILE/$file}")
    windows_args=("${command[@]/FILE/$(windows_path "$file")}")
    linux_code=0 windows_code=0
    "$linux_krlv" "${linux_args[@]}" >"$work/linux.out" 2>/dev/null || linux_code=$?
    [[ $linux_code == 0 && -s $work/linux.out ]] || fail "the Linux krlv ${command[*]} failed"
    "$wine" "$installed/krlv.exe" "${windows_args[@]}" >"$work/windows.out" 2>/dev/null ||
        windows_code=$?
    cmp -s "$work/linux.out" "$work/windows.out" ||
        fail "krlv ${command[*]} prints otherwise on Windows"
    [[ $linux_code == "$windows_code" ]] ||
        fail "krlv ${command[*]} ends with $windows_code on Windows, $linux_code on Linux"
done <<'COMMANDS'
estimate 53.9 149.8 1.31 4 48 0.9
check FILE
count FILE
count --csv FILE
export FILE
export --csv FILE
export --csv --encoding cp932 FILE
COMMANDS

echo "windows-check: the sheet through the spooler with /pt, on a PDF printer"
"$wine" "$installed/korlavo.exe" /pt "$(windows_path "$file")" korlavo-pdf ||
    fail "korlavo.exe /pt ended with an error"
printed() { [[ -s $work/files/printed.pdf && -z $(lpstat -o korlavo-pdf) ]]; }
wait_for "nothing was printed" printed
# Two records take one page; the job is named after the record file.
pdfinfo "$work/files/printed.pdf" >"$work/printed.info"
grep -qx 'Pages: *1' "$work/printed.info" || fail "the sheet did not print on one page"
grep -qx 'Title: *reels.krlv' "$work/printed.info" || fail "the printed job is not named reels.krlv"

echo "windows-check: the window, a second start and a save"
title_shown() { xwininfo -root -tree | grep -qF "\"Korlavo - $1\""; }
cp "$file" "$work/files/first.krlv"
cp "$file" "$work/files/second.krlv"
"$wine" "$installed/korlavo.exe" "$(windows_path "$work/files/first.krlv")" &
program=$!
wait_for "no window titled Korlavo - first.krlv" title_shown first.krlv
"$wine" "$installed/korlavo.exe" "$(windows_path "$work/files/second.krlv")" ||
    fail "the second start ended with an error"
wait_for "the second file did not reach the first program" title_shown second.krlv
kill -0 "$program" 2>/dev/null || fail "the first program ended"
# Ctrl+S writes the file anew: a new file takes the name, holding the same bytes.
before=$(stat -c %i "$work/files/second.krlv")
xdotool key ctrl+s
saved() { [[ $(stat -c %i "$work/files/second.krlv" 2>/dev/null) != "$before" ]]; }
wait_for "Ctrl+S saved nothing" saved
cmp -s "$work/files/second.krlv" "$file" || fail "the saved file differs from the one opened"
# taskkill without /f asks the windows to close, as the user would.
"$wine" taskkill /im korlavo.exe >/dev/null
wait "$program" || fail "korlavo.exe ended with an error"

echo "windows-check: uninstalling silently"
"$wine" "$installed/uninstall.exe" /S
"$wineserver" -w
[[ ! -e $installed ]] || fail "the uninstaller left $installed"
[[ ! -e "$WINEPREFIX/drive_c/users/$user/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Korlavo" ]] ||
    fail "the uninstaller left the Start menu entries"
for key in 'HKCU\Software\Classes\.krlv' 'HKCU\Software\Classes\Korlavo.Document' \
    'HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Korlavo' \
    'HKCU\Software\Korlavo by BELNORA'; do
    ! "$wine" reg query "$key" >/dev/null 2>&1 || fail "the uninstaller left $key"
done
for folder in Local Roaming; do
    [[ ! -e $WINEPREFIX/drive_c/users/$user/AppData/$folder/Korlavo ]] ||
        fail "the uninstaller left AppData\\$folder\\Korlavo"
done
echo "windows-check: passed"
