"""The slot layout: function-pointer types, slot numbers, slot names, and
the typed no-ops that end every chain."""
from .writer import write, path, include, chunks, zero_of


def outputs(parts):
    return ([('slots.gen.h', 'headers', 'gl'), ('end_of_chain.gen.h', 'headers', 'core'),
             ('slots.gen.cpp', 'sources', 'core'), ('end_of_chain_table.gen.cpp', 'sources', 'core')] +
            [(f'end_of_chain_{i}.gen.cpp', 'sources', 'core') for i in range(parts)])


def emit(model, out_dir, parts):
    fns = model.functions
    h = ['#pragma once', include('gl_types.gen.h'), '', 'namespace Zorvel {', '',
         '// A slot holds a function of one exact GL signature; the table stores it',
         '// under this common type and converts back before the call.',
         'typedef void (*GenericProc)();', '',
         'namespace Proc {']
    for f in model.all_functions():
        h.append(f'typedef {f.ret} (*{f.name})({f.param_list()});')
    h += ['}  // namespace Proc', '', 'namespace Slot {', 'enum : unsigned {']
    for f in fns:
        h.append(f'  {f.name} = {f.slot},')
    h += [f'  Count = {len(fns)}', '};', '}  // namespace Slot', '',
          '// The function type of each slot, for type-checked look-ups and set-ups.',
          'template <unsigned S> struct SlotType;']
    for f in fns:
        h.append(f'template <> struct SlotType<Slot::{f.name}> {{ typedef Proc::{f.name} type; }};')
    h += ['',
          'extern const char* const slotName[Slot::Count];',
          'extern const char* const slotGroup[Slot::Count];',
          'extern const char* const slotExtension[Slot::Count];',
          '// The typed no-op of every slot: what a call that no enabled layer fills ends at.',
          'extern const GenericProc endOfChain[Slot::Count];',
          '', '}  // namespace Zorvel', '']
    write(path(out_dir, f'slots.gen.h'), '\n'.join(h))

    c = [include('slots.gen.h'), '', 'namespace Zorvel {', '']
    for table, attr in (('slotName', 'name'), ('slotGroup', 'group'),
                        ('slotExtension', 'extension')):
        c.append(f'const char* const {table}[Slot::Count] = {{')
        c += [f'  "{getattr(f, attr)}",' for f in fns]
        c.append('};\n')
    c.append('}  // namespace Zorvel')
    write(path(out_dir, f'slots.gen.cpp'), '\n'.join(c) + '\n')

    decl = ['#pragma once', include('slots.gen.h'), '',
            'namespace Zorvel {', 'namespace EndOfChain {',
            '// Every function is warned of again, as in a new process (for tests).',
            'void forgetWarnings();']
    decl += [f'{f.ret} {f.name}({f.param_list(names=False)});' for f in fns]
    decl += ['}  // namespace EndOfChain', '}  // namespace Zorvel', '']
    write(path(out_dir, f'end_of_chain.gen.h'), '\n'.join(decl))

    for i, part in enumerate(chunks(fns, parts)):
        src = ['#include "core/chain_end.h"', '', 'namespace Zorvel {', 'namespace EndOfChain {', '']
        for f in part:
            src.append(f'{f.ret} {f.name}({f.param_list(names=False)}) {{ reach<Slot::{f.name}>(); '
                       f'return{zero_of(f.ret)}; }}')
        src += ['', '}  // namespace EndOfChain', '}  // namespace Zorvel', '']
        write(path(out_dir, f'end_of_chain_{i}.gen.cpp'), '\n'.join(src))

    t = [include('end_of_chain.gen.h'), '', 'namespace Zorvel {', '',
         'const GenericProc endOfChain[Slot::Count] = {']
    t += [f'  reinterpret_cast<GenericProc>(&EndOfChain::{f.name}),' for f in fns]
    t += ['};', '', '}  // namespace Zorvel', '']
    write(path(out_dir, f'end_of_chain_table.gen.cpp'), '\n'.join(t))
