#!/usr/bin/env python3
"""Writes the seeds of fuzz_bandeq_chunks into seeds/fuzz_bandeq_chunks/:
the plug-ins' default bank and program chunks and default bank files, each
behind the byte that picks the plug-in and the way in.

Run from anywhere; the files are rewritten each time.
"""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
FOLDER = os.path.join(HERE, 'seeds', 'fuzz_bandeq_chunks')


def record(values, name=b'Empty'):
    return struct.pack('<%df' % len(values), *values) + name.ljust(28, b'\0')


def six_band_defaults():
    types = [1.0, 0.25, 0.25, 0.25, 0.25, 0.75]
    freqs = [(200.0 * 2 ** b - 20) / 19980 for b in range(6)]
    # record order: switches, types, gains, frequencies, Qs
    return [1.0, 0.4997499, 1.0] + [0.0] * 6 + types + [0.5] * 6 + freqs + [0.0309278] * 6


PLUGINS = [
    ('TwoVivaDA', b'VxEQ', 64, [1.0, 0.4997499, 1.0, 0.0, 0.5, 0.04904905, 0.07216495, 1.0, 0.5, 0.04904905,
                                0.07216495]),
    ('GraphEQ', b'VxGE', 32, [1.0, 0.4997499, 1.0] + [0.5] * 15 + [0.2105263] * 15),
    ('SixVivaDA', b'V6EQ', 64, six_band_defaults()),
    ('Filter', b'VxFi', 32, [1.0, 0.4997499, 1.0, 0.4994995, 1.0]),
]


def bank_file(unique_id, programs, chunk):
    header = b'CcnK' + struct.pack('>i', 0) + b'FBCh' + struct.pack('>i', 1) + unique_id
    header += struct.pack('>ii', 1, programs) + b'\0' * 128 + struct.pack('>i', len(chunk))
    return header + chunk


def main():
    os.makedirs(FOLDER, exist_ok=True)
    for index, (name, unique_id, programs, values) in enumerate(PLUGINS):
        program = record(values)
        bank = program * programs
        # a program other than the first is current, and one flat band on
        shaped = list(values)
        shaped[3] = 1.0
        bank_current = bytearray(record(shaped, b'Shaped') * programs)
        bank_current[len(program) - 4:len(program)] = struct.pack('<i', programs - 1)
        seeds = {
            'bank': (0, bank),
            'bank_current_last': (0, bytes(bank_current)),
            'program': (1, program),
            'file': (2, bank_file(unique_id, programs, bank)),
            'file_foreign': (2, bank_file(b'XXXX', programs, bank)),
        }
        for kind, (way, payload) in seeds.items():
            with open(os.path.join(FOLDER, '%s_%s' % (name, kind)), 'wb') as f:
                f.write(bytes([index | (way << 2)]) + payload)


main()
