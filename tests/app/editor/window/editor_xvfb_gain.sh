#!/bin/sh
# The built program as a user drives it by mouse on a virtual display:
# open a generated tone, Edit > Select All, Process > Gain +6 dB, Edit > Cut,
# Edit > Undo, File > Save As, File > Quit; the saved file must hold every
# sample of the tone doubled, as sox computes it. 77 (skipped) without
# xvfb-run, xdotool or sox. The clicks are at the places of the program's
# menus and dialogs on a 1600x1000 screen.
# The program scans only the plug-in folders of its settings and its own,
# not every plug-in installed on the machine.
export QA_NO_SYSTEM_PLUGIN_FOLDERS=1
# An X server of its own, whatever else runs at once.
xvfb="$(cd "$(dirname "$0")/../../.." && pwd)/xvfb-run-private"
for tool in xvfb-run xdotool sox cmp; do
  command -v "$tool" >/dev/null 2>&1 || exit 77
done
program="$(readlink -f "$1")"
home="$(mktemp -d)"
trap 'rm -rf "$home"' EXIT
mkdir -m 700 "$home/config" "$home/runtime"
mkdir -p "$home/config/Brannox/QuorlenAce64" "$home/files" "$home/work"
# A work folder of its own: on quitting the program deletes every work file
# of its folder, which in the default folder may be another program's.
printf '[Settings]\nWavOutputDevice1="Null Audio Device"\nWavInputDevice="Null Audio Device"\nWaveTempFilePath=%s/work/\n' \
  "$home" > "$home/config/Brannox/QuorlenAce64/quorlenAce.ini"
sox -n -r 44100 -c 2 -b 16 "$home/files/tone.wav" synth 2 sine 440 sine 660 vol 0.25 || exit 1
cat > "$home/drive.sh" <<'DRIVE'
#!/bin/sh
# Runs inside the virtual display: the program in the background, the user in front.
"$1" "$2/files/tone.wav" >"$2/program.log" 2>&1 &
pid=$!
for i in $(seq 1 60); do
  xdotool search --name "Quor len" >/dev/null 2>&1 && break
  sleep 1
done
# The start-up scan comes first; the document is open once the program has
# made its work file for it.
for i in $(seq 1 240); do
  [ -n "$(ls -A "$2/work" 2>/dev/null)" ] && break
  sleep 0.5
done
sleep 2
click() { xdotool mousemove "$1" "$2" click 1; sleep "${3:-0.5}"; }
# A loaded machine draws late: each step waits for the window it opened or
# closed (popup menus are windows named "menu") before the next click.
await() { timeout 30 xdotool search --sync --onlyvisible --name "$1" >/dev/null 2>&1; }
gone() {
  for i in $(seq 1 60); do
    xdotool search --onlyvisible --name "$1" >/dev/null 2>&1 || return 0
    sleep 0.5
  done
}
menu() { click "$1" "$2"; await "^menu$"; sleep 0.3; click "$3" "$4"; gone "^menu$"; sleep "${5:-1}"; }
menu 86 9 112 258                    # Edit > Select All
menu 317 9 323 31                    # Process > Gain...
await "Change Gain"; sleep 1
xdotool type --delay 50 "6"; sleep 1 # +6 dB
click 845 605 1                      # Apply
gone "Change Gain"; sleep 2
menu 86 9 94 94 2                    # Edit > Cut
menu 86 9 100 30 2                   # Edit > Undo
menu 28 9 57 94                      # File > Save As...
await "Save As"; sleep 1
xdotool type --delay 20 "gained.wav"; sleep 1
click 984 600 4                      # Save
gone "Save As"; sleep 2
menu 28 9 42 242 3                   # File > Quit
for i in $(seq 1 60); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 1
done
if kill -0 "$pid" 2>/dev/null; then
  kill "$pid"
  echo "the program did not quit" >&2
  exit 1
fi
wait "$pid"
DRIVE
chmod +x "$home/drive.sh"
cd "$home/files" || exit 1
XDG_CONFIG_HOME="$home/config" XDG_RUNTIME_DIR="$home/runtime" ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0}" \
  timeout 240 "$xvfb" -s "-screen 0 1600x1000x24" "$home/drive.sh" "$program" "$home" || {
  cat "$home/program.log" >&2
  exit 1
}
[ -f "$home/files/gained.wav" ] || { echo "nothing was saved" >&2; exit 1; }
sox -D "$home/files/tone.wav" -t raw -e signed -b 16 -L "$home/expected.raw" vol 2 || exit 1
sox -D "$home/files/gained.wav" -t raw -e signed -b 16 -L "$home/saved.raw" || exit 1
cmp "$home/expected.raw" "$home/saved.raw"
