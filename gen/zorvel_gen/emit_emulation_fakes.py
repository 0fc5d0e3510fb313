"""Test support for the emulation layer: recorders for every emulator operation
and for every GL slot, and one sample call of each routed function."""
from . import routing
from .emit_emulation import op_params
from .writer import write, path, include, chunks, zero_of

FLOATING = {'GLfloat', 'GLdouble', 'GLclampf', 'GLclampd'}
INTEGRAL = {'GLenum', 'GLint', 'GLuint', 'GLsizei', 'GLbyte', 'GLubyte', 'GLshort', 'GLushort',
            'GLboolean', 'GLbitfield', 'GLsizeiptr', 'GLintptr', 'GLfixed', 'GLint64', 'GLuint64',
            'GLchar', 'GLhalfNV', 'GLhandleARB'}


def outputs(parts):
    return ([('fake_emulator_tables.gen.cpp', 'test', 'test')] +
            [(f'fake_layer_{i}.gen.cpp', 'test', 'test') for i in range(parts)])


def emit(model, out_dir, parts):
    r = routing.load(model, model.data_dir)
    write(path(out_dir, f'fake_emulator_tables.gen.cpp'), tables_source(r, parts))
    for i, part in enumerate(chunks(model.functions, parts)):
        write(path(out_dir, f'fake_layer_{i}.gen.cpp'), layer_source(part, i))


def recorder_name(emulator, op):
    return f'{emulator.kind}_{op.name}'


def writable_pointee(ctype):
    """The element type a recorder may write through, or None."""
    ctype = ctype.strip()
    if not ctype.endswith('*') or ctype.startswith('const') or ctype.count('*') != 1:
        return None
    pointee = ctype[:-1].strip()
    return None if pointee == 'void' else pointee


def operation_recorder(emulator, op):
    names = [n for _, n in op.params]
    lines = [f'{op.ret} {recorder_name(emulator, op)}({op_params(op)}) {{',
             f'  const FakeReply& reply = recordOperation({"ctx.context()" if op.unentered else "ctx"}, '
             f'"{emulator.kind}.{op.name}", '
             f'argumentList({", ".join(names)}));']
    for ctype, name in op.params:
        if ctype.strip().endswith('&'):
            lines.append(f'  if (reply.writes) {name} = static_cast<{ctype.strip()[:-1].strip()}>(reply.output);')
        elif writable_pointee(ctype):
            lines.append(f'  if (reply.writes && {name}) {name}[0] = static_cast<{writable_pointee(ctype)}>(reply.output);')
    if op.ret == 'bool':
        lines.append('  return reply.result != 0;')
    elif op.ret.strip().endswith('*'):
        # A mapped address: the reply's number, as wide as a pointer here.
        lines.append(f'  return reinterpret_cast<{op.ret}>(reply.result);')
    elif op.ret != 'void':
        lines.append(f'  return static_cast<{op.ret}>(reply.result);')
    else:
        lines.append('  (void)reply;')
    return lines + ['}', '']


def sample_argument(ctype, index):
    ctype = ctype.strip()
    if '*' in ctype:
        return f'reinterpret_cast<{ctype}>(sampleMemory + {16 * (index + 1)})'
    if ctype in FLOATING:
        return f'static_cast<{ctype}>({index}.5)'
    if ctype in INTEGRAL:
        return f'static_cast<{ctype}>({10 + index})'
    return f'{ctype}{{}}'


def sample_call(route):
    f = route.function
    args = ''.join(f', {sample_argument(p.type, i)}' for i, p in enumerate(f.params))
    return (f'    {{Slot::{f.name}, [](DispatchTableGL& from) {{ '
            f'return issue<Slot::{f.name}>(from, "{f.name}"{args}); }}}},')


def tables_source(r, parts):
    c = ['#include "FakeEmulators.h"', '#include "emu/engine.h"', include('emu_operations.gen.h'),
         include('emulator_classes.gen.h'), '',
         '#include <map>', '',
         'namespace Zorvel {', 'namespace TestSupport {', '', 'namespace {', '']
    for e in r.emulators:
        for op in e.ops.values():
            c += operation_recorder(e, op)
    c += ['// Pointers the sample calls pass; nothing reads through them.',
          'alignas(16) unsigned char sampleMemory[4096];', '',
          'template <unsigned S, class... A>',
          'std::string issue(DispatchTableGL& from, const char* name, A... args) {',
          '  from.call<S>()(args...);',
          '  return callText(name, args...);',
          '}', '', '}  // namespace', '',
          'struct SavedOperations {']
    c += [f'  Emu::{e.kind}Ops {e.table};' for e in r.emulators]
    c += ['};', '',
          'RecordingEmulators::RecordingEmulators()',
          '    : saved_(new SavedOperations{' + ', '.join(f'Emu::{e.table}' for e in r.emulators) + '}) {']
    for e in r.emulators:
        c += [f'  Emu::{e.table}.{op.name} = &{recorder_name(e, op)};' for op in e.ops.values()]
    c += ['}', '', 'RecordingEmulators::~RecordingEmulators() {']
    c += [f'  Emu::{e.table} = saved_->{e.table};' for e in r.emulators]
    c += ['  delete saved_;', '}', '']
    c += [f'void fillRecordingLayerPart{i}(DispatchTableGL& table);' for i in range(parts)]
    c += ['', 'void fillRecordingLayer(DispatchTableGL& table) {']
    c += [f'  fillRecordingLayerPart{i}(table);' for i in range(parts)]
    c += ['}', '', 'const std::vector<SampleCall>& sampleCalls() {',
          '  static const std::vector<SampleCall> calls = {']
    c += [sample_call(route) for route in r.routes]
    c += ['  };', '  return calls;', '}', '']
    c += ['bool makePresent(ZorvelContext& ctx, const std::string& kind) {']
    c += [f'  if (kind == "{e.kind}") return ctx.{e.member} = new Emu::{e.kind}, true;' for e in r.emulators]
    c += ['  return false;', '}', '', 'bool makeAbsent(ZorvelContext& ctx, const std::string& kind) {']
    c += [f'  if (kind == "{e.kind}") return ctx.{e.member} = nullptr, true;' for e in r.emulators]
    c += ['  return false;', '}', '',
          'const std::vector<std::string>& allKinds() {',
          '  static const std::vector<std::string> kinds = {' + ', '.join(f'"{e.kind}"' for e in r.emulators) + '};',
          '  return kinds;', '}', '']
    c += ['const std::vector<OperationEntry>& operationsOf(const std::string& kind) {',
          '  static const std::map<std::string, std::vector<OperationEntry>> kinds = {']
    for e in r.emulators:
        entries = ', '.join(f'{{"{op.name}", {"true" if op.provided else "false"}}}' for op in e.ops.values())
        c.append(f'      {{"{e.kind}", {{{entries}}}}},')
    c += ['  };', '  static const std::vector<OperationEntry> none;', '  auto it = kinds.find(kind);',
          '  return it == kinds.end() ? none : it->second;', '}', '']
    c += ['}  // namespace TestSupport', '}  // namespace Zorvel', '']
    return '\n'.join(c)


def layer_source(part, index):
    c = ['#include "FakeEmulators.h"', '', 'namespace Zorvel {', 'namespace TestSupport {', '',
         'namespace {']
    for f in part:
        c.append(f'{f.ret} record_{f.name}({f.param_list()}) {{ '
                 f'recordCall(callText("{f.name}"{"".join(", " + p.name for p in f.params)}).c_str()); '
                 f'return{zero_of(f.ret)}; }}')
    c += ['}  // namespace', '', f'void fillRecordingLayerPart{index}(DispatchTableGL& table) {{']
    c += [f'  table.set<Slot::{f.name}>(&record_{f.name});' for f in part]
    c += ['}', '', '}  // namespace TestSupport', '}  // namespace Zorvel', '']
    return '\n'.join(c)
