#!/usr/bin/env python3
"""Seeds of the insert chain's fuzz targets: an empty chain file, a chain file
with one plug-in and its state, and a mixer state with a chain name."""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))


def record(tag, data):
    return struct.pack('<II', int.from_bytes(tag.encode(), 'big'), len(data)) + data


def group(index, path=b'', name=b'', uid=None, state=b'', editor=None):
    body = record('indx', struct.pack('<i', index)) + record('path', path) + record('name', name)
    body += record('unid', b'' if uid is None else struct.pack('<i', uid))
    body += record('data', state)
    body += record('edit', b'' if editor is None else struct.pack('<iii', *editor))
    return record('vst ', body)


def chain(filled):
    return b''.join(filled.get(i, group(i)) for i in range(8))


def fxc(payload):
    return b'Quor len 8.0 FXChainFile 1.00' + struct.pack('<I', len(payload)) + payload


def write(target, name, data):
    folder = os.path.join(HERE, 'seeds', target)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), 'wb') as f:
        f.write(data)


one = {2: group(2, b'/usr/lib/lv2/gain.so', b'Gain', 0x51416761, b'\x01\x02\x03\x04', (1, 100, 200))}
write('fuzz_fxc_file', 'empty.fxc', fxc(chain({})))
write('fuzz_fxc_file', 'one_plugin.fxc', fxc(chain(one)))
state = chain(one) + record('pset', b'Vocal') + b''.join(
    record(t, struct.pack('<f', v)) for t, v in (('vol1', 1.0), ('pan1', 0.5), ('vol2', 0.75), ('pan2', 0.25)))
write('fuzz_mixer_state', 'empty_chain', chain({}))
write('fuzz_mixer_state', 'named_chain', state)
