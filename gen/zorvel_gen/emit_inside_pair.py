"""GL's rule inside glBegin/glEnd: the commands gen/data/inside_pair.txt
lists are taken there, every other one leaves GL_INVALID_OPERATION and ends.
Writes the typed function of every refused slot and the table of them (null
for a slot taken there), which the chain's walks inside a pair hold in place
of the walks outside one."""
import os
import re

from .errors import DataError
from .writer import write, path, note_input, zero_of

DATA = os.path.join(os.path.dirname(os.path.dirname(__file__)), 'data', 'inside_pair.txt')
SOURCE = 'inside_pair.gen.cpp'


def outputs(parts):
    return [(SOURCE, 'sources', 'emu')]


def load_rules(file=DATA):
    """The regular expressions of the commands taken inside a pair, each with
    its line."""
    note_input(file)
    rules = []
    with open(file) as f:
        for number, line in enumerate(f, 1):
            text = line.strip()
            if not text or text.startswith('#'):
                continue
            try:
                rules.append((re.compile(text), number))
            except re.error as e:
                raise DataError(f'{file}:{number}: {text!r} is no regular expression: {e}')
    return rules


def taken_inside_pair(model, file=DATA):
    """The names of the slot functions GL takes inside a pair, and the
    layer's own functions, which the rule leaves alone."""
    names = [f.name for f in model.functions]
    taken = {n for n in names if n.endswith('ZORVEL')}
    for rule, number in load_rules(file):
        matched = [n for n in names if rule.fullmatch(n)]
        if not matched:
            raise DataError(f'{file}:{number}: {rule.pattern!r} names no function of the slots')
        taken.update(matched)
    return taken


def emit(model, out_dir, parts):
    taken = taken_inside_pair(model)
    refused = [f for f in model.functions if f.name not in taken]
    src = ['#include "emu/inside_pair.h"', '', 'namespace Zorvel {', 'namespace Emu {', 'namespace {', '']
    for f in refused:
        src.append(f'{f.ret} {f.name}({f.param_list(names=False)}) {{ refuseInsidePair(); return{zero_of(f.ret)}; }}')
    src += ['', '}  // namespace', '', 'const GenericProc refusedInsidePair[Slot::Count] = {']
    for f in model.functions:
        if f.name in taken:
            src.append(f'  nullptr,  // {f.name}')
        else:
            src.append(f'  reinterpret_cast<GenericProc>(&{f.name}),')
    src += ['};', '', '}  // namespace Emu', '}  // namespace Zorvel', '']
    write(path(out_dir, SOURCE), '\n'.join(src))
