"""The emulation layer: one function per routed GL function, built from the
routing rows of gen/data/emu_routes_*.txt, the operation tables through which
the emulators take part, the ES 2.0 enum lists and the emulation table set-up."""
from . import routing
from .writer import write, path, include, chunks

OPERATIONS_H = 'emu_operations.gen.h'
LISTS_H = 'emu_lists.gen.h'


def outputs(parts):
    return ([(OPERATIONS_H, 'headers', 'emu'), (LISTS_H, 'headers', 'emu'),
             ('emu_operations.gen.cpp', 'sources', 'emu'), ('emu_table.gen.cpp', 'sources', 'emu')] +
            [(f'emu_layer_{i}.gen.cpp', 'sources', 'emu') for i in range(parts)])


def emit(model, out_dir, parts):
    r = routing.load(model, model.data_dir)
    write(path(out_dir, OPERATIONS_H), operations_header(r))
    write(path(out_dir, f'emu_operations.gen.cpp'), operations_source(r))
    write(path(out_dir, LISTS_H), lists_header(r))
    for i, part in enumerate(chunks(r.routes, parts)):
        write(path(out_dir, f'emu_layer_{i}.gen.cpp'), functions_source(part, i))
    write(path(out_dir, f'emu_table.gen.cpp'), table_source(parts))


def declaration(ctype, name):
    ctype = ctype.strip()
    return f'{ctype}{"" if ctype[-1] in "*&" else " "}{name}'


def op_params(op):
    return ', '.join(['ZorvelContext* ctx'] + [declaration(t, n) for t, n in op.params])


# The operation tables.

def operations_header(r):
    h = ['#pragma once',
         '// The operations through which each emulator kind takes part in the',
         '// emulation layer: one table of function pointers per kind, which the',
         '// emulator fills. A null pointer means the emulator does not handle that',
         '// operation, and the routing then treats the emulator as absent for it.',
         '// An emulator fills its table once, before a context first creates it;',
         '// each operation receives the context first and reaches the emulator',
         '// through the context\'s member (ctx->emuPpa, ...). Each entry names the',
         '// routing rows that call it and what the emulator does there.',
         include('gl_types.gen.h'), '',
         'namespace Zorvel {', 'class ZorvelContext;', '', 'namespace Emu {', '',
         '// Interception levels: an emulator is consulted while interceptLevel is at',
         '// least its level, and runs at its level minus one.',
         'enum Level : int {']
    h += [f'  level{e.kind} = {e.level},' for e in r.emulators]
    h += ['};', '']
    for e in r.emulators:
        h.append(f'// {e.kind}, level {e.level}: {e.doc}.')
        h.append(f'struct {e.kind}Ops {{')
        for op in e.ops.values():
            note = '; '.join(filter(None, [', '.join(op.uses), op.doc]))
            h.append(f'  // {note}' if note else '  // used by the hand-written routes')
            h.append(f'  {op.ret} (*{op.name})({op_params(op)});')
        h += ['};', f'extern {e.kind}Ops {e.table};', '']
    h += ['// Hand-written routes of single cases (src/zorvel/emu/engine.cpp),',
          '// run under their emulator\'s level guard with the call\'s arguments.',
          'namespace Custom {']
    for name, f in r.customs:
        params = ', '.join(['ZorvelContext* ctx'] + [declaration(p.type, p.name) for p in f.params])
        h.append(f'{f.ret} {name}({params});')
    h += ['}  // namespace Custom', '', '}  // namespace Emu', '}  // namespace Zorvel', '']
    return '\n'.join(h)


def operations_source(r):
    c = [include(OPERATIONS_H), '', 'namespace Zorvel {', 'namespace Emu {', '',
         '// Empty until an emulator fills its table.']
    c += [f'{e.kind}Ops {e.table} = {{}};' for e in r.emulators]
    c += ['', '}  // namespace Emu', '}  // namespace Zorvel', '']
    return '\n'.join(c)


def lists_header(r):
    h = ['#pragma once', '// The enums an ES 2.0 driver takes, by the argument the ES 2.0 check tests.',
         include('gl_types.gen.h'), '', 'namespace Zorvel {', 'namespace Emu {', 'namespace ES2 {', '']
    for name, enums in r.lists.items():
        h.append(f'inline bool {name}(GLenum value) {{')
        h.append('  switch (value) {')
        h += [f'    case {e}:' for e in enums]
        h += ['      return true;', '    default:', '      return false;', '  }', '}', '']
    h += ['}  // namespace ES2', '}  // namespace Emu', '}  // namespace Zorvel', '']
    return '\n'.join(h)


# The emulation functions.

def c_string(text):
    return '"' + text.replace('\\', '\\\\').replace('"', '\\"') + '"'


def presence(case):
    e = case.emulator
    return ' && '.join([f'ctx->{e.member}'] + [f'Emu::{e.table}.{op.name}' for op in case.ops_used()])


def op_call(case, call):
    return f'Emu::{case.emulator.table}.{call.op.name}(' + ', '.join(['ctx'] + call.args) + ')'


def zero_of(f):
    return '' if f.returns_void else ' {}'


def reissue(route, through_table=False):
    f = route.function
    how = 'throughEmulation' if through_table else 'ownFunction'
    return f'Emu::{how}<Slot::{f.name}>(ctx)({f.arg_list()})'


def zero_output(route):
    if not route.zero:
        return []
    param, count = route.zero
    return [f'Emu::zeroValues({param}, {count});']


def pre_stage(route):
    if not route.pre:
        return []
    lowest = min(c.emulator.level for c in route.pre)
    stops = [c for c in route.take if c.emulator.level > lowest]
    body = []
    for c in sorted(route.pre + stops, key=lambda c: -c.emulator.level):
        cond = f'intercept >= {c.emulator.level} && {presence(c)}'
        if c.stage == 'take':
            body.append(f'    if ({cond}) break;  // {c.emulator.kind} takes the call')
            continue
        body += [f'    if ({cond}) {{', f'      Emu::Enter entered(ctx, {c.emulator.level});']
        body += [f'      {op_call(c, call)};' for call in c.calls]
        body.append('    }')
    head = ['  // Pre-call actions, highest level first.']
    if stops:
        return head + ['  do {', '    const int intercept = Emu::consulted(ctx);'] + body + ['  } while (false);']
    return head + ['  {', '    const int intercept = Emu::consulted(ctx);'] + body + ['  }']


def form_body(route, c):
    f = route.function
    zero = zero_of(f)
    calls = [op_call(c, call) for call in c.calls]
    test = routing.PROFILE_TESTS.get(c.test, '')
    if c.form == 'answers':
        if not f.returns_void and c.calls[-1].op.ret != 'void':
            return [f'{s};' for s in calls[:-1]] + [f'return {calls[-1]};']
        return [f'{s};' for s in calls] + [f'return{zero};']
    if c.form in ('reissues', 'reissues-through-table'):
        lines = [f'{s};' for s in calls[:-1]]
        again = reissue(route, c.form == 'reissues-through-table')
        if f.returns_void:
            return lines + [f'if (!{calls[-1]}) {again};', 'return;']
        handled = 'answer' if any('answer' in a for call in c.calls for a in call.args) else '{}'
        if handled == 'answer':
            lines.insert(0, f'{f.ret} answer{{}};')
        return lines + [f'if ({calls[-1]}) return {handled};', f'return {again};']
    if c.form == 'reissues-unless':
        return [f'{s};' for s in calls] + [f'if (!({test})) return {reissue(route)};', f'return{zero};']
    if c.form == 'drops-if':
        return [f'if ({test}) return{zero};'] + [f'{s};' for s in calls] + [f'return {reissue(route)};']
    if c.form == 'block':
        return ([f'if ({test}) {{', f'  Emu::dropWhole(__LINE__, {c_string(c.text)});'] +
                [f'  {s}' for s in zero_output(route)] + [f'  return{zero};', '}'])
    if c.form == 'filter':
        return ([f'{s};' for s in calls[:-1]] +
                [f'if ({calls[-1]}) {{', '  Emu::filtered();', f'  return{zero};', '}'])
    if c.form == 'custom':
        return [f'return Emu::Custom::{c.custom}(' + ', '.join(['ctx'] + [p.name for p in f.params]) + ');']
    if c.form == 'rewrite':
        name, args = c.rewrite
        return [f'if ({test}) return Emu::nextLayer<Slot::{name}>(ctx)({", ".join(args)});']
    raise ValueError(c.form)


def take_stage(route):
    if not route.take:
        return []
    lines = ['  // Takers, highest level first: at most one takes the call in a pass.',
             '  {', '    const int intercept = Emu::consulted(ctx);']
    for c in route.take:
        lines += [f'    if (intercept >= {c.emulator.level} && {presence(c)}) {{',
                  f'      Emu::Enter entered(ctx, {c.emulator.level});']
        lines += [f'      {s}' for s in form_body(route, c)]
        lines.append('    }')
    return lines + ['  }']


def check_stage(route):
    if not route.check:
        return []
    f = route.function
    param, name = route.check
    return (['  // The ES 2.0 check applies at every level.',
             f'  if (ctx->isES2() && !Emu::ES2::{name}({param})) {{',
             f'    Emu::refuseForES2(__LINE__, "{f.name}", {param});'] +
            [f'    {s}' for s in zero_output(route)] + [f'    return{zero_of(f)};', '  }'])


def passon_stage(route):
    f = route.function
    lines = []
    for test, name, args in route.passon:
        lines.append(f'  if ({routing.PROFILE_TESTS[test]}) '
                     f'return Emu::nextLayer<Slot::{name}>(ctx)({", ".join(args)});')
    return lines + [f'  return Emu::nextLayer<Slot::{f.name}>(ctx)({f.arg_list()});']


def function_code(route):
    f = route.function
    return ([f'static {f.ret} emu_{f.name}({f.param_list()}) {{',
             '  ZorvelContext* ctx = Thread::CurrentContext();'] +
            pre_stage(route) + take_stage(route) + check_stage(route) + passon_stage(route) + ['}', ''])


def functions_source(part, index):
    c = ['#include "emu/engine.h"', include(LISTS_H), '#include "info/context_info.h"', '',
         '// The emulation functions are reached only through the emulation table,',
         '// on the thread whose current context owns it.', '',
         'namespace Zorvel {', '']
    for route in part:
        c += function_code(route)
    c.append(f'void InitDispatchTableEmuPart{index}(DispatchTableGL& table) {{')
    c += [f'  table.set<Slot::{r.function.name}>(&emu_{r.function.name});' for r in part]
    c += ['}', '', '}  // namespace Zorvel', '']
    return '\n'.join(c)


def table_source(parts):
    c = ['#include "core/dispatcher.h"', '', 'namespace Zorvel {', '']
    c += [f'void InitDispatchTableEmuPart{i}(DispatchTableGL& table);' for i in range(parts)]
    c += ['',
          '// Stores every emulation function in its own slot, in slot order; the',
          '// other slots stay empty, so those calls pass over the layer.',
          'void InitDispatchTableEmu(DispatchTableGL& table) {']
    c += [f'  InitDispatchTableEmuPart{i}(table);' for i in range(parts)]
    c += ['}', '', '}  // namespace Zorvel', '']
    return '\n'.join(c)
