#!/usr/bin/env python3
"""Writes the seeds of fuzz_eight_band_chunks into seeds/fuzz_eight_band_chunks/:
the eight-band equaliser's default bank and program chunks and default bank
files, each behind the byte that picks the way in.

Run from anywhere; the files are rewritten each time.
"""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
FOLDER = os.path.join(HERE, 'seeds', 'fuzz_eight_band_chunks')


def defaults():
    freqs = [40, 100, 400, 1000, 2000, 4000, 8000, 15000]
    values = [1.0, 593 / 653, 1.0] + [0.0] * 8 + [0.5] * 6
    values += [(f - 20) / 19980 for f in freqs]
    values += [1 / 3] + [0.5] * 6 + [1 / 3] + [0.0] * 6
    return values


def record(values, name=b'Empty', current=0):
    return struct.pack('<39f', *values) + name.ljust(24, b'\0') + struct.pack('<i', current)


def bank_file(unique_id, chunk, declared=None):
    header = b'CcnK' + struct.pack('>i', 0) + b'FBCh' + struct.pack('>i', 1) + unique_id
    header += struct.pack('>ii', 1, 32) + b'\0' * 128
    header += struct.pack('>i', len(chunk) if declared is None else declared)
    return header + chunk


def main():
    os.makedirs(FOLDER, exist_ok=True)
    program = record(defaults())
    bank = program * 32
    # every band on and shaped, program 31 current
    shaped = defaults()
    for i in range(3, 11):
        shaped[i] = 1.0
    shaped[25] = shaped[32] = 1.0
    bank_current = record(shaped, b'Shaped', 31) + record(shaped, b'Shaped') * 31
    seeds = {
        'bank': (0, bank),
        'bank_current_last': (0, bank_current),
        'program': (1, program),
        'file': (2, bank_file(b'V8EQ', bank)),
        'file_foreign': (2, bank_file(b'XXXX', bank)),
        'file_short_chunk': (2, bank_file(b'V8EQ', bank[:1000], 5888)),
    }
    for kind, (way, payload) in seeds.items():
        with open(os.path.join(FOLDER, 'EightVivaDA_%s' % kind), 'wb') as f:
            f.write(bytes([way]) + payload)


main()
