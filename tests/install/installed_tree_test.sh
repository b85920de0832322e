#!/bin/sh
# Installs the build into a fresh prefix and uses only the prefix from then on.
# Usage: installed_tree_test.sh BUILD_FOLDER SOURCE_FOLDER RENDER_TEST_PROGRAM
set -eu
build="$1"
source="$2"
render_tests="$3"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
prefix="$work/prefix"
folder="$prefix/lib/quorlenace"
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" >/dev/null

# Run paths name only the installed folder.
for file in $(find "$folder" -type f); do
  [ "$(head -c 4 "$file" | od -An -c | tr -d ' ')" = "177ELF" ] || continue
  paths="$(readelf -d "$file" | sed -n 's/.*R\(UN\)\{0,1\}PATH.*\[\(.*\)\]/\2/p')"
  for path in $(echo "$paths" | tr ':' ' '); do
    case "$path" in
      '$ORIGIN'|'$ORIGIN/..') ;;
      *) fail "$file runs with $path" ;;
    esac
  done
done

# The first start, headless, with its own settings: our folder and the
# 32-bit builds beside it, which the scan reads through the installed bridge.
home="$work/home"
mkdir -p "$home/config/Brannox/QuorlenAce64"
chmod 700 "$home" "$home/config"
mkdir -m 700 "$home/runtime" "$home/cache"
settings="$home/config/Brannox/QuorlenAce64"
printf '[Settings]\nWavOutputDevice1="Null Audio Device"\nWavInputDevice="Null Audio Device"\nVSTPath0="%s"\n' \
  "$folder/VSTPlugins32" > "$settings/quorlenAce.ini"
(cd "$work" && env -i PATH=/usr/bin:/bin HOME="$home" XDG_CONFIG_HOME="$home/config" \
  XDG_RUNTIME_DIR="$home/runtime" XDG_CACHE_HOME="$home/cache" \
  ASAN_OPTIONS="${ASAN_OPTIONS:-}" UBSAN_OPTIONS="${UBSAN_OPTIONS:-}" \
  QUORLENACE_QUIT_AFTER_STARTUP=1 QA_NO_SYSTEM_PLUGIN_FOLDERS=1 QA_AUDIO_DEVICES=null \
  JACK_NO_START_SERVER=1 timeout 240 "$prefix/bin/quorlenace") || fail "the installed program did not start and quit"
[ -f "$settings/VSTList.dat" ] || fail "the scan wrote no plug-in list"

python3 - "$settings/VSTList.dat" "$folder" <<'PY' || fail "the plug-in list"
import struct, sys
data = open(sys.argv[1], "rb").read()
folder = sys.argv[2] + "/"
at = 0
def i32():
    global at
    (v,) = struct.unpack_from(">i", data, at); at += 4; return v
def text():
    global at
    n = i32(); s = data[at:at + n].decode("utf-8", "replace"); at += n; return s
text(); i32()
entries = []
for _ in range(i32()):
    e = {}
    e["name"], e["path"], e["shell"] = text(), text(), text()
    e["kind"], e["shellId"], e["uid"] = i32(), i32(), i32()
    e["group"] = text()
    for k in ("category", "active", "latency", "failed", "bridged32", "vst3"):
        e[k] = i32()
    e["sub"], e["vendor"], e["version"] = text(), text(), text()
    e["hidden"], e["tail"] = i32(), i32()
    entries.append(e)
# file names: CompressorB is DynGate.so
plugins = ["VxLinearPhaseEQ", "MidSideGainEQ", "TwoVivaDA", "GraphEQ", "VxMultiVivaDA", "Filter",
           "MultiDyn", "DynGate", "SibilanceCut", "Enhancer", "BitReducer",
           "ImpulseReverb", "ReverbB", "Reverb", "VxModDelay", "DualDelay", "VxTapDelay", "Chorus"]
builtins = ["KavlenEQ", "KavlenLimiter", "KavlenReverb", "DE-BUZZER", "DE-CLICKER", "DE-NOISER"]
bridged = ["VxMultiVivaDA", "Filter", "DynGate", "SibilanceCut", "Reverb", "Chorus"]
problems = []
shown = [e for e in entries if e["hidden"] == 0]
for e in entries:
    if not e["path"].startswith(folder):
        problems.append("outside the prefix: " + e["path"])
def files(where, of):
    return [e["path"][len(folder + where):-3] for e in of if e["path"].startswith(folder + where)]
own = files("VSTPlugins/", [e for e in shown if e["vendor"] == "Brannox" and e["kind"] == 0])
for p in plugins:
    if own.count(p) != 1:
        problems.append("%s listed %d times" % (p, own.count(p)))
for p in own:
    if p not in plugins:
        problems.append("unexpected effect " + p)
names = [e["name"] for e in shown if e["vendor"] == "Kavlen"]
for b in builtins:
    if names.count(b) != 1:
        problems.append("built-in %s listed %d times" % (b, names.count(b)))
twins = [e for e in entries if e["bridged32"] == 1 and e["failed"] == 0 and e["uid"] != 0]
loaded = files("VSTPlugins32/", twins)
for p in bridged:
    if p not in loaded:
        problems.append("the 32-bit %s was not loaded through the bridge" % p)
if any(e["hidden"] == 0 for e in twins):
    problems.append("a 32-bit twin is shown beside its 64-bit build")
if problems:
    print("\n".join(problems), file=sys.stderr)
    sys.exit(1)
PY

# A song rendered by the installed synthesizer: the render test program in a
# folder of its own whose "VSTPlugins" is the installed one.
mkdir "$work/render"
ln "$render_tests" "$work/render/" 2>/dev/null || cp "$render_tests" "$work/render/"
ln -s "$folder/VSTPlugins" "$work/render/VSTPlugins"
"$work/render/$(basename "$render_tests")" \
  --gtest_filter='RenderFixture.ANoteSoundsAtItsTimeForItsLength:RenderFixture.MatchesTheCommandLineSynthesizer' \
  >"$work/render.log" 2>&1 || { cat "$work/render.log" >&2; fail "the render through the installed synthesizer"; }
grep -q '\[  PASSED  \] 2 tests' "$work/render.log" || fail "the render tests did not run"

# The desktop entry, its launcher and icon.
entry="$prefix/share/applications/quorlenace.desktop"
desktop-file-validate "$entry" || fail "the desktop entry does not validate"
grep -qx "Exec=$prefix/bin/quorlenace %F" "$entry" || fail "the desktop entry starts another launcher"
for icon in scalable/apps/quorlenace.svg 48x48/apps/quorlenace.png; do
  [ -f "$prefix/share/icons/hicolor/$icon" ] || fail "no icon $icon"
done
[ -f "$prefix/lib/vst/Brannox/Chorus.so" ] || fail "no plug-ins for other hosts"

# The uninstall leaves the prefix as it found it.
"$source/scripts/uninstall" "$prefix" >/dev/null
left="$(find "$prefix" -mindepth 1)"
[ -z "$left" ] || fail "left after the uninstall: $left"
echo "the installed tree runs from $prefix alone"
