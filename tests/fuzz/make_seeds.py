#!/usr/bin/env python3
"""Writes the small seed files of the fuzz targets into seeds/fuzz_<name>/.

Run from anywhere; the files are rewritten each time.
"""
import math
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))


def chunk(cid, data, size=None, wide=False):
    length = len(data) if size is None else size
    head = cid + (struct.pack('<Q', length) if wide else struct.pack('<I', length))
    return head + data + (b'\0' if len(data) % 2 else b'')


def container(cid, form, children, size=None, wide=False):
    return chunk(cid, form + b''.join(children), size, wide)


def pcm_format(channels, rate, bits, tag=1):
    align = channels * bits // 8
    return struct.pack('<HHIIHH', tag, channels, rate, rate * align, align, bits)


def extensible_format(channels, rate, bits):
    sub_pcm = struct.pack('<IHH', 1, 0, 0x10) + bytes([0x80, 0, 0, 0xAA, 0, 0x38, 0x9B, 0x71])
    return pcm_format(channels, rate, bits, 0xFFFE) + struct.pack('<HHI', 22, bits, 3) + sub_pcm


def info_list(wide=False):
    items = [chunk(b'INAM', b'Seed title\0', wide=wide), chunk(b'IART', b'Art\0', wide=wide),
             chunk(b'ISFT', b'x', wide=wide)]
    return container(b'LIST', b'INFO', items, wide=wide)


def wave(samples, fmt, extra=(), wide=False):
    riff = b'QRIF' if wide else b'RIFF'
    children = [chunk(b'fmt ', fmt, wide=wide), chunk(b'data', samples, wide=wide)] + list(extra)
    return container(riff, b'WAVE', children, wide=wide)


def rf64(samples, fmt, frames, extra=()):
    ds64 = struct.pack('<QQQI', 0, len(samples), frames, 0)
    children = [chunk(b'ds64', ds64), chunk(b'fmt ', fmt), chunk(b'data', samples, size=0xFFFFFFFF)] + list(extra)
    return container(b'RF64', b'WAVE', children, size=0xFFFFFFFF)


def extended80(value):
    if value == 0:
        return bytes(10)
    mantissa, exponent = math.frexp(value)
    return struct.pack('>HQ', exponent + 16382, int(mantissa * (1 << 64)))


def aiff(channels, rate, bits, samples, extra=b''):
    frames = len(samples) // (channels * bits // 8)
    comm = b'COMM' + struct.pack('>IHIH', 18, channels, frames, bits) + extended80(rate)
    ssnd = b'SSND' + struct.pack('>III', len(samples) + 8, 0, 0) + samples
    body = b'AIFF' + extra + comm + ssnd
    return b'FORM' + struct.pack('>I', len(body)) + body


def snd(encoding, rate, channels, samples, size=None):
    length = len(samples) if size is None else size
    return b'.snd' + struct.pack('>IIIII', 24, length, encoding, rate, channels) + samples


def ramp(count):
    return bytes((i * 37) & 0xFF for i in range(count))


def seeds():
    tags = [info_list(), chunk(b'qwem', b'markers'), chunk(b'qwep', b'view')]
    tags_wide = [info_list(True), chunk(b'qwem', b'markers', wide=True)]
    riff16 = wave(ramp(64), pcm_format(2, 44100, 16), tags)
    qrif16 = wave(ramp(64), pcm_format(2, 48000, 16), tags_wide, wide=True)
    rf64_8 = rf64(ramp(33), pcm_format(1, 8000, 8), 33, [info_list()])
    other_list = container(b'RIFF', b'WAVE', [chunk(b'fmt ', pcm_format(1, 8000, 8)), chunk(b'data', ramp(8)),
                                              container(b'LIST', b'adtl', [chunk(b'labl', b'\1\0\0\0L\0')]),
                                              info_list()])
    return {
        'fuzz_chunk_walk': {'riff.wav': riff16, 'qrif.qrw': qrif16, 'rf64.wav': rf64_8, 'lists.wav': other_list},
        'fuzz_wave_list_info': {'riff.wav': riff16, 'qrif.qrw': qrif16, 'rf64.wav': rf64_8,
                                'other-list-first.wav': other_list},
        'fuzz_wave_extra_info': {'riff.wav': riff16, 'qrif.qrw': qrif16,
                                 'two-qwem.wav': wave(ramp(4), pcm_format(1, 8000, 8),
                                                      [chunk(b'qwem', b'one'), chunk(b'qwem', b'two')])},
        'fuzz_wave_open': {
            'pcm16.wav': riff16,
            'pcm8.wav': wave(ramp(31), pcm_format(1, 11025, 8)),
            'float32.wav': wave(ramp(64), pcm_format(2, 44100, 32, 3)),
            'ext24.wav': wave(ramp(60), extensible_format(2, 96000, 24)),
            'rf64.wav': rf64_8,
            'qrif.qrw': qrif16,
        },
        'fuzz_aiff_open': {
            'pcm16.aif': aiff(2, 44100, 16, ramp(64), extra=b'NAME' + struct.pack('>I', 3) + b'abc\0'),
            'pcm24.aif': aiff(1, 48000, 24, ramp(30)),
            'pcm8.aif': aiff(1, 8000, 8, ramp(17)),
        },
        'fuzz_au_open': {
            'mulaw.au': snd(1, 8000, 1, ramp(40)),
            'pcm8.au': snd(2, 11025, 2, ramp(40)),
            'pcm16.au': snd(3, 44100, 2, ramp(64)),
            'open-size.au': snd(3, 22050, 1, ramp(32), size=0xFFFFFFFF),
        },
    }


def main():
    for target, files in seeds().items():
        folder = os.path.join(HERE, 'seeds', target)
        os.makedirs(folder, exist_ok=True)
        for name, data in files.items():
            with open(os.path.join(folder, name), 'wb') as out:
                out.write(data)


if __name__ == '__main__':
    main()
