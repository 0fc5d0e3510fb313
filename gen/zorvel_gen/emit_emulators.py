"""The emulator roster (gen/data/emu_emulators.txt) as code: the context's
emulator members and the stand-ins of the emulators not built yet, the
configuration settings of every roster row, the kinds table a context
creates its emulators from, and, for each built emulator, the code that fills
its operation table from the targets of its routing rows and creates and
destroys it."""
from . import routing
from .emit_emulation import OPERATIONS_H, c_string, level_test, op_params, road_emulators, road_taker
from .writer import write, path, include

MEMBERS_H = 'emulator_members.gen.h'
SETTINGS_H = 'emulator_settings.gen.h'
RULES_H = 'emulator_rules.gen.h'
CREATE_H = 'emulator_create.gen.h'
CLASSES_H = 'emulator_classes.gen.h'


def filled(e):
    """Whether the generator writes the emulator's fill, creation and clean-up:
    it is built and a context may create it."""
    return e.built and e.creation == 'rule'


def fill_name(e):
    return f'emulator_{e.kind.lower()}.gen.cpp'


def outputs(parts):
    # The roster is read without gl.xml: which emulators are built decides
    # which fill files exist, and the build asks before any generation.
    roster = routing.load_roster(routing.default_data_dir())
    return ([(MEMBERS_H, 'headers', 'core'), (SETTINGS_H, 'headers', 'log'), (RULES_H, 'headers', 'init'),
             (CREATE_H, 'headers', 'emu'), (CLASSES_H, 'headers', 'init'),
             ('emulator_settings.gen.cpp', 'sources', 'log'), ('emulator_kinds.gen.cpp', 'sources', 'init')] +
            [(fill_name(e), 'sources', e.folder) for e in roster if e.emulates and filled(e)])


def emit(model, out_dir, parts):
    r = routing.load(model, model.data_dir)
    write(path(out_dir, MEMBERS_H), members_header(r))
    write(path(out_dir, SETTINGS_H), settings_header(r))
    write(path(out_dir, 'emulator_settings.gen.cpp'), settings_source(r))
    write(path(out_dir, RULES_H), rules_header(r))
    write(path(out_dir, CREATE_H), create_header(r))
    write(path(out_dir, CLASSES_H), classes_header(r))
    write(path(out_dir, 'emulator_kinds.gen.cpp'), kinds_source(r))
    for e in r.emulators:
        if filled(e):
            write(path(out_dir, fill_name(e)), fill_source(e, r.routes))


# The context's members and the stand-ins.

def members_header(r):
    h = ['#pragma once',
         '// The emulators of the roster: their classes, declared here, and the',
         '// context\'s owning member of each, highest level first.',
         '#include <cstdint>', '',
         'namespace Zorvel {', 'namespace Emu {']
    h += [f'class {e.kind};  // level {e.level}: {e.doc}' for e in r.emulators]
    h += ['', '// The bit of each emulator in the context\'s mask of present emulators.']
    h += [f'constexpr std::uint32_t present{e.kind} = 1u << {e.level};' for e in r.emulators]
    h += ['}  // namespace Emu', '', f'constexpr int emulatorKindCount = {len(r.emulators)};', '',
          '}  // namespace Zorvel', '',
          '// Inside ZorvelContext: one owning pointer per emulator, null while the',
          '// context has not created it, each keeping its bit of emulatorsPresent.',
          '// They have no initialisers here: an initialiser in the class makes every',
          '// file that includes the context compile their destructors, which delete',
          '// classes known there only by name. The context\'s constructor initialises',
          '// them (ZORVEL_EMULATOR_INITIALISERS), where every class is complete.',
          '#define ZORVEL_EMULATOR_MEMBERS \\']
    members = [f'  flagged_ptr<Emu::{e.kind}> {e.member};' for e in r.emulators]
    h += [m + ' \\' for m in members[:-1]] + [members[-1], '']
    return '\n'.join(h)


def initialisers(r):
    """The context constructor's initialisers of the emulator members: each
    takes the context's mask, its bit and the context to tell of a change."""
    items = [f'{e.member}(emulatorsPresent, Emu::present{e.kind}, &ZorvelContext::emulatorsChanged, this)'
             for e in r.emulators]
    return (['// The context constructor\'s initialisers of the members of',
             '// ZORVEL_EMULATOR_MEMBERS, in their order.',
             '#define ZORVEL_EMULATOR_INITIALISERS \\'] +
            [f'  {i}, \\' for i in items[:-1]] + [f'  {items[-1]}'])


def classes_header(r):
    h = ['#pragma once', '// Every emulator class: the built ones from their folders, empty stand-ins',
         '// for those not built yet; a context never creates a stand-in. And the',
         '// initialisers of the context\'s emulator members, which need them complete.']
    h += [f'#include "{e.header}"' for e in r.emulators if e.built]
    h += ['', 'namespace Zorvel {', 'namespace Emu {']
    h += [f'class {e.kind} {{}};' for e in r.emulators if not e.built]
    h += ['}  // namespace Emu', '}  // namespace Zorvel', '']
    h += initialisers(r) + ['']
    return '\n'.join(h)


# The configuration settings.

def settings_header(r):
    h = ['#pragma once',
         '// Per roster row: may the emulator be created (enableEmu...), and is it',
         '// created even when not needed (forceEmu...); the table that reads,',
         '// reports and writes them in the configuration\'s orders.',
         '#include "log/settings.h"', '',
         'namespace Zorvel {', 'namespace Config {', '']
    for e in r.roster:
        note = '' if e.read else ' (not read: reported only)'
        h.append(f'extern Flag enableEmu{e.name}, forceEmu{e.name};  // {e.doc}{note}')
    h += ['',
          'struct EmulatorSettings {',
          '  const char* enableVariable;  // ZORVEL_EMU_<NAME>',
          '  const char* forceVariable;   // ZORVEL_FORCE_EMU_<NAME>',
          '  const char* enablePath;      // its key paths in the configuration document',
          '  const char* forcePath;',
          '  Flag& enable;',
          '  Flag& force;',
          '  bool read;  // false: the environment is not read for it',
          '};', '',
          f'constexpr unsigned emulatorSettingsCount = {len(r.roster)};',
          '// In the order the environment is read and the document is written.',
          'extern const EmulatorSettings emulatorSettings[emulatorSettingsCount];',
          '// The same rows in the order of the start-up report.',
          'extern const unsigned char emulatorReportOrder[emulatorSettingsCount];', '',
          '}  // namespace Config', '}  // namespace Zorvel', '']
    return '\n'.join(h)


def enable_path(e):
    """The configuration key that switches the emulator on or off."""
    return f'config.dispatch.emulation.enable.{e.key}'


def settings_source(r):
    c = [include(SETTINGS_H), '', 'namespace Zorvel {', 'namespace Config {', '']
    for e in r.roster:
        c.append(f'Flag enableEmu{e.name} = {"true" if e.default else "false"}, forceEmu{e.name} = false;')
    c += ['', 'const EmulatorSettings emulatorSettings[emulatorSettingsCount] = {']
    for e in r.roster:
        c.append(f'    {{"{e.variable}", "{e.force_variable}", "{enable_path(e)}", '
                 f'"config.dispatch.emulation.force.{e.key}", enableEmu{e.name}, forceEmu{e.name}, '
                 f'{"true" if e.read else "false"}}},')
    c += ['};', '']
    order = [i for i, _ in sorted(enumerate(r.roster), key=lambda p: p[1].report)]
    c += ['const unsigned char emulatorReportOrder[emulatorSettingsCount] = {' +
          ', '.join(str(i) for i in order) + '};', '',
          '}  // namespace Config', '}  // namespace Zorvel', '']
    return '\n'.join(c)


# The selection rules and the kinds table.

def rules_header(r):
    h = ['#pragma once',
         '// The selection rule of each emulator of the roster (hand-written with',
         '// the emulator selection): whether the driver needs it and whether it can',
         '// work, and what its creation makes available to the later rules.', '',
         'namespace Zorvel {', 'class ZorvelContext;', 'struct EmuInfo;', '', 'namespace Emu {',
         'struct LayerInfo;', '']
    for e in r.emulators:
        h.append(f'void Get{e.name}LayerInfo(ZorvelContext& ctx, LayerInfo& info);')
        h.append(f'void Set{e.name}EmuInfo(bool active, EmuInfo* emuInfo, LayerInfo& info);')
    h += ['', '}  // namespace Emu', '}  // namespace Zorvel', '']
    return '\n'.join(h)


def create_header(r):
    h = ['#pragma once',
         '// Creation and clean-up of the built emulators, and the filling of their',
         '// operation tables (done once, before the first context is created).', '',
         'namespace Zorvel {', 'class ZorvelContext;', 'struct DispatchTableGL;', 'struct PassOver;', '',
         'namespace Emu {', '']
    for e in r.emulators:
        if not filled(e):
            continue
        h += [f'// Creates the context\'s {e.kind} and runs its Init at level {e.level - 1}; destroy runs',
              '// its Cleanup at the same level and deletes it.',
              f'void create{e.kind}(ZorvelContext& ctx);',
              f'void destroy{e.kind}(ZorvelContext& ctx);',
              f'// Fills Emu::{e.table} from the targets of the routing rows.',
              f'void install{e.kind}Operations();', '']
        if e in road_emulators(r):
            h += [f'// Store the emulation functions {e.kind}\'s own file writes (the calls that',
                  '// only enter one of its operations) in the emulation table, and list them',
                  '// for the quiet walk, which passes over them while it is absent.',
                  f'void store{e.kind}Roads(DispatchTableGL& table);',
                  f'void passOver{e.kind}Roads(PassOver* list);', '']
    h += ['}  // namespace Emu', '}  // namespace Zorvel', '']
    return '\n'.join(h)


def kinds_source(r):
    c = ['#include "init/emulators.h"', '', '#include "core/context.h"', '#include "log/config.h"',
         include(CLASSES_H), include(CREATE_H), include(RULES_H), '',
         'namespace Zorvel {', '',
         '// In the order of creation, rising level.',
         f'const EmulatorKind emulatorKinds[{len(r.emulators)}] = {{']
    for e in sorted(r.emulators, key=lambda e: e.level):
        created = e.creation == 'rule'
        flags = (f'&Config::enableEmu{e.name}, &Config::forceEmu{e.name}' if created else 'nullptr, nullptr')
        make = f'&Emu::create{e.kind}, &Emu::destroy{e.kind}' if filled(e) else 'nullptr, nullptr'
        c += [f'    {{"{e.variable}", {e.level}, &Emu::Get{e.name}LayerInfo, &Emu::Set{e.name}EmuInfo, {flags},',
              f'     {make},',
              f'     [](const ZorvelContext& ctx) {{ return static_cast<const Emu::{e.kind}*>(ctx.{e.member}) != nullptr; }},',
              f'     {c_string(e.off) if e.off else "nullptr"}, {c_string(e.stopped) if e.stopped else "nullptr"},',
              f'     "{enable_path(e)}"}},']
    c += ['};', '', '}  // namespace Zorvel', '']
    return '\n'.join(c)


# The operation tables of the built emulators.

def target_call(e, op):
    """The C++ call an entry makes: a member of the emulator or of one of its
    data members, or a hand-written adapter that receives the emulator first.
    An operation entered unraised reaches its emulator through the token."""
    target = op.target
    emulator = f'ctx.emulator(&ZorvelContext::{e.member})' if op.unentered else f'*ctx->{e.member}'
    if target.startswith('Adapt::'):
        head, _, rest = target.partition('(')
        inner = rest[:-1].strip()
        return f'{head}({emulator}' + (f', {inner})' if inner else ')')
    return f'{emulator}.{target}' if op.unentered else f'ctx->{e.member}->{target}'


def operation_code(e, op):
    ret = '' if op.ret == 'void' else 'return '
    return [f'static {op.ret} op_{op.name}({op_params(op)}) {{ {ret}{target_call(e, op)}; }}']


def road_call(e, route):
    """The operation call of a function with one road: the entry of the
    operation table above, which the compiler puts inline."""
    return road_taker(route).cases[0].steps[0].text.replace(f'Emu::{e.table}.', 'op_')


def road_code(e, route):
    """The emulation function of a function with one road (road_taker): the
    one function the walks store in its slot, on every road. At the level of
    the emulator it enters the operation, which raises the level before any
    GL call it makes (an Unentered token gives it the context only as
    constant); otherwise it hands the call on."""
    f = route.function
    return [f'static {f.ret} emu_{f.name}({f.param_list()}) {{',
            '  ZorvelContext* ctx = Thread::ContextOfThread();',
            '  const int intercept = consulted(ctx);',
            f'  if ({level_test(e)}) return {road_call(e, route)};',
            f'  return nextLayer<Slot::{f.name}>(ctx, Logging::enableDriver)({f.arg_list()});', '}', '']


def road_routes(e, routes):
    return [r for r in routes if (g := road_taker(r)) and g.emulator is e]


def road_setup(e, roads):
    """The set-ups the emulation table's calls: the functions above stored in
    their slots, and listed for the quiet walk, which passes over each while
    the emulator is absent."""
    c = ['', f'void store{e.kind}Roads(DispatchTableGL& table) {{']
    c += [f'  table.store<Slot::{r.function.name}>(&emu_{r.function.name});' for r in roads]
    c += ['}', '', f'void passOver{e.kind}Roads(PassOver* list) {{']
    c += [f'  list[Slot::{r.function.name}] = {{reinterpret_cast<GenericProc>(&emu_{r.function.name}), present{e.kind}}};'
          for r in roads]
    return c + ['}']


def routing_header(e):
    """The hand-written header beside the emulator's own that holds what only
    its operations call (its Adapt:: adapters), for an emulator that has
    them; None otherwise."""
    if not any(op.target.startswith('Adapt::') for op in e.ops.values()):
        return None
    return e.header.rsplit('/', 1)[0] + '/routing.h'


def code_checks(e):
    """The named codes the emulator's rows give for constants of its own
    (emu_sets.txt: `code name = number (constant)`): the rows pass the
    number, so a number changed on one side only must stop the build."""
    if not e.codes:
        return []
    c = ['// The codes of emu_sets.txt that its rows give for the emulator\'s own',
         '// constants: each number as the constant has it.']
    c += [f'static_assert({code.constant} == {code.number}, "emu_sets.txt: code {name} = {code.number} '
          f'is not {code.constant}");' for name, code in e.codes.items()]
    return c + ['']


def fill_source(e, routes):
    roads = road_routes(e, routes)
    headers = ['#include "core/context.h"', '#include "core/thread.h"', '#include "emu/engine.h"',
               f'#include "{e.header}"']
    if roads:
        headers.append('#include "log/logging.h"')
    if routing_header(e):
        headers.append(f'#include "{routing_header(e)}"')
    c = headers + [include(CREATE_H), include(OPERATIONS_H), '', 'namespace Zorvel {', 'namespace Emu {', '']
    c += code_checks(e)
    for op in e.ops.values():
        if op.provided:
            c += operation_code(e, op)
    if roads:
        c += ['', '// The emulation functions of the calls that only enter one of the',
              '// operations: each the one function its slot holds on every road.']
        for r in roads:
            c += road_code(e, r)
    c += ['', f'void install{e.kind}Operations() {{', f'  {e.kind}Ops& ops = {e.table};']
    for op in e.ops.values():
        if not op.provided:
            c.append(f'  // {op.name}: not provided yet; its cases stay data.')
            continue
        c.append(f'  ops.{op.name} = &op_{op.name};')
    c += ['}']
    if roads:
        c += road_setup(e, roads)
    c += ['',
          '// Filled before any context exists, and never written again.',
          f'[[maybe_unused]] static const bool {e.table}Filled = (install{e.kind}Operations(), true);', '',
          f'void create{e.kind}(ZorvelContext& ctx) {{',
          f'  ctx.{e.member} = new {e.kind};',
          f'  Enter entered(&ctx, level{e.kind});',
          f'  ctx.{e.member}->Init(ctx);',
          '}', '',
          f'void destroy{e.kind}(ZorvelContext& ctx) {{',
          f'  if (!ctx.{e.member}) return;',
          '  {',
          f'    Enter entered(&ctx, level{e.kind});',
          f'    ctx.{e.member}->Cleanup(ctx);',
          '  }',
          f'  ctx.{e.member} = nullptr;',
          '}', '', '}  // namespace Emu', '}  // namespace Zorvel', '']
    return '\n'.join(c)
