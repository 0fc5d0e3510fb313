"""The logging layer: for every slot a `Zorvel::log_gl<Name>` that forwards
the call to the layers behind the logging table and then, when driver logging
is on, writes the call's driver line; and the logging table's set-up.

A driver line shows every parameter as the rendering table says
(gen/data/render: its rows for both lines and for the driver line, then the
family defaults and the rule by type), an output without a row as its
address, and the result after " returned "; gen/data/log_variants.tsv holds
the members that do more (nesting guards, calls of their own after their
line, a count of their own that the driver writes in place of the
application's, by which the line reads the outputs)."""
import os
import re

from . import table as rendering_table
from .errors import DataError
from .registry import Param, join_decl
from .render import RESULT, load_rows, names_used, render
from .writer import write, path, include, chunks, pass_over_list, pass_over_store

COUNTERS = {'beginEndDepth', 'pushMatrixDepth', 'pushAttribDepth', 'newListDepth'}
# The member's own count of a "written" variant, which the driver writes.
WRITTEN = 'driverWritten'
LOCALS = {'ctx', 'savedDepth', RESULT, WRITTEN}
# The line forms that read outputs by what the driver wrote through a count:
# their first argument must be the member's own count.
_BY_WRITTEN = re.compile(r'Zorvel::DriverLine::(?:wrote|writtenChars|writtenCount)\(\s*(\w+)')


def data_path(name):
    return os.path.join(os.path.dirname(os.path.dirname(__file__)), 'data', name)


def _written_count(f, name):
    """Whether `name` is an output of f through which the driver writes one integer count."""
    p = next((q for q in f.params if q.name == name), None)
    return p is not None and p.type.replace(' ', '') in ('GLsizei*', 'GLint*')


def load_variants(model):
    """function -> {"guard": COUNTER, "then": FUNCTION, "written": COUNT}, as
    log_variants.tsv says."""
    known = {f.name: f for f in model.functions}
    variants = {}
    for fn, variant in load_rows(data_path('log_variants.tsv'), 2):
        kind, _, arg = variant.partition(' ')
        readable = (kind == 'guard' and arg in COUNTERS) or (kind == 'then' and re.match(r'^[\w:]+$', arg)) or \
                   (kind == 'written' and fn in known and _written_count(known[fn], arg))
        if fn not in known or not readable or kind in variants.get(fn, {}):
            raise DataError(f'log_variants.tsv: cannot read {fn} {variant!r}')
        variants.setdefault(fn, {})[kind] = arg
    return variants


def forwards_alone(variant):
    """Whether a member of this variant only forwards while driver lines are
    not written, so that a quiet walk passes over it: a plain member, or one
    whose own count serves its line alone."""
    return not set(variant) - {'written'}


def check_written(f, table, variant):
    """A line that reads outputs by what the driver wrote names the member's
    own count, and a member's own count serves its line: refuses either
    without the other."""
    named = {m.group(1) for p in f.params for m in _BY_WRITTEN.finditer(table.driver(f, p).rendering)}
    own = variant.get('written')
    if named - {own}:
        raise DataError(f'{f.name}: the driver line reads outputs by what the driver wrote through '
                        f'{sorted(named - {own})}, which is no count of its member: a row "written COUNT" of '
                        'gen/data/log_variants.tsv makes it one')
    if own and own not in named:
        raise DataError(f'log_variants.tsv: {f.name} written {own}: no row of its driver line reads by it')


def passed(params, own):
    """The arguments of a call that passes on `params`: the member's own
    count in place of `own`, where it has one."""
    return ', '.join(f'&{WRITTEN}' if p.name == own else p.name for p in params)


class Line:
    """The driver line of one function: the parameters it needs and its text."""

    def __init__(self, f, table):
        clash = LOCALS & {p.name for p in f.params}
        if clash:
            raise DataError(f'{f.name}: a parameter is named like a local: {clash}')
        self.items = []     # print arguments of the shown parameters, in order
        used = set()
        for p in f.params:
            rendering = table.driver(f, p).rendering
            if rendering == 'omit':
                continue
            self.items.append(render(p, rendering))
            used |= {p.name} | names_used(rendering)
        self.result = None
        choice = table.result(f)
        if choice:
            self.result = render(Param(f.ret, RESULT), choice.rendering)
        self.params = [p for p in f.params if p.name in used]
        if self.result:
            self.params.append(Param(f.ret, RESULT))

    def text(self):
        parts = ['"("']
        for i, item in enumerate(self.items):
            if i:
                parts.append('", "')
            parts.append(item)
        parts.append('")"')
        if self.result:
            parts += ['" returned "', self.result]
        return ', '.join(parts)

    def declaration(self):
        return ', '.join(join_decl(p.type, p.name) for p in self.params) or 'void'

    def arguments(self, own=None):
        """The line function's arguments; the member's own count in place of `own`."""
        return passed(self.params, own)


def line_function(f, line):
    return [f'[[gnu::noinline, gnu::cold]] static void {f.name}({line.declaration()}) {{',
            f'  DriverLine::output(ZORVEL_HERE, "{f.name}", boost::print::print_string({line.text()}));',
            '}']


def forward_call(f, own=None):
    """The call of the layers behind, the member's own count in place of `own`."""
    return f'ctx->dispatcher.afterLogging<Slot::{f.name}>()({passed(f.params, own)})'


def member(f, line, variant):
    forward = forward_call(f)
    if forwards_alone(variant):
        # Driver logging off: the forward is the member's last step, so the
        # arguments go on in their registers and nothing is kept for a line;
        # with it on, the forward and the line are a function of their own.
        args = ', '.join(['ctx'] + [p.name for p in f.params])
        params = ', '.join(['ZorvelContext* ctx'] + [join_decl(p.type, p.name) for p in f.params])
        return ([f'[[gnu::noinline, gnu::cold]] static {f.ret} logged_{f.name}({params}) {{'] +
                line_steps(f, line, forward, variant) + ['}',
                f'static {f.ret} log_{f.name}({f.param_list()}) {{',
                '  ZorvelContext* ctx = Thread::ContextOfThread();',
                f'  if (Logging::enableDriver) return logged_{f.name}({args});',
                f'  return {forward};', '}'])
    out = [f'static {f.ret} log_{f.name}({f.param_list()}) {{',
           '  ZorvelContext* ctx = Thread::ContextOfThread();']
    counter = variant.get('guard')
    if counter:
        out += [f'  Push<unsigned> savedDepth(ctx->{counter});', f'  --ctx->{counter};']
    return out + line_steps(f, line, forward, variant) + ['}']


def line_steps(f, line, forward, variant):
    """The forward, then the line when driver logging is on, then the
    variant's own call; the result last. With an own count the forward
    hands the driver that count, which goes on to the application's where
    the driver wrote it."""
    own = variant.get('written')
    out = []
    if own:
        kind = next(p for p in f.params if p.name == own).type.replace('*', '').strip()
        forward = forward_call(f, own)
        out.append(f'  {kind} {WRITTEN} = -1;')
    out.append(f'  {forward};' if f.returns_void else f'  {f.ret} {RESULT} = {forward};')
    if own:
        out.append(f'  DriverLine::handOver({own}, {WRITTEN});')
    out.append(f'  if (Logging::enableDriver) Lines::{f.name}({line.arguments(own)});')
    if 'then' in variant:
        out.append(f'  {variant["then"]}({", ".join(["ctx"] + [p.name for p in f.params])});')
    if not f.returns_void:
        out.append(f'  return {RESULT};')
    return out


def outputs(parts):
    return ([('log_layer_parts.gen.h', 'headers', 'dispatch'), ('log_table.gen.cpp', 'sources', 'dispatch'),
             ('log_every_slot.gen.cpp', 'test', 'test')] +
            [(f'log_layer_{i}.gen.cpp', 'sources', 'dispatch') for i in range(parts)])


def every_slot_caller(model):
    """Test support: calls each slot of a table once, in slot order, with
    zero for every value and null for every pointer."""
    src = ['#include "DriverLineCapture.h"', '', 'namespace Zorvel {', 'namespace TestSupport {', '',
           'void callEverySlotWithZeros(DispatchTableGL& table) {']
    for f in model.functions:
        zeros = ', '.join('{}' for _ in f.params)
        src.append(f'  table.get<Slot::{f.name}>()({zeros});')
    src += ['}', '', '}  // namespace TestSupport', '}  // namespace Zorvel', '']
    return '\n'.join(src)


def emit(model, out_dir, parts):
    table = rendering_table.load(model)
    variants = load_variants(model)
    for f in model.functions:
        check_written(f, table, variants.get(f.name, {}))

    h = ['#pragma once', '#include "core/dispatcher.h"', '', 'namespace Zorvel {', '',
         '// Each stores the logging members of one run of slots, in slot order.']
    h += [f'void InitDispatchTableLogPart{i}(DispatchTableGL& table);' for i in range(parts)]
    h += ['', '// Each names the plain members of its run of slots, which only forward while',
          '// driver logging is off.']
    h += [f'void PassOverLogPart{i}(PassOver* list);' for i in range(parts)]
    h += ['', '}  // namespace Zorvel', '']
    write(path(out_dir, f'log_layer_parts.gen.h'), '\n'.join(h))

    for i, part in enumerate(chunks(model.functions, parts)):
        lines = {f.name: Line(f, table) for f in part}
        src = ['#include "dispatch/log_layer.h"', '', 'namespace Zorvel {', '',
               '// The lines are built away from the members, so that with driver',
               '// logging off a member is only one flag test and the forward.',
               'namespace Lines {']
        for f in part:
            src += line_function(f, lines[f.name])
        src += ['}  // namespace Lines', '']
        for f in part:
            src += member(f, lines[f.name], variants.get(f.name, {}))
        src += ['', f'void InitDispatchTableLogPart{i}(DispatchTableGL& table) {{']
        src += [f'  table.store<Slot::{f.name}>(&log_{f.name});' for f in part]
        src += ['}', '']
        # With driver logging off a plain member only forwards: a quiet walk
        # passes over it.
        src += [f'void PassOverLogPart{i}(PassOver* list) {{']
        src += [f'  list[Slot::{f.name}] = {{reinterpret_cast<GenericProc>(&log_{f.name}), 0}};'
                for f in part if forwards_alone(variants.get(f.name, {}))]
        src += ['}', '', '}  // namespace Zorvel', '']
        write(path(out_dir, f'log_layer_{i}.gen.cpp'), '\n'.join(src))

    t = [include('log_layer_parts.gen.h'), '', 'namespace Zorvel {', '']
    t += pass_over_list('PassOverLogPart', parts)
    t += ['',
          '// Every slot gets its member, whatever the configuration: a logging layer',
          '// that starts disabled is complete when it is switched on later.',
          'void InitDispatchTableLog(DispatchTableGL& table) {']
    t += [f'  InitDispatchTableLogPart{i}(table);' for i in range(parts)]
    t += pass_over_store()
    t += ['}', '',
          '// The logging layer has no functions for the global table.',
          'void InitDispatchTableGlobalLog(DispatchTableGlobal&) {}', '',
          '}  // namespace Zorvel', '']
    write(path(out_dir, f'log_table.gen.cpp'), '\n'.join(t))
    write(path(out_dir, f'log_every_slot.gen.cpp'), every_slot_caller(model))
