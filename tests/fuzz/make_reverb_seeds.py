#!/usr/bin/env python3
"""Writes the seeds of the reverb fuzz targets: a small impulse data file,
16- and 24-bit impulse WAV sources, and bank and program chunks and default
bank files of the three reverbs."""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))


def put(target, name, data):
    folder = os.path.join(HERE, "seeds", target)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)


def ir_data(entries):
    header = b"VxIrRevData 1.00\0" + struct.pack(">I", len(entries))
    offset = len(header) + 4 * len(entries)
    table, records = b"", b""
    for rate, frames in entries:
        table += struct.pack(">I", offset + len(records))
        records += struct.pack(">II", len(frames), rate)
        for l, r in frames:
            records += struct.pack("<ff", l, r)
    return header + table + records


def wav(bits, rate, samples):
    width = bits // 8
    data = b"".join(struct.pack("<i", s)[:width] for s in samples)
    fmt = struct.pack("<HHIIHH", 1, 2, rate, rate * 2 * width, 2 * width, bits)
    body = b"WAVE" + b"fmt " + struct.pack("<I", 16) + fmt + b"data" + struct.pack("<I", len(data)) + data
    return b"RIFF" + struct.pack("<I", len(body)) + body


def fxb(unique_id, chunk):
    return (b"CcnK" + struct.pack(">I", 0) + b"FBCh" + struct.pack(">I", 1) + unique_id +
            struct.pack(">II", 1, 32) + bytes(128) + struct.pack(">I", len(chunk)) + chunk)


def bank(floats, record, current):
    out = b""
    for p in range(32):
        values = struct.pack("<%df" % floats, *[((p + i) % 10) / 10 for i in range(floats)])
        name = ("Seed %d" % p).encode().ljust(record - 4 * floats, b"\0")
        out += values + name
    at = record - 4
    return out[:at] + struct.pack("<i", current) + out[at + 4:]


put("fuzz_ir_data_file", "small", ir_data([(44100, [(0.5, -0.5), (0.25, 0.1), (0.0, 0.05)])] * 24))
put("fuzz_ir_data_file", "rates", ir_data([(48000 if i % 2 else 22050, [(0.1 * i, -0.1)] * (i + 1)) for i in range(24)]))
put("fuzz_impulse_wav", "pcm16", wav(16, 44100, [-32768, 32767, 100, -100, 0, 5]))
put("fuzz_impulse_wav", "pcm24", wav(24, 48000, [8388607, -8388608, 1, -1]))
imp = bank(29, 144, 3)
rev = bank(9, 64, 5)
# the first byte: bits 0-1 the plug-in (0 ImpulseReverb, 1 Reverb, 2 ReverbB),
# then the path (0 bank, 1 program, 2 file)
revb = bank(29, 144, 7)
for plugin, (stem, chunk, record, unique_id) in enumerate([("impulse", imp, 144, b"VRRv"), ("reverb", rev, 64, b"VxRv"),
                                                           ("reverbb", revb, 144, b"VRv2")]):
    put("fuzz_reverb_chunks", stem + "-bank", bytes([plugin]) + chunk)
    put("fuzz_reverb_chunks", stem + "-program", bytes([plugin | 4]) + chunk[:record])
    put("fuzz_reverb_chunks", stem + "-file", bytes([plugin | 8]) + fxb(unique_id, chunk))
