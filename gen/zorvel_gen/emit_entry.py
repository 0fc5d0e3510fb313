"""The exported entry points `zgl...`: one per GL function, each writing its
application-call line when application logging is on, finding the current
context and calling the function its chain's walk from the front reaches. Also the sorted
procedure look-up table of all entry points."""
import os
import re

from . import emit_inside_pair
from . import table as rendering_table
from .errors import DataError
from .registry import join_decl
from .render import load_rows, names_used, render
from .writer import write, path, include, chunks

EXPORT = 'extern "C" __attribute__((visibility("default")))'
VARIANTS = {'open', 'close', 'capability', 'getstring', 'stringi', 'logcallback', 'numextensions', 'finish', 'own',
            'event', 'push', 'pop', 'frameterminator', 'calls'}


def shown_params(f, table):
    """The parameters an application-call line shows, with their renderings."""
    shown = []
    for p in f.params:
        rendering = table.app(f, p).rendering
        if rendering != 'omit':
            shown.append((p, rendering))
    return shown


def app_args(f, table):
    """The print arguments of f's argument text, or None for "()"."""
    shown = [render(p, r) for p, r in shown_params(f, table)]
    if not shown:
        return None
    parts = ['"("']
    for i, s in enumerate(shown):
        if i:
            parts.append('", "')
        parts.append(s)
    parts.append('")"')
    return ', '.join(parts)


MARKER_TEXT = 'markerText'   # the local of the marker variants


def entry_body(f, variant, taken_inside_pair):
    """The statements of an entry point after the context and the line. A
    command GL takes inside a pair reaches the same function by the walks
    inside a pair as outside one, so it takes the context's own, which the
    entry point has at hand; any other takes the walks of the thread."""
    walks = 'ctx->dispatcher.' if taken_inside_pair else 'Thread::WalksOfThread()->'
    call = f'{walks}entered<Slot::{f.name}>(Logging::enableDriver)({f.arg_list()})'
    ret = '' if f.returns_void else 'return '
    kind, _, arg = variant.partition(' ')
    lines = []
    if kind == 'open':
        lines.append(f'  ++ctx->{arg};')
    elif kind == 'capability':
        if f.returns_void:
            lines.append(f'  if (Entry::{f.name}(*ctx, {f.arg_list()})) return;')
        else:
            lines.append(f'  {f.ret} answer;')
            lines.append(f'  if (Entry::{f.name}(*ctx, {f.arg_list()}, answer)) return answer;')
    # The layer answers these itself outside a glBegin/glEnd pair only
    # (advertisedString tests it for the strings): inside one the walks
    # refuse the query, as GL does. The pair is tested after the name, so
    # that a query of another name costs what it did.
    elif kind == 'getstring':
        lines.append('  if (const GLubyte* answer = Entry::advertisedString(*ctx, name)) return answer;')
    elif kind == 'stringi':
        lines.append('  if (name == GL_EXTENSIONS && !ctx->beginEndOpen) return Entry::extensionAt(*ctx, index);')
    elif kind == 'logcallback':
        lines.append('  if (Entry::storeLogCallback(*ctx, callback)) return;')
    elif kind == 'numextensions':
        lines.append('  if (pname == GL_NUM_EXTENSIONS && !ctx->beginEndOpen) {')
        lines.append('    ctx->numExtensions(data);')
        lines.append('    return;')
        lines.append('  }')
    elif kind == 'event':
        lines.append(f'  if (ctx->marker && {MARKER_TEXT}) ctx->marker->InsertEventMarker(*ctx, *{MARKER_TEXT});')
    elif kind == 'frameterminator':
        lines.append(f'  if (!Entry::{f.name}(*ctx)) return;')
    elif kind == 'calls':
        # The call goes to another entry point, which logs and dispatches it.
        return [f'  {ret}{arg};']
    if kind == 'finish':
        lines.append(f'  {call};')
        lines.append(f'  Entry::{f.name}Hook(*ctx);')
    elif kind == 'push':
        lines.append(f'  {call};')
        lines.append(f'  if (ctx->marker && {MARKER_TEXT}) ctx->marker->PushGroupMarker(*ctx, *{MARKER_TEXT});')
    else:
        lines.append(f'  {ret}{call};')
    return lines


def before_line(f, variant):
    """The statements of an entry point between the context and the line."""
    kind, _, arg = variant.partition(' ')
    if kind == 'close':
        return [f'  if (ctx) --ctx->{arg};']
    if kind == 'pop':
        return ['  if (ctx && ctx->marker) ctx->marker->PopGroupMarker(*ctx);']
    if kind in ('event', 'push'):
        words = arg.split(maxsplit=3)
        if len(words) < 3 or words[0] not in ('EXT', 'KHR'):
            raise DataError(f'entry_variants.tsv: {f.name}: "{kind} EXT|KHR LENGTH TEXT [TAKEN]", not {variant!r}')
        style, length, text = words[:3]
        taken = words[3] if len(words) > 3 else 'true'
        params = {p.name for p in f.params}
        if {length, text} - params:
            raise DataError(f'entry_variants.tsv: {f.name} has no parameters {length} and {text}')
        if len(words) > 3 and not _judgement(taken, params):
            raise DataError(f'entry_variants.tsv: {f.name}: the judgement {taken!r} is no call of a '
                            f'{MARKER_JUDGE}... function of the parameters')
        return [f'  const std::optional<std::string> {MARKER_TEXT} = Entry::markerText(ctx, '
                f'Entry::MarkerStyle::{style.lower()}, {length}, {text}, {taken});']
    return []


# A marker variant's judgement (whether GL takes the message, before it
# reads any of its text) is one call of a bound function.
MARKER_JUDGE = 'Zorvel::Bound::'
_JUDGEMENT = re.compile(r'^' + re.escape(MARKER_JUDGE) + r'\w+\((.*)\)$')


def _judgement(taken, params):
    m = _JUDGEMENT.match(taken)
    return bool(m) and all(a.strip() in params for a in m.group(1).split(','))


def line_params(f, table):
    """The parameters the line function takes: those it shows, and those a
    shown one's rendering refers to (a count, a pname)."""
    names = set()
    for p, r in shown_params(f, table):
        names |= {p.name} | names_used(r)
    return [p for p in f.params if p.name in names]


def plain_entry_point(f):
    """The plain form: one test of both call-log switches first; while both
    are off, the context and the function the quiet walk from the front
    reaches, called as the last step, so the arguments go on in their
    registers."""
    return [f'{EXPORT} {f.ret} z{f.name}({f.param_list()}) {{',
            f'  if (Logging::callsLogged()) return App::{f.name}({f.arg_list()});',
            f'  return Entry::quietlyFromFront<Slot::{f.name}>({f.arg_list()});', '}']


def plain_line_function(f, args):
    """The plain form's road with either call log on: the line if
    application calls are logged, then the dispatch that picks the walk by
    the driver log's switch."""
    text = f'boost::print::print_string({args})' if args is not None else '"()"'
    params = ', '.join(join_decl(p.type, p.name) for p in f.params)
    return [f'static __attribute__((noinline, cold)) {f.ret} {f.name}({params}) {{',
            f'  if (Logging::enableApp) line("{f.name}", {text});',
            f'  return Entry::fromFront<Slot::{f.name}>({f.arg_list()});', '}']


def entry_point(f, variant, has_line, table, taken_inside_pair):
    if not variant:
        return plain_entry_point(f)
    zero = '' if f.returns_void else ' {}'
    out = [f'{EXPORT} {f.ret} z{f.name}({f.param_list()}) {{',
           '  ZorvelContext* ctx = Thread::ContextOfThread();']
    out += before_line(f, variant)
    args = ', '.join(p.name for p in line_params(f, table))
    line_call = f'App::{f.name}({args})' if has_line else f'App::line("{f.name}", "()")'
    out.append(f'  if (Logging::enableApp) {line_call};')
    if f.returns_void:
        out.append(f'  if (__builtin_expect(!ctx, 0)) return Entry::ignoredWithoutContext("{f.name}");')
    else:
        out += [f'  if (__builtin_expect(!ctx, 0)) {{', f'    Entry::ignoredWithoutContext("{f.name}");',
                f'    return{zero};', '  }']
    out += entry_body(f, variant, taken_inside_pair)
    out.append('}')
    return out


def outputs(parts):
    return ([('entry_points.gen.h', 'headers', 'dispatch'), ('lookup_table.gen.cpp', 'sources', 'dispatch')] +
            [(f'entry_points_{i}.gen.cpp', 'sources', 'dispatch') for i in range(parts)])


def emit(model, out_dir, parts):
    data = os.path.join(os.path.dirname(os.path.dirname(__file__)), 'data')
    table = rendering_table.load(model)
    variants = dict(load_rows(os.path.join(data, 'entry_variants.tsv'), 2))
    known = {f.name: f for f in model.all_functions()}
    for fn, variant in variants.items():
        if fn not in known:
            raise DataError(f'entry_variants.tsv names an unknown function: {fn}')
        if variant.split(' ')[0] not in VARIANTS:
            raise DataError(f'entry_variants.tsv: {fn}: unknown variant {variant!r}')
        if MARKER_TEXT in {p.name for p in known[fn].params}:
            raise DataError(f'{fn}: a parameter is named like a local: {MARKER_TEXT}')

    decl = ['#pragma once', include('gl_types.gen.h'), '', 'extern "C" {']
    decl += [f'{f.ret} z{f.name}({f.param_list()});' for f in model.all_functions()]
    decl += ['}', '']
    write(path(out_dir, f'entry_points.gen.h'), '\n'.join(decl))

    generated = [f for f in model.functions if variants.get(f.name) != 'own']
    taken = emit_inside_pair.taken_inside_pair(model)
    for i, part in enumerate(chunks(generated, parts)):
        src = ['#include "dispatch/entry.h"', '', 'namespace Zorvel {', 'namespace App {', '']
        lines = {}
        for f in part:
            args = app_args(f, table)
            lines[f.name] = args is not None
            if not variants.get(f.name):
                src += plain_line_function(f, args)
                continue
            if args is None:
                continue
            params = ', '.join(join_decl(p.type, p.name) for p in line_params(f, table))
            src.append(f'static __attribute__((noinline, cold)) void {f.name}({params}) {{')
            src.append(f'  line("{f.name}", boost::print::print_string({args}));')
            src.append('}')
        src += ['', '}  // namespace App', '}  // namespace Zorvel', '',
                'using namespace Zorvel;', '']
        for f in part:
            src += entry_point(f, variants.get(f.name, ''), lines[f.name], table, f.name in taken)
            src.append('')
        write(path(out_dir, f'entry_points_{i}.gen.cpp'), '\n'.join(src))

    ordered = sorted(model.all_functions(), key=lambda f: f.name.encode())
    t = ['#include "dispatch/lookup.h"', include('entry_points.gen.h'), '',
         'namespace Zorvel {', 'namespace Lookup {', '',
         f'const char* const gl_Name[{len(ordered) + 1}] = {{']
    t += [f'  "{f.name}",' for f in ordered] + ['  nullptr,', '};', '',
                                                 f'void* const gl_Value[{len(ordered) + 1}] = {{']
    t += [f'  reinterpret_cast<void*>(&z{f.name}),' for f in ordered] + ['  nullptr,', '};', '',
                                                                         f'const int gl_Offset[{len(ordered) + 1}] = {{']
    t += [f'  {f.slot or 0},' for f in ordered] + ['  0,', '};', '',
                                                  '}  // namespace Lookup', '}  // namespace Zorvel', '']
    write(path(out_dir, f'lookup_table.gen.cpp'), '\n'.join(t))
