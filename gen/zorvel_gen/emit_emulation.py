"""The emulation layer: one function per routed GL function, built from the
routing rows of gen/data/emu_routes_*.txt, the operation tables through which
the emulators take part, the ES 2.0 enum lists, the enums GL accepts and the
emulation table set-up.

The layer's own functions hold the cases of the emulators that are built
(emu_emulators.txt) and whose operations have their targets; the cases of the
others stay data. The test support gets a second set of the same functions
with every case, so that the routing of emulators still to come can be tested
on the recording fakes."""
from . import routing
from .writer import write, path, include, chunks, pass_over_list, pass_over_store

OPERATIONS_H = 'emu_operations.gen.h'
LISTS_H = 'emu_lists.gen.h'


def outputs(parts):
    return ([(OPERATIONS_H, 'headers', 'emu'), (LISTS_H, 'headers', 'emu'),
             ('emu_operations.gen.cpp', 'sources', 'emu'), ('emu_table.gen.cpp', 'sources', 'init')] +
            [(f'emu_layer_{i}.gen.cpp', 'sources', 'emu') for i in range(parts)] +
            [('fake_emu_table.gen.cpp', 'test', 'test')] +
            [(f'fake_emu_layer_{i}.gen.cpp', 'test', 'test') for i in range(parts)])


def emit(model, out_dir, parts):
    r = routing.load(model, model.data_dir)
    write(path(out_dir, OPERATIONS_H), operations_header(r))
    write(path(out_dir, 'emu_operations.gen.cpp'), operations_source(r))
    write(path(out_dir, LISTS_H), lists_header(r))
    for i, part in enumerate(chunks(r.routes, parts)):
        write(path(out_dir, f'emu_layer_{i}.gen.cpp'), functions_source(part, i, production))
        write(path(out_dir, f'fake_emu_layer_{i}.gen.cpp'), functions_source(part, i, every_case))
    write(path(out_dir, 'emu_table.gen.cpp'), table_source(parts, 'InitDispatchTableEmu', 'Part', road_emulators(r)))
    write(path(out_dir, 'fake_emu_table.gen.cpp'), table_source(parts, 'InitDispatchTableEmuEveryCase', 'EveryCasePart'))


def production(case_or_group):
    """Whether the layer's own functions hold a case: its emulator is built
    and fills every operation the case calls."""
    e = case_or_group.emulator
    return e.built and all(op.provided for op in case_or_group.ops_used())


def every_case(case_or_group):
    return True


def declaration(ctype, name):
    ctype = ctype.strip()
    return f'{ctype}{"" if ctype[-1] in "*&" else " "}{name}'


def op_params(op):
    return ', '.join([op.context_param] + [declaration(t, n) for t, n in op.params])


# The operation tables.

def operations_header(r):
    h = ['#pragma once',
         '// The operations through which each emulator kind takes part in the',
         '// emulation layer: one table of function pointers per kind. A built',
         '// emulator\'s table is filled from the targets of its routing rows',
         '// (generated with the emulator); a null pointer means the emulator does',
         '// not handle that operation, and the routing then treats it as absent.',
         '// Each operation receives the context first and reaches the emulator',
         '// through the context\'s member (ctx->emuPpa, ...). Each entry names the',
         '// routing rows that call it and what the emulator does there.',
         include('gl_types.gen.h'), include('slots.gen.h'), '',
         'namespace Zorvel {', 'class ZorvelContext;', '', 'namespace Emu {', '',
         '// What an entering case gives its operation in place of the context (engine.h).',
         'class Unentered;', '',
         '// Interception levels: an emulator is consulted while interceptLevel is at',
         '// least its level, and runs at its level minus one.',
         'enum Level : int {']
    h += [f'  level{e.kind} = {e.level},' for e in r.emulators]
    h += ['};', '']
    for e in r.emulators:
        state = 'built' if e.built else 'not built yet: its cases stay data'
        h.append(f'// {e.kind}, level {e.level} ({state}): {e.doc}.')
        h.append(f'struct {e.kind}Ops {{')
        for op in e.ops.values():
            note = '; '.join(filter(None, [', '.join(op.uses), op.target, op.doc]))
            h.append(f'  // {note}' if note else '  // used by the hand-written routes')
            h.append(f'  {op.ret} (*{op.name})({op_params(op)});')
        h += ['};', f'extern {e.kind}Ops {e.table};', '']
    h += ['// Hand-written routes of single cases (the emulation layer\'s own sources),',
          '// run under their emulator\'s level guard with the call\'s arguments.',
          'namespace Custom {']
    for name, f in r.customs:
        params = ', '.join(['ZorvelContext* ctx'] + [declaration(p.type, p.name) for p in f.params])
        h.append(f'{f.ret} {name}({params});')
    h += ['}  // namespace Custom', '', '}  // namespace Emu', '}  // namespace Zorvel', '']
    return '\n'.join(h)


def operations_source(r):
    c = [include(OPERATIONS_H), '', 'namespace Zorvel {', 'namespace Emu {', '',
         '// Empty until the emulator\'s own sources fill them.']
    c += [f'{e.kind}Ops {e.table} = {{}};' for e in r.emulators]
    c += ['', '}  // namespace Emu', '}  // namespace Zorvel', '']
    return '\n'.join(c)


def list_tests(lists):
    h = []
    for name, enums in lists.items():
        h.append(f'inline bool {name}(GLenum value) {{')
        h.append('  switch (value) {')
        h += [f'    case {e}:' for e in enums]
        h += ['      return true;', '    default:', '      return false;', '  }', '}', '']
    return h


def lists_header(r):
    h = ['#pragma once', '// The enums an ES 2.0 driver takes, by the argument the ES 2.0 check tests,',
         '// and the enums GL accepts, by the argument the accepts stage tests.',
         include('gl_types.gen.h'), '', 'namespace Zorvel {', 'namespace Emu {', 'namespace ES2 {', '']
    h += list_tests(r.lists)
    h += ['}  // namespace ES2', '', 'namespace Accepted {', '']
    h += list_tests(r.accepted)
    h += ['}  // namespace Accepted', '}  // namespace Emu', '}  // namespace Zorvel', '']
    return '\n'.join(h)


# The emulation functions.

def c_string(text):
    return '"' + text.replace('\\', '\\\\').replace('"', '\\"') + '"'


def level_test(emulator):
    """The test of a case's guard, as every generated function and the
    explanation write it: the level consulted, then the emulator's presence."""
    return f'intercept >= {emulator.level} && ctx->{emulator.member}'


def guard(emulator, ops):
    """A case's guard: the level test, then the operations it calls."""
    return ' && '.join([level_test(emulator)] + [f'Emu::{emulator.table}.{op.name}' for op in ops])


def zero_of(f):
    return '' if f.returns_void else ' {}'


def reissue(route, case):
    f = case.reissue_as or route.function
    return f'{routing.reissue_function(case.emulator, f)}({route.function.arg_list()})'


def zero_output(route):
    if not route.zero:
        return []
    param, count = route.zero
    return [f'Emu::zeroValues({param}, {count});']


def taken_when(group):
    """The part of a taker's stop in the pre-call actions that tells whether
    it takes the call: where every case has a condition that calls no
    operation, the call it does not take goes on in the same pass, past the
    pre-call actions of the levels below, as if it had no case."""
    if not group.cases or not all(c.condition and not c.condition_ops for c in group.cases):
        return ''
    return ' && (' + ' || '.join(f'({c.condition})' for c in group.cases) + ')'


def stopping_takers(route, keep):
    """The take groups above the lowest pre-call action: each stops the
    pre-call actions of the levels below it where it takes the call."""
    pres = [c for c in route.pre if keep(c)]
    if not pres:
        return []
    lowest = min(c.emulator.level for c in pres)
    return [g for g in route.take if keep(g) and g.emulator.level > lowest]


# Set where a taker's stop ended the pre-call actions. A taker that has a
# stop can take the call only then: the stop tested what its cases test.
STOPPED = 'stopped'


def stop_guard(group):
    """What a taker's stop in the pre-call actions tests."""
    return guard(group.emulator, group.ops_used()) + taken_when(group)


def take_guard(route, group, keep):
    """What a taker tests before its cases: with a stop, that the stop ended
    the pre-call actions, then its guard."""
    stopped = f'{STOPPED} && ' if group in stopping_takers(route, keep) else ''
    return stopped + guard(group.emulator, group.ops_used())


def pre_stage(route, keep):
    pres = [c for c in route.pre if keep(c)]
    if not pres:
        return []
    stops = stopping_takers(route, keep)
    body = []
    for c in sorted(pres + stops, key=lambda c: -c.emulator.level):
        if isinstance(c, routing.TakeGroup):
            body += [f'    if ({stop_guard(c)}) {{  // {c.emulator.kind} takes the call',
                     f'      {STOPPED} = true;', '      break;', '    }']
            continue
        body += [f'    if ({guard(c.emulator, c.ops_used())}) {{', f'      Emu::Enter entered(ctx, {c.emulator.level});']
        body += [f'      {s.text};' for s in c.steps]
        body.append('    }')
    head = ['  // Pre-call actions, highest level first.']
    if stops:
        return head + [f'  bool {STOPPED} = false;', '  do {', '    const int intercept = Emu::consulted(ctx);'] + \
            body + ['  } while (false);']
    return head + ['  {', '    const int intercept = Emu::consulted(ctx);'] + body + ['  }']


def issued(step):
    """An issued step as a statement list ending in its expression."""
    if step.at_level is None:
        return [], step.text
    return [f'Emu::AtLevel raised(ctx, {step.at_level});'], step.text


def rewrite_body(route, c):
    f = route.function
    lines = []
    for i, s in enumerate(c.steps):
        last = i == len(c.steps) - 1
        before, expr = issued(s) if s.kind != 'op' else ([], s.text)
        if not last:
            lines += ([f'{{ {" ".join(before)} {expr}; }}'] if before else [f'{expr};'])
            continue
        lines += before
        yields = s.function is not None and not s.function.returns_void or (s.op is not None and s.op.ret != 'void')
        if f.returns_void or not yields:
            lines += [f'{expr};', f'return{zero_of(f)};']
        else:
            lines.append(f'return {expr};')
    return lines


def form_body(route, c):
    f = route.function
    zero = zero_of(f)
    calls = [s.text for s in c.steps]
    test = routing.PROFILE_TESTS.get(c.test, '')
    if c.form == 'enters':
        # The operation answers for the call, and gets the level to raise
        # before any GL call it makes.
        return [f'return {calls[0]};']
    if c.form == 'answers':
        if not f.returns_void and c.steps[-1].op.ret != 'void':
            return [f'{s};' for s in calls[:-1]] + [f'return {calls[-1]};']
        return [f'{s};' for s in calls] + [f'return{zero};']
    if c.form == 'reissues':
        lines = [f'{s};' for s in calls[:-1]]
        again = reissue(route, c)
        if f.returns_void:
            return lines + [f'if (!{calls[-1]}) {again};', 'return;']
        handled = 'answer' if any('answer' in a for s in c.steps for a in getattr(s, 'args', [])) else '{}'
        if handled == 'answer':
            lines.insert(0, f'{f.ret} answer{{}};')
        return lines + [f'if ({calls[-1]}) return {handled};', f'return {again};']
    if c.form == 'then-reissues':
        return [f'{s};' for s in calls] + [f'return {reissue(route, c)};']
    if c.form == 'reissues-unless':
        return [f'{s};' for s in calls] + [f'if (!({test})) return {reissue(route, c)};', f'return{zero};']
    if c.form == 'drops-if':
        return [f'if ({test}) return{zero};'] + [f'{s};' for s in calls] + [f'return {reissue(route, c)};']
    if c.form == 'rewrite':
        return rewrite_body(route, c)
    if c.form == 'drops':
        return zero_output(route) + [f'return{zero};']
    if c.form == 'block':
        how = 'dropWhole' if c.hook else 'dropWithWarning'
        return [f'Emu::{how}(ZORVEL_HERE, {c_string(c.text)});'] + zero_output(route) + [f'return{zero};']
    if c.form == 'filter':
        return ([f'{s};' for s in calls[:-1]] +
                [f'if ({calls[-1]}) {{', '  Emu::filtered();', f'  return{zero};', '}'])
    if c.form == 'custom':
        return [f'return Emu::Custom::{c.custom}(' + ', '.join(['ctx'] + [p.name for p in f.params]) + ');']
    raise ValueError(c.form)


def alternative(route, c):
    body = form_body(route, c)
    if c.form == 'block' and c.condition:
        return [f'if ({c.condition}) {{'] + [f'  {s}' for s in body] + ['}']
    if not c.condition:
        return body
    return [f'if ({c.condition}) {{'] + [f'  {s}' for s in body] + ['}']


def take_stage(route, keep):
    groups = [g for g in route.take if keep(g)]
    if not groups:
        return []
    lines = ['  // Takers, highest level first: at most one takes the call in a pass.',
             '  {', '    const int intercept = Emu::consulted(ctx);']
    for g in groups:
        lines.append(f'    if ({take_guard(route, g, keep)}) {{')
        # An entering case is its emulator's only one; its operation raises
        # the level itself, on the path that makes GL calls.
        if g.cases[0].form != 'enters':
            lines.append(f'      Emu::Enter entered(ctx, {g.emulator.level});')
        for c in g.cases:
            lines += [f'      {s}' for s in alternative(route, c)]
        lines.append('    }')
    return lines + ['  }']


def accepts_stage(route):
    """Arguments GL refuses change nothing: no emulator records or takes the
    call. The driver leaves its own error where it has the function; where it
    lacks it (the call is emulated), or where its answer would differ (while
    the emulator the rows name is present and takes part in the function,
    whose call it rewrites), the layer leaves the error. A call with a result
    the layer refuses answers zero of its type (a map, no pointer)."""
    if not route.accepts:
        return []
    f = route.function
    refused = ' : '.join(f'!({test}) ? GLenum({error})' for test, error in route.accepts) + ' : GLenum(GL_NO_ERROR)'
    by = route.refusal_owner()
    own = f' || ctx->{by.member}' if by else ''
    leave = ('return Emu::leaveError(ctx, refused);' if f.returns_void else
             f'{{\n      Emu::leaveError(ctx, refused);\n      return{zero_of(f)};\n    }}')
    return ['  // Arguments GL refuses: nothing is recorded or taken; the driver\'s error, or the layer\'s.',
            f'  if (const GLenum refused = {refused}) {{',
            f'    if (!ctx->dispatcher.driver.slots[Slot::{f.name}]{own}) {leave}',
            f'    return Emu::nextLayer<Slot::{f.name}>(ctx, Logging::enableDriver)({f.arg_list()});',
            '  }']


def check_stage(route):
    if not route.check:
        return []
    f = route.function
    param, name = route.check
    return (['  // The ES 2.0 check applies at every level.',
             f'  if (ctx->isES2() && !Emu::ES2::{name}({param})) {{',
             f'    Emu::refuseForES2(ctx, ZORVEL_HERE, "{f.name}", {param});'] +
            [f'    {s}' for s in zero_output(route)] + [f'    return{zero_of(f)};', '  }'])


def passon_stage(route):
    f = route.function
    lines = []
    for condition, step in route.passon:
        lines.append(f'  if ({condition}) return {step.text};')
    return lines + [f'  return Emu::nextLayer<Slot::{f.name}>(ctx, Logging::enableDriver)({f.arg_list()});']


# The output parameters of the getters that take a name and answer values.
ANSWER_OUTPUTS = ('params', 'data', 'pointer')
# The forms of a case whose emulator operation may write the answer itself
# (a rewrite issues other calls, which have their own emulation functions).
ANSWERING_FORMS = ('answers', 'enters', 'reissues', 'then-reissues', 'reissues-unless', 'filter', 'custom')


def answer_output(route, keep):
    """The output parameter of a getter that an emulator may answer, or None.
    Called with a null one, the layer writes nothing and the call ends: an
    emulator would write through it, and the driver would too."""
    f = route.function
    if not f.name.startswith('glGet') or not f.returns_void or not f.params:
        return None
    last = f.params[-1]
    if last.name not in ANSWER_OUTPUTS or '*' not in last.type or 'const' in last.type:
        return None
    answering = any(c.form in ANSWERING_FORMS for g in route.take if keep(g) for c in g.cases)
    return last.name if answering else None


def null_output_stage(route, keep):
    out = answer_output(route, keep)
    if not out:
        return []
    return ['  // Nowhere to write the answer to: nothing is written, nothing issued.',
            f'  if (!{out}) return;']


def present_bits(route, keep):
    """The presence bits of the emulators that have a case in the function,
    highest level first, as one C++ expression; None when none has."""
    kinds = {c.emulator.kind: c.emulator.level for c in route.pre + route.take if keep(c)}
    if not kinds:
        return None
    bits = ' | '.join(f'Emu::present{k}' for k in sorted(kinds, key=lambda k: -kinds[k]))
    return f'({bits})' if len(kinds) > 1 else bits


def pass_over_bits(route, keep):
    """For a function that, with its emulators absent, only hands its call on
    (no check, no other call passed on): the bits of those emulators ('0' for
    none). None for a function that does more."""
    if route.check or route.passon:
        return None
    if route.forward or not (pre_stage(route, keep) + take_stage(route, keep)):
        return '0'
    return present_bits(route, keep) or '0'


def road_taker(route):
    """The take group of a function whose emulation, while that group's
    emulator is present, only enters the emulator's operation: no pre-call
    action, one case that enters unconditionally, no ES 2.0 check, no other
    pass-on and no output to test. Such a function has one road: the
    emulator's own file writes its emulation function, with the operation
    inline (road_functions in emit_emulators), and the layer's part leaves
    its slot to it. None for every other function."""
    if route.forward or route.check or route.passon or route.accepts or any(production(c) for c in route.pre):
        return None
    groups = [g for g in route.take if production(g)]
    if len(groups) != 1 or len(groups[0].cases) != 1:
        return None
    case = groups[0].cases[0]
    if case.form != 'enters' or case.condition or answer_output(route, production):
        return None
    return groups[0]


def road_emulators(r):
    """The emulators whose own files write the emulation functions of some
    slots (road_taker), in the roster's order."""
    kinds = {road_taker(x).emulator.kind for x in r.routes if road_taker(x)}
    return [e for e in r.emulators if e.kind in kinds]


def function_code(route, keep):
    f = route.function
    if route.forward:
        return ([f'static {f.ret} emu_{f.name}({f.param_list()}) {{',
                 '  // No emulator takes part: the call goes on at once.',
                 '  ZorvelContext* ctx = Thread::ContextOfThread();'] + passon_stage(route) + ['}', ''])
    stages = pre_stage(route, keep) + take_stage(route, keep)
    if stages:
        stages = null_output_stage(route, keep) + accepts_stage(route) + stages
    head = [f'static {f.ret} emu_{f.name}({f.param_list()}) {{', '  ZorvelContext* ctx = Thread::ContextOfThread();']
    if not stages:
        return head + check_stage(route) + passon_stage(route) + ['}', '']
    # The stages live in a function of their own, entered only when one of
    # their emulators is present: without them the emulation function is
    # one test, the check and the pass-on, and keeps nothing for later.
    bits = present_bits(route, keep)
    args = ', '.join(['ctx'] + [p.name for p in f.params])
    params = ', '.join(['ZorvelContext* ctx'] + [declaration(p.type, p.name) for p in f.params])
    return ([f'[[gnu::noinline]] static {f.ret} withEmulators_{f.name}({params}) {{'] + stages + check_stage(route) +
            passon_stage(route) + ['}', ''] + head +
            [f'  if (ctx->emulatorsPresent & {bits}) return withEmulators_{f.name}({args});'] +
            check_stage(route) + passon_stage(route) + ['}', ''])


def functions_source(part, index, keep):
    suffix = 'Part' if keep is production else 'EveryCasePart'
    c = ['#include "emu/accepted.h"', '#include "emu/engine.h"', '#include "info/context_info.h"', '#include "log/logging.h"', include(LISTS_H), '',
         '// The emulation functions are reached only through the emulation table,',
         '// on the thread whose current context owns it.', '',
         'namespace Zorvel {', '']
    if keep is every_case:
        c[-1:-1] = ['// Every case of the routing rows, also those of emulators not built yet.', '']
    # A function with one road is written by its emulator's own file, which
    # also stores it (the test copy keeps every function here).
    own = [r for r in part if keep is every_case or not road_taker(r)]
    for route in own:
        c += function_code(route, keep)
    c.append(f'void InitDispatchTableEmu{suffix}{index}(DispatchTableGL& table) {{')
    # The layer's set-up fills a table before it joins its chain; the test
    # copy may refill a table of a chain, which is then told of each slot.
    store = 'store' if keep is production else 'set'
    c += [f'  table.{store}<Slot::{r.function.name}>(&emu_{r.function.name});' for r in own]
    c += ['}', '']
    if keep is production:
        c += pass_over_source(own, index)
    c += ['}  // namespace Zorvel', '']
    return '\n'.join(c)


def pass_over_source(part, index):
    """The functions of the part that a quiet walk may pass over, each with
    the bits of the emulators whose presence makes it do more."""
    c = [f'void PassOverEmuPart{index}(PassOver* list) {{']
    for r in part:
        bits = pass_over_bits(r, production)
        if bits is None:
            continue
        name = r.function.name
        c.append(f'  list[Slot::{name}] = {{reinterpret_cast<GenericProc>(&emu_{name}), {bits}}};')
    return c + ['}', '']


def table_source(parts, name, suffix, roads=()):
    """The table's set-up. The production table's lives with the context's
    set-up, above every emulator: besides the layer's parts it stores the
    functions the emulators' own files write (road_taker), by a plain call at
    the time a chain is made, so no set-up order between the libraries is
    needed."""
    production_table = suffix == 'Part'
    c = ['#include "core/dispatcher.h"']
    if roads:
        c += [include('emulator_create.gen.h')]
    c += ['', 'namespace Zorvel {', '']
    c += [f'void InitDispatchTableEmu{suffix}{i}(DispatchTableGL& table);' for i in range(parts)]
    if production_table:
        c += [f'void PassOverEmuPart{i}(PassOver* list);' for i in range(parts)]
        c += [''] + pass_over_list('PassOverEmuPart', parts, [f'Emu::passOver{e.kind}Roads' for e in roads])
    c += ['',
          '// Stores every emulation function in its own slot, in slot order; the',
          '// other slots stay empty, so those calls pass over the layer.',
          f'void {name}(DispatchTableGL& table) {{']
    c += [f'  InitDispatchTableEmu{suffix}{i}(table);' for i in range(parts)]
    c += [f'  Emu::store{e.kind}Roads(table);' for e in roads]
    if production_table:
        c += pass_over_store()
    c += ['}', '', '}  // namespace Zorvel', '']
    return '\n'.join(c)
