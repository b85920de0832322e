#!/bin/sh
# Starts the program on a virtual display and lets it quit after its
# start-up; passes when it exits 0 in time. 77 (skipped) without xvfb-run.
# The program scans only the plug-in folders of its settings and its own,
# not every plug-in installed on the machine.
export QA_NO_SYSTEM_PLUGIN_FOLDERS=1
# An X server of its own, whatever else runs at once.
xvfb="$(cd "$(dirname "$0")/../.." && pwd)/xvfb-run-private"
command -v xvfb-run >/dev/null 2>&1 || exit 77
program="$1"
home="$(mktemp -d)"
trap 'rm -rf "$home"' EXIT
mkdir -m 700 "$home/config" "$home/runtime"
# A machine of its own has chosen its audio devices: the null device, which
# always exists.
mkdir -p "$home/config/Brannox/QuorlenAce64"
printf '[Settings]\nWavOutputDevice1="Null Audio Device"\nWavInputDevice="Null Audio Device"\n' \
  > "$home/config/Brannox/QuorlenAce64/quorlenAce.ini"
XDG_CONFIG_HOME="$home/config" XDG_RUNTIME_DIR="$home/runtime" QUORLENACE_QUIT_AFTER_STARTUP=1 \
  timeout 60 "$xvfb" "$program" || exit 1
# A first start with no saved device and no JACK server chooses a device that
# exists without a message box (one would hold the start-up past the timeout)
# and keeps it.
mkdir -m 700 "$home/fresh" "$home/runtime2"
XDG_CONFIG_HOME="$home/fresh" XDG_RUNTIME_DIR="$home/runtime2" QUORLENACE_QUIT_AFTER_STARTUP=1 \
  QA_AUDIO_DEVICES=null JACK_NO_START_SERVER=1 JACK_DEFAULT_SERVER=qa-none-$$ \
  timeout 60 "$xvfb" "$program" || exit 1
grep -q '^WavOutputDevice1="Null Audio Device"' "$home/fresh/Brannox/QuorlenAce64/quorlenAce.ini"
