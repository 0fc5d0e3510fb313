"""The debug layer: one forwarder per slot, which continues the call from the
layer behind the current context's debug table, and the debug table set-up.
The forwarders listed in gen/data/debug_recording.tsv are written by hand;
they are declared and stored here like all others."""
from .errors import DataError
from .registry import data_rows
from .writer import write, path, include, chunks

RECORDING = 'debug_recording.tsv'


def outputs(parts):
    return ([('debug_layer.gen.h', 'headers', 'dispatch'), ('debug_table.gen.cpp', 'sources', 'dispatch')] +
            [(f'debug_layer_{i}.gen.cpp', 'sources', 'dispatch') for i in range(parts)])


def hand_written(model):
    """GL name -> the DebugInfo operation its hand-written forwarder records through."""
    rows = {name: operation for name, operation in data_rows(model, RECORDING)}
    unknown = sorted(set(rows) - {f.name for f in model.functions})
    if unknown:
        raise DataError(f'{RECORDING} names functions without a slot: {unknown}')
    return rows


def forwarder(f):
    call = f'Debug::nextLayer().call<Slot::{f.name}>()({f.arg_list()});'
    body = call if f.returns_void else f'return {call}'
    return f'{f.ret} debug_{f.name}({f.param_list()}) {{\n  {body}\n}}'


def emit(model, out_dir, parts):
    fns = model.functions
    recording = hand_written(model)

    h = ['#pragma once', include('slots.gen.h'), '',
         'namespace Zorvel {', '',
         '// The forwarder of every slot: it hands the call, unchanged, to the first',
         '// enabled layer behind the debug table that fills the same slot, and returns',
         '// that layer\'s result. Only the debug table set-up and tests name them.']
    for f in fns:
        if f.name in recording:
            h.append(f'// Written by hand: records through DebugInfo::{recording[f.name]} first.')
        h.append(f'{f.ret} debug_{f.name}({f.param_list()});')
    h += ['', '}  // namespace Zorvel', '']
    write(path(out_dir, f'debug_layer.gen.h'), '\n'.join(h))

    generated = [f for f in fns if f.name not in recording]
    for i, part in enumerate(chunks(generated, parts)):
        src = [include('debug_layer.gen.h'), '#include "dispatch/debug.h"', '',
               'namespace Zorvel {', '']
        src += [forwarder(f) for f in part]
        src += ['', '}  // namespace Zorvel', '']
        write(path(out_dir, f'debug_layer_{i}.gen.cpp'), '\n'.join(src))

    t = ['#include "core/dispatcher.h"', include('debug_layer.gen.h'), '',
         'namespace Zorvel {', '',
         '// Every slot, in slot order, unconditionally; the header is left as it is,',
         '// so a table already in a chain keeps its links and its switch.',
         'void InitDispatchTableDebug(DispatchTableGL& table) {']
    t += [f'  table.store<Slot::{f.name}>(&debug_{f.name});' for f in fns]
    t += ['}', '', '}  // namespace Zorvel', '']
    write(path(out_dir, f'debug_table.gen.cpp'), '\n'.join(t))
