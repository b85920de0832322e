#!/usr/bin/env python3
"""Writes the seeds of the VST 3 host's fuzz targets into seeds/fuzz_<name>/:
state chunks and preset files.

Run from anywhere; the files are rewritten each time.
"""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
CLASS_ID = b'51A70001111122223333444455556666'


def write(target, name, data):
    folder = os.path.join(HERE, 'seeds', target)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), 'wb') as f:
        f.write(data)


def chunk(component, controller, mask=1, side=0):
    return struct.pack('<qqqq', mask, side, len(component), len(controller)) + component + controller


def preset(component, controller):
    body = b'VST3' + struct.pack('<i', 1) + CLASS_ID + struct.pack('<q', 0)
    entries = [(b'Comp', len(body), len(component))]
    body += component
    if controller is not None:
        entries.append((b'Cont', len(body), len(controller)))
        body += controller
    list_offset = len(body)
    body += b'List' + struct.pack('<i', len(entries))
    for ident, offset, size in entries:
        body += ident + struct.pack('<qq', offset, size)
    return body[:40] + struct.pack('<q', list_offset) + body[48:]


write('fuzz_vst3_state_chunk', 'both', chunk(b'QAT3' + bytes(36), b'QAC3' + bytes(4)))
write('fuzz_vst3_state_chunk', 'component-only', chunk(bytes(10), b''))
write('fuzz_vst3_state_chunk', 'overrun', chunk(bytes(4), bytes(4))[:-2])
write('fuzz_vst3_preset', 'both', preset(b'QAT3' + bytes(36), b'QAC3' + bytes(4)))
write('fuzz_vst3_preset', 'component-only', preset(bytes(10), None))
