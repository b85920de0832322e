#!/usr/bin/env python3
"""Writes the seeds of the wave editor's fuzz targets into seeds/fuzz_<name>/.

Run from anywhere; the files are rewritten each time.
"""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))


def write(target, name, data):
    folder = os.path.join(HERE, 'seeds', target)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), 'wb') as f:
        f.write(data)


def lane(points):
    out = struct.pack('<I', 32) + struct.pack('<II', 16, len(points))
    for value, position, selected in points:
        out += struct.pack('<fqI', value, position, selected)
    return out


def block(data):
    return struct.pack('<I', len(data)) + data


MIXER2 = b'Quor len 6.0 MixerData 2.00'
MIXER1 = b'Quor len 6.0 MixerData 1.00'
AUTOMATE = b'Quor len 6.0 AutomateData 1.00'
STATE = b'\x02\x00\x00\x00chain'
STREAM = lane([(1.0, 0, 0), (0.5, 44100, 1), (2.0, 88200, 0)]) + lane([(0.5, 0, 0), (0.0, 100, 0)])

write('fuzz_mixer_settings', 'both_lanes', MIXER2 + block(STATE) + AUTOMATE + block(STREAM))
write('fuzz_mixer_settings', 'version1', MIXER1 + block(STATE))
write('fuzz_mixer_settings', 'volume_only', MIXER2 + block(b'') + AUTOMATE + block(lane([(1.0, 0, 0)])))
write('fuzz_mixer_settings', 'count_too_large',
      MIXER2 + block(STATE) + AUTOMATE + block(struct.pack('<III', 32, 16, 1000) + struct.pack('<fqI', 1.0, 5, 0)))
write('fuzz_mixer_settings', 'huge_n', MIXER2 + struct.pack('<I', 0xFFFFFFFF) + b'abcd')


def box(kind, payload):
    return struct.pack('>I', len(payload) + 8) + kind + payload


def chpl(version, chapters):
    out = bytes([version, 0, 0, 0]) + (b'\0\0\0\0' if version else b'') + bytes([len(chapters)])
    for start, title in chapters:
        out += struct.pack('>Q', start) + bytes([len(title)]) + title
    return out


CHAPTERS = [(0, b'Intro'), (15000000, b'Second part')]
write('fuzz_mp4_chapters', 'udta_chpl', box(b'udta', box(b'meta', b'\0' * 12) + box(b'chpl', chpl(1, CHAPTERS))))
write('fuzz_mp4_chapters', 'payload_v1', chpl(1, CHAPTERS))
write('fuzz_mp4_chapters', 'payload_v0', chpl(0, CHAPTERS))
write('fuzz_mp4_chapters', 'title_past_end', chpl(1, [(0, b'x')])[:-1] + b'\xff')
write('fuzz_mp4_chapters', 'large_box', struct.pack('>I', 1) + b'udta' + struct.pack('>Q', 24) + box(b'chpl', b''))
