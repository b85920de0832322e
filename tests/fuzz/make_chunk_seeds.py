#!/usr/bin/env python3
"""Writes the seeds of the document chunk fuzz targets into seeds/fuzz_<name>/.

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


def block(data):
    return struct.pack('>I', len(data)) + data


def entry(fields):
    return b'MkTag' + struct.pack('>I', len(fields) + 1) + fields + b'\0'


def qwem(version, entries):
    return b'Version=' + version + b'\0Num=%d\0' % len(entries) + b''.join(entries) + b'\0'


def marker_seeds():
    name = block(b'A')
    write('fuzz_qwem_chunk', 'v101.bin', qwem(b'1.01', [entry(struct.pack('>I', 1000) + name + b'\x01')]))
    write('fuzz_qwem_chunk', 'v100.bin', qwem(b'1.00', [entry(struct.pack('>I', 7) + name)]))
    texts = block(b'title') + block(b'http://x') + block(b'\x89PNG')
    write('fuzz_qwem_chunk', 'v102.bin', qwem(b'1.02', [entry(struct.pack('>I', 5) + name + b'\x04' + texts)]))
    write('fuzz_qwem_chunk', 'v202.bin',
          qwem(b'2.02', [entry(struct.pack('>q', 5000000000) + name + b'\x02' + texts),
                         entry(struct.pack('>q', 9) + block(b'B') + b'\x03' + block(b'') * 3)]))


def property_seeds():
    items = [b'Version=1.00', b'SamplePerDot=256', b'StartSample=0', b'CursorSample=44100']
    write('fuzz_qwep_chunk', 'plain.bin', b'\0'.join(items) + b'\0')
    beats = items + [b'BeatInfoBeat=51', b'BeatInfoBPM=12000', b'BeatInfoStartSample=4410',
                     b'MarkCursor=10,20,-1,5']
    write('fuzz_qwep_chunk', 'beats.bin', b'\0'.join(beats) + b'\0')


def acid_seeds():
    rate = struct.pack('<I', 44100)
    for name, flags, at12 in (('oneshot.bin', 1, 8), ('loop.bin', 2, 16), ('beatmap.bin', 0x1C, 500000)):
        body = struct.pack('<IHHIIHHf', flags, 60, 0, 0, at12, 4, 4, 120.0)
        write('fuzz_acid_chunk', name, rate + body)


def info_seeds():
    def item(cid, text):
        return cid + struct.pack('<I', len(text)) + text + (b'\0' if len(text) % 2 else b'')
    write('fuzz_info_list_chunk', 'items.bin',
          item(b'ISFT', b'Quor len! Ace\0') + item(b'ICOP', b'(c)\0') + item(b'IART', b'Band\0') +
          item(b'INAM', b'Title') + item(b'ICMT', b'Note\0'))


marker_seeds()
property_seeds()
acid_seeds()
info_seeds()
