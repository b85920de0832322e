#!/usr/bin/env python3
"""Writes the seeds of fuzz_delay_plugins into seeds/fuzz_delay_plugins/.

Each seed is a selector byte (plug-in in the low two bits, door above them:
0 program chunk, 1 bank chunk, 2 bank file) and the chunk or file a fresh
instance of that plug-in writes, plus a few damaged variants.
"""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, 'seeds', 'fuzz_delay_plugins')


def grid(lo, hi, default):
    return (default - lo) / (hi - lo)


# name, unique id, record floats, programs, default normalised values
PLUGINS = [
    ('moddelay', b'MODY', 15, 32,
     [1.0, grid(-593, 60, 0), 1.0, 0.0, 0.0, 0.5, 0.0, 0.0, 0.0, 0.0, 0.0, 1.0, 0.0, 6 / 9, grid(300, 5000, 1200)]),
    ('dualdelay', b'DUDL', 28, 32,
     [1.0, grid(-593, 60, 0), 1.0, 0.0, 0.5, 1.0, 0.0, 0.0, grid(300, 5000, 1200), 6 / 9, 0.0, 0.0, 0.5, 0.0,
      1.0, 0.0, 0.0, grid(300, 5000, 1200), 6 / 9, 0.0, 0.0, 0.5, 1.0, 0.0, 0.0, 0.0, 1.0, 0.0]),
    ('tapdelay', b'VxTD', 62, 64,
     [1.0, grid(0.001, 2.0, 1.0), 1.0] + [10 / 4000] * 6 + [grid(0.001, 2.0, 0.5)] * 6 + [0.5] * 6 +
     [1.0, 0, 0, 0, 0, 0] + [grid(20, 20000, 1000)] * 6 + [0.0] * 6 + [0.0] * 6 + [0.5] * 6 +
     [grid(0.3, 10, 1.0)] * 6 + [0.0, 0.0, 0.5, 0.0, 0.0]),
    ('chorus', b'VxCh', 9, 32, [1.0, 0.49975, 1.0, 0.0, 0.0005, 0.0, 0.0, 0.0, 0.5]),
]


def record(values, name=b'Empty'):
    field = name[:24].ljust(28, b'\0')
    return struct.pack('<%df' % len(values), *values) + field


def bank(values, programs, current=0):
    records = [record(values, b'Empty' if p else b'Seed program') for p in range(programs)]
    first = bytearray(records[0])
    first[-4:] = struct.pack('<i', current)
    records[0] = bytes(first)
    return b''.join(records)


def bank_file(uid, programs, chunk):
    head = b'CcnK' + struct.pack('>I', 0) + b'FBCh' + struct.pack('>I', 1) + uid
    head += struct.pack('>II', 1, programs) + bytes(128) + struct.pack('>I', len(chunk))
    return head + chunk


def main():
    os.makedirs(OUT, exist_ok=True)
    for k, (name, uid, floats, programs, values) in enumerate(PLUGINS):
        assert len(values) == floats, name
        seeds = {
            'program': (0, record(values)),
            'bank': (1, bank(values, programs, current=3)),
            'bank_short': (1, bank(values, programs)[:100]),
            'file': (2, bank_file(uid, programs, bank(values, programs, current=1))),
            'file_foreign': (2, bank_file(b'XXXX', programs, bank(values, programs))),
            'file_cut': (2, bank_file(uid, programs, bank(values, programs))[:200]),
        }
        for label, (door, data) in seeds.items():
            with open(os.path.join(OUT, '%s_%s' % (name, label)), 'wb') as f:
                f.write(bytes([k | (door << 2)]) + data)


if __name__ == '__main__':
    main()
