#!/usr/bin/env bash
# Writes the seeds of fuzz_tag_rewrite: a selector byte (0 ID3v2, 1 Ogg)
# followed by a short tagged MP3 or Ogg Vorbis file made by ffmpeg.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
out="$here/seeds/fuzz_tag_rewrite"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"
tone=(-nostdin -loglevel error -y -f lavfi -i sine=frequency=440:sample_rate=8000:duration=0.1 -ac 1)
ffmpeg "${tone[@]}" -c:a libmp3lame -b:a 8k -id3v2_version 3 -metadata title=Old -metadata TPUB=Kept "$work/v3.mp3"
ffmpeg "${tone[@]}" -c:a libmp3lame -b:a 8k -id3v2_version 4 -metadata title=Old "$work/v4.mp3"
ffmpeg "${tone[@]}" -c:a libvorbis -metadata title=Old "$work/tone.ogg"
{ printf '\0'; cat "$work/v3.mp3"; } >"$out/id3v23.bin"
{ printf '\0'; cat "$work/v4.mp3"; } >"$out/id3v24.bin"
{ printf '\1'; cat "$work/tone.ogg"; } >"$out/ogg.bin"
