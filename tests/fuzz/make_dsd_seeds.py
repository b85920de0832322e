#!/usr/bin/env python3
"""Writes the seeds of the DSD container and ID3v2 fuzz targets into
seeds/fuzz_<name>/ (the container seeds leave out the four-byte magic,
which each target puts in front)."""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))


def be_chunk(cid, data):
    return cid + struct.pack('>Q', len(data)) + data + (b'\0' if len(data) % 2 else b'')


def id3(frames, major=3):
    body = b''.join(fid + struct.pack('>I', len(b)) + b'\0\0' + b for fid, b in frames)
    n = len(body)
    size = bytes([(n >> 21) & 0x7F, (n >> 14) & 0x7F, (n >> 7) & 0x7F, n & 0x7F])
    return b'ID3' + bytes([major, 0, 0]) + size + body


TAG = id3([(b'TIT2', b'\x03Title'), (b'COMM', b'\x03jpn\0Note'), (b'TPE1', b'\x01\xff\xfeA\0\0\0'),
           (b'APIC', b'\x00image/png\0\x03d\0PNG')])


def dsf(channels=2, samples=64, with_tag=True):
    data = bytes([0x69]) * (4096 * channels)
    meta = 92 + len(data) if with_tag else 0
    tag = TAG if with_tag else b''
    head = struct.pack('<QQQ', 28, 92 + len(data) + len(tag), meta)
    fmt = b'fmt ' + struct.pack('<QIIIIIIQII', 52, 1, 0, 2, channels, 2822400, 1, samples, 4096, 0)
    return head + fmt + b'data' + struct.pack('<Q', 12 + len(data)) + data + tag


def dsdiff(channels=2):
    prop = b'SND ' + be_chunk(b'FS  ', struct.pack('>I', 2822400))
    prop += be_chunk(b'CHNL', struct.pack('>H', channels) + b'SLFTSRGT'[:4 * channels])
    prop += be_chunk(b'CMPR', b'DSD \x0enot compressed\0')
    body = b'DSD ' + be_chunk(b'FVER', struct.pack('>I', 0x01050000)) + be_chunk(b'PROP', prop)
    body += be_chunk(b'DSD ', bytes([0x69]) * 16 * channels)
    comt = struct.pack('>H', 1) + struct.pack('>HBBBBHHI', 2001, 1, 2, 3, 4, 0, 0, 3) + b'abc\0'
    body += be_chunk(b'COMT', comt)
    body += be_chunk(b'DIIN', be_chunk(b'DITI', struct.pack('>I', 5) + b'Title'))
    return struct.pack('>Q', len(body)) + body


def wsd(channels=2):
    size = 2048 + 16 * channels
    head = struct.pack('>I', 0) + bytes([0x10, 0, 0, 0]) + struct.pack('>IIII', size, 0, 128, 2048)
    head += struct.pack('>I', 0) + bytes([0, 0, 1, 0]) + struct.pack('>II', 2822400, 0)
    head += bytes([channels, 0, 0, 0, 68, 0, 0, 0]) + bytes(76) + b' ' * 1920
    return head + bytes([0x69]) * 16 * channels


def put(target, name, data):
    folder = os.path.join(HERE, 'seeds', target)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), 'wb') as f:
        f.write(data)


put('fuzz_dsf_reader', 'stereo-tag.bin', dsf())
put('fuzz_dsf_reader', 'mono.bin', dsf(1, 100, False))
put('fuzz_dsdiff_reader', 'stereo.bin', dsdiff())
put('fuzz_dsdiff_reader', 'mono.bin', dsdiff(1))
put('fuzz_wsd_reader', 'stereo.bin', wsd())
put('fuzz_dsd_id3v2', 'frames.bin', TAG)
put('fuzz_dsd_id3v2', 'v24.bin', id3([(b'TIT2', b'\x03x')], 4))
# The engine's renderer reads the same containers.
for kind in ('dsf', 'dsdiff', 'wsd'):
    src = os.path.join(HERE, 'seeds', 'fuzz_%s_reader' % kind)
    for name in sorted(os.listdir(src)):
        with open(os.path.join(src, name), 'rb') as f:
            put('fuzz_%s_renderer' % kind, name, f.read())
