#!/usr/bin/env python3
"""Writes the seeds of fuzz_dyn_chunks into seeds/fuzz_dyn_chunks/: each
plug-in's default program and bank as chunks and as a default bank file
(with CompressorB's older layouts too). Byte 0 of a seed picks the plug-in,
byte 1 the way in (0 program chunk, 1 bank chunk, 2 bank file).

Run from anywhere; the files are rewritten each time.
"""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
FOLDER = os.path.join(HERE, 'seeds', 'fuzz_dyn_chunks')

BAND = [1.0, 1.0, 0.0, 0.0, 0.0, 0.5]


def multidyn_record():
    head = [1.0, (1.0 - 0.001) / 1.999, 1.0, 180 / 19980, 980 / 19980, 3980 / 19980]
    values = head + [0.0] * 24
    for b in range(4):
        for k in range(6):
            values[6 + 4 * k + b] = BAND[k]
    return floats(values) + name_field()


def compressorb_record(legacy=False):
    ticks = [(1, 0, 1), (0, -593, 180), (0, -593, 0), (0, 0, 1), (0, 0, 1), (-1000, -1000, 0), (0, -200, 0),
             (20, 0, 10000), (10, 10, 50000), (1, 0, 50000), (10000, 10, 10000), (1, 0, 2), (1, 0, 1), (0, 0, 1),
             (0, -1000, 0), (10, 0, 10000), (10, 10, 50000), (10, 10, 640), (1, 0, 2), (0, 0, 1),
             (20000, 20, 20000), (0, 0, 1), (20, 20, 20000)]
    values = [(d - lo) / (hi - lo) for d, lo, hi in ticks]
    record = floats(values) + b'Empty'.ljust(24, b'\0') + struct.pack('<i', 0)
    return record if legacy else record + struct.pack('<i', 1100)


def simple_record(values):
    return floats(values) + name_field()


def floats(values):
    return b''.join(struct.pack('<f', v) for v in values)


def name_field():
    return b'Empty'.ljust(28, b'\0')


def bank_file(unique_id, version, chunk):
    header = struct.pack('>4si4siiiii', b'CcnK', 0, b'FBCh', 1, unique_id, version, 32, 0)
    return header[:28] + b'\0' * 128 + struct.pack('>i', len(chunk)) + chunk


def fourcc(text):
    return struct.unpack('>i', text.encode())[0]


def write(name, plugin, how, data):
    os.makedirs(FOLDER, exist_ok=True)
    with open(os.path.join(FOLDER, name), 'wb') as f:
        f.write(bytes([plugin, how]) + data)


PLUGINS = [
    ('multidyn', 'VxMC', 1, multidyn_record()),
    ('compressorb', 'VxCG', 2000, compressorb_record()),
    ('sibilancecut', 'VDeE', 1, simple_record([1.0, 0.999 / 9.999, 1.0, 1.0, 0, 0, 0, 2000 / 18000, 6000 / 18000, 1, 1])),
    ('enhancer', 'VxEn', 1, simple_record([1.0, 0.4997499, 1.0, 0, 0, 0, 0.5])),
    ('bitreducer', 'VxBc', 1, simple_record([1.0, 0.4997499, 1.0, 0, 0.6, 0, 0])),
]

for index, (name, cc, version, record) in enumerate(PLUGINS):
    bank = record * 32
    write(name + '_program', index, 0, record)
    write(name + '_bank', index, 1, bank)
    write(name + '_bank_file', index, 2, bank_file(fourcc(cc), version, bank))

legacy = compressorb_record(legacy=True)
write('compressorb_legacy_program', 1, 0, legacy)
write('compressorb_legacy_bank', 1, 1, legacy * 32)
write('compressorb_padded_bank', 1, 1, (compressorb_record() + b'\0' * 4) * 32)
write('compressorb_legacy_bank_file', 1, 2, bank_file(fourcc('VxCG'), 2000, legacy * 32))
