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
