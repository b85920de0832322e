#!/usr/bin/env python3
"""Writes the seeds of fuzz_midside_chunks into seeds/fuzz_midside_chunks/:
the mid/side equaliser's default bank and program chunks and default bank
files, each behind the byte that picks the way in.

Run from anywhere; the files are rewritten each time.
"""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
FOLDER = os.path.join(HERE, 'seeds', 'fuzz_midside_chunks')

LEVEL = 593.0 / 653.0
DEFAULTS = [1.0, LEVEL, 1.0, 0.0, 0.5, 1 / 3, 0.5, 0.5, 0.5, 1 / 3, LEVEL,
            0.0, 0.5, 1 / 3, 0.5, 0.5, 0.5, 1 / 3, LEVEL]


def record(values, name=b'Empty', current=0):
    return struct.pack('<19f', *values) + name.ljust(24, b'\0') + struct.pack('<i', current)


def bank_file(unique_id, chunk):
    header = b'CcnK' + struct.pack('>i', 0) + b'FBCh' + struct.pack('>i', 1) + unique_id
    header += struct.pack('>ii', 1000, 32) + b'\0' * 128 + struct.pack('>i', len(chunk))
    return header + chunk


def main():
    os.makedirs(FOLDER, exist_ok=True)
    bank = record(DEFAULTS) * 32
    shaped = list(DEFAULTS)
    shaped[3] = shaped[11] = 1.0
    shaped[4], shaped[6], shaped[16] = 1.0, 0.0, 0.75
    bank_current = record(shaped, b'Shaped', 31) + record(shaped, b'Shaped') * 31
    seeds = {
        'bank': (0, bank),
        'bank_current_last': (0, bank_current),
        'program': (1, record(shaped, b'Shaped')),
        'file': (2, bank_file(b'VxMS', bank)),
        'file_shaped': (2, bank_file(b'VxMS', bank_current)),
        'file_foreign': (2, bank_file(b'XXXX', bank)),
    }
    for kind, (way, payload) in seeds.items():
        with open(os.path.join(FOLDER, 'MidSideGainEQ_%s' % kind), 'wb') as f:
            f.write(bytes([way]) + payload)


main()
