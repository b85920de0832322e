#!/usr/bin/env python3
"""Writes the seeds of the plug-in host's fuzz targets into seeds/fuzz_<name>/:
state blocks, bank and program files, and the two list caches.

Run from anywhere; the files are rewritten each time.
"""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
ID = 0x51417467


def write(target, name, data):
    folder = os.path.join(HERE, 'seeds', target)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), 'wb') as f:
        f.write(data)


def be(*values):
    return struct.pack('>' + 'i' * len(values), *values)


def name28(text):
    return text.encode().ljust(28, b'\0')[:28]


def floats(values):
    return b''.join(struct.pack('>f', v) for v in values)


def state_blocks():
    chunk = bytes(range(40))
    write('fuzz_state_block', 'chunk_form', b'VSTBANKDATA\x01\0\0\0' + struct.pack('<i', len(chunk)) + chunk)
    write('fuzz_state_block', 'bare_chunk', struct.pack('<i', len(chunk)) + chunk)
    programs = b''.join(struct.pack('<i', 2) + name28('Prog %d' % i) + floats([0.25, 0.5]) for i in range(3))
    write('fuzz_state_block', 'program_form', struct.pack('<ii', ID, 3) + programs + struct.pack('<i', 1))
    write('fuzz_state_block', 'no_programs', struct.pack('<iii', ID, 0, 0))


def record(kind, params, name):
    return b'CcnK' + be(0) + kind + be(1, ID, 1, len(params)) + name28(name) + floats(params)


def banks():
    chunk = bytes(range(64))
    regular = b'CcnK' + be(0) + b'FxBk' + be(1, ID, 1, 2) + bytes(128)
    regular += record(b'FxCk', [0.1, 0.2, 0.3], 'One') + record(b'FxCk', [0.4, 0.5, 0.6], 'Two')
    write('fuzz_bank_program', 'regular_bank', regular)
    opaque = b'CcnK' + be(0) + b'FBCh' + be(1, ID, 1, 4) + bytes(128) + be(len(chunk)) + chunk
    write('fuzz_bank_program', 'opaque_bank', opaque)
    write('fuzz_bank_program', 'regular_program', record(b'FxCk', [0.7, 0.8], 'Prog'))
    write('fuzz_bank_program', 'opaque_program',
          b'CcnK' + be(0) + b'FPCh' + be(1, ID, 1, 2) + name28('Prog') + be(len(chunk)) + chunk)


def text(value):
    data = value.encode()
    return be(len(data)) + data


def entry(name, path):
    return (text(name) + text(path) + text('') + be(0, -1, ID) + text('Dynamics') + be(1, 1, -1, 0, 0, 0) +
            text('') + text('Maker') + text('2400') + be(0, 0))


def lists():
    head = text('[VST List Ver2.03]') + be(212, 2)
    write('fuzz_plugin_lists', 'plugin_list', head + entry('Gain', '/usr/lib/vst/gain.so') + entry('Delay', '/x/d.so'))
    write('fuzz_plugin_lists', 'plugin_list_211', text('[VST List Ver2.03]') + be(211, 1) + entry('Old', '/o.so'))
    write('fuzz_plugin_lists', 'excluded_list',
          text('[NOVST List Ver1.00]') + be(100, 2) + text('/usr/lib/a.so') + text('/usr/lib/b.so'))


state_blocks()
banks()
lists()
