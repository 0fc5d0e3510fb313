"""Test support that reaches every slot by its number: a call of any slot
with zero arguments, and a table of functions that note the slot they were
called through. Together they show that a layer passes each slot on to the
same slot."""
from .writer import write, path, include


def outputs(parts):
    return [('slot_calls.gen.cpp', 'test', 'test')]


def zero_args(f):
    return ', '.join('{}' for _ in f.params)


def emit(model, out_dir, parts):
    fns = model.functions
    c = ['#include "SlotCalls.h"', '', 'namespace Zorvel {', 'namespace TestSupport {', '',
         'void callWithZeros(DispatchTableGL& table, unsigned slot) {',
         '  switch (slot) {']
    for f in fns:
        c.append(f'    case Slot::{f.name}: table.call<Slot::{f.name}>()({zero_args(f)}); break;')
    c += ['  }', '}', '',
          'void fillWithSlotNoters(DispatchTableGL& table) {']
    c += [f'  table.set<Slot::{f.name}>(&SlotNoter<Slot::{f.name}>::function);' for f in fns]
    c += ['}', '', '}  // namespace TestSupport', '}  // namespace Zorvel', '']
    write(path(out_dir, f'slot_calls.gen.cpp'), '\n'.join(c))
