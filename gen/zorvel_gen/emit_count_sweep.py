"""Test support: the count sweep's table (tests/support/CountSweep.h), every
exported entry point that reads the application's memory by a count or an
enum the call gives, with calls GL refuses whatever it would read.

A function belongs to the table when a pointer parameter's length names
another of its parameters: gl.xml's `len` (COMPSIZE(...) lengths included),
or a count of the rendering table (gen/data/render) that a line reads the
pointer by (token renderings with further arguments included), which also
covers the calls whose length gl.xml does not give. Of the parameters those
lengths name, the integers are its counts (an unsigned one named only inside
COMPSIZE(...) names an object, as a program does), the enums and integers of
an enum group its enums; every other integer is a name or an index.

Each function gets up to three calls:
  - negativeCount, where it has a signed count: every signed count negative
    (the test's count), unsigned counts 0, each enum the group's ordinary
    value of gen/data/count_sweep.tsv (else the group's first member), each
    name the test's object of its kind where the data names one, else 0;
  - refusedArgument, where it has an enum, a name or a handle: every enum,
    name and index, and every handle (a GLsync, or a pointer the data says
    names an object) the refused values of CountSweep.h, every count the
    test's count;
  - refusedName, where it has the name of an object (gl.xml's `class`, a
    path, a parameter the data names), an index or a handle beside what
    else refusedArgument refuses: those refused as there, every count the
    test's, the rest as ordinary as for negativeCount, so that the name
    alone is what GL refuses.
A function with none gets one row without a call, which the test lists.
Every pointer points into the test's memory: data to read, a list of one
pointer to data for a pointer to pointers, room to write for an output.

A row reads nothing of that memory when GL reads nothing whatever it holds:
each refusedArgument and refusedName row, and a negativeCount row but one
that gives a text (a parameter a line shows as a text or a quoted string,
or the text of a debug marker the entry point makes), which GL may read up
to its NUL whatever the count (a negative length meaning a NUL-terminated
text). The test also calls those rows with every pointer at
the unreadable page itself, no byte of data before it."""
import re

from . import render
from . import table as rendering_table
from .errors import DataError
from .registry import data_rows
from .writer import write, path

DATA = 'count_sweep.tsv'
OBJECTS = ('program', 'shader', 'texture', 'buffer')
# The parameters of these enum groups name objects as gl.xml's class does,
# and an index (of an attribute, an active resource) is refused past the
# ones GL has, as a name that names no object.
OBJECT_GROUPS = ('Path',)
INDICES = ('index',)
# The refused values, as CountSweep.h names them.
REFUSED_ENUM = 'kRefusedEnum'
REFUSED_NAME = 'kRefusedName'
REFUSED_HANDLE = 'reinterpret_cast<{type}>(kRefusedHandle)'
COUNT = 'static_cast<{type}>(m.count)'
_NAME = re.compile(r'[A-Za-z_]\w*')
SIGNED = {'GLint', 'GLsizei', 'GLshort', 'GLint64', 'GLint64EXT', 'GLintptr', 'GLsizeiptr', 'GLintptrARB',
          'GLsizeiptrARB', 'GLfixed', 'GLclampx', 'GLbyte'}


def outputs(parts):
    return [('count_sweep.gen.cpp', 'test', 'test')]


def _is_integer(p):
    base = render.base_type(p.type)
    return '*' not in p.type and base != 'GLbitfield' and base in render.INTEGER_TYPES | render.BYTE_TYPES


def _is_enum(model, p):
    """A GLenum, or an integer of a group of enums (glTexImage2D's internalformat)."""
    base = render.base_type(p.type)
    return '*' not in p.type and (base == 'GLenum' or (bool(model.registry.groups.get(p.group)) and
                                                       _is_integer(p)))


def _xml_names(f):
    """Parameter names gl.xml's lengths name: (directly, only inside COMPSIZE)."""
    params = {p.name for p in f.params}
    direct, inside = set(), set()
    for p in f.params:
        if '*' not in p.type or not p.length:
            continue
        m = re.match(r'^COMPSIZE\((.*)\)$', p.length.strip())
        names = set(_NAME.findall(m.group(1) if m else p.length)) & params
        (inside if m else direct).update(names - {p.name})
    return direct, inside - direct


def _table_names(f, table):
    """Parameter names the rendering table reads a pointer parameter by."""
    params = {p.name for p in f.params}
    names = set()
    for p in f.params:
        if '*' not in p.type:
            continue
        for line in ('app', 'driver'):
            kind, args = render.parse(table.choose(f, p, line).rendering)
            if kind in render.COUNTED_KINDS and args:
                names |= render.names_used(f'array({render.unmarked(args[0])})')
            elif kind == 'token' and len(args) > 1:
                names |= render.names_used(f'token({", ".join(args)})')
    return names & params - {render.RESULT}


def roles(model, f, table, handles, objects):
    """name -> 'count', 'enum', 'object', 'name' or 'handle' for the integers
    and enums a length names, the other integers and enums (an object's name,
    or another: an index, a level, a location), and the handles; None where
    no length names a parameter."""
    direct, inside = _xml_names(f)
    from_table = _table_names(f, table)
    named = direct | inside | from_table
    if not named:
        return None
    out = {}
    for p in f.params:
        if render.base_type(p.type) == 'GLsync' or (p.name in handles and not render.is_output(p)):
            out[p.name] = 'handle'
        elif _is_enum(model, p):
            out[p.name] = 'enum'
        elif not _is_integer(p):
            continue
        elif p.name not in direct and (p.names or p.group in OBJECT_GROUPS or p.name in objects or
                                       p.name in INDICES):
            out[p.name] = 'object'
        elif p.name in direct or (p.name in named and render.base_type(p.type) in SIGNED and
                                  (p.name in inside or render.base_type(p.type) == 'GLsizei')):
            out[p.name] = 'count'
        else:
            out[p.name] = 'name'
    return out


def ordinary_arguments(model):
    """The data's enums by group, objects by parameter name and the pointer
    parameters that name objects."""
    rows = data_rows(model, DATA)
    enums, objects, handles = {}, {}, set()
    for row in rows:
        if row[:1] == ['handle'] and len(row) == 2:
            handles.add(row[1])
            continue
        if len(row) != 3 or row[0] not in ('enum', 'object'):
            raise DataError(f'{DATA}: cannot read {row!r}')
        kind, key, value = row
        if kind == 'enum':
            if key not in model.registry.groups or value not in model.registry.enum_values:
                raise DataError(f'{DATA}: {key} is no enum group of gl.xml, or {value} no enum')
            enums[key] = value
        else:
            if value not in OBJECTS:
                raise DataError(f'{DATA}: {key}: the objects are {", ".join(OBJECTS)}, not {value!r}')
            objects[key] = value
    return enums, objects, handles


def enum_value(model, enums, group):
    """The ordinary value of an enum of `group`: 0 for a parameter of no group."""
    members = model.registry.groups.get(group) or []
    name = enums.get(group) or next((n for n in members if n in model.registry.enum_values), None)
    if name is None:
        return '0', 'no group'
    return f'0x{model.registry.enum_values[name][0][0]:X}', name


def argument(model, f, p, index, role, refusal, enums, objects):
    t = p.type.strip()
    base = render.base_type(t)
    if role == 'handle':
        if refusal != 'negativeCount':
            return REFUSED_HANDLE.format(type=t)
        return f'static_cast<{t}>(m.data({index}))' if '*' in t else 'nullptr'
    if '*' in t:
        if base in render.HANDLE_TYPES:
            return 'nullptr'
        if render.is_output(p):
            return f'static_cast<{t}>(m.output({index}))'
        if t.count('*') > 1:
            return f'reinterpret_cast<{t}>(m.list({index}))'
        return f'static_cast<{t}>(m.data({index}))'
    if base in render.CALLBACK_TYPES or base in render.HANDLE_TYPES:
        return 'nullptr'
    if role == 'count':
        if refusal == 'negativeCount' and base not in SIGNED:
            return f'{t}(0)'
        return COUNT.format(type=t)
    if role == 'enum':
        if refusal == 'refusedArgument':
            return f'static_cast<{t}>({REFUSED_ENUM})'
        value, name = enum_value(model, enums, p.group)
        return f'static_cast<{t}>({value}) /* {name} */'
    if role == 'object':
        if refusal != 'negativeCount':
            return f'static_cast<{t}>({REFUSED_NAME})'
        kind = objects.get(p.name) or (p.names if p.names in OBJECTS else None)
        return f'static_cast<{t}>(m.object(Object::{kind}))' if kind else f'{t}(0)'
    if role == 'name':
        if refusal == 'refusedArgument':
            return f'static_cast<{t}>({REFUSED_NAME})'
        return f'{t}(0)'
    if base == 'GLboolean':
        return 'GLboolean(GL_FALSE)'
    if base in render.FLOAT_TYPES or base in render.INTEGER_TYPES or base in render.BYTE_TYPES:
        return f'{t}(0)'
    return 'nullptr'


# The renderings of a text GL may read up to its NUL.
TEXT_KINDS = ('text', 'marker', 'quote')


# The entry-point variants that make a debug marker of a text
# (gen/data/entry_variants.tsv).
MARKER_VARIANTS = ('event', 'push')


def marker_functions(model):
    """The functions whose entry points make a debug marker of their text."""
    return {row[0] for row in data_rows(model, 'entry_variants.tsv')
            if len(row) == 2 and row[1].split(' ')[0] in MARKER_VARIANTS}


def reads_a_text(f, table, markers):
    """Whether a pointer parameter of f is a text GL may read whatever its
    count: one a line shows as a text or a quoted string, or a marker's."""
    return f.name in markers or any(render.parse(table.choose(f, p, line).rendering)[0] in TEXT_KINDS
                                    for p in f.params if '*' in p.type for line in ('app', 'driver'))


def reads_nothing(f, refusal, table, markers):
    """Whether a call of the refusal reads nothing of its memory, whatever
    that holds."""
    return refusal != 'negativeCount' or not reads_a_text(f, table, markers)


def refusals(f, kinds):
    """The refusals the sweep can make of f."""
    out = []
    if any(kinds.get(p.name) == 'count' and render.base_type(p.type) in SIGNED for p in f.params):
        out.append('negativeCount')
    if any(role in ('enum', 'object', 'name', 'handle') for role in kinds.values()):
        out.append('refusedArgument')
    names = any(role in ('object', 'handle') for role in kinds.values())
    if names and any(role in ('enum', 'name') for role in kinds.values()):
        out.append('refusedName')
    return out


def emit(model, out_dir, parts):
    table = rendering_table.load(model)
    enums, objects, handles = ordinary_arguments(model)
    markers = marker_functions(model)
    calls, rows = [], []
    for f in model.all_functions():
        kinds = roles(model, f, table, handles, objects)
        if kinds is None:
            continue
        made = refusals(f, kinds)
        if not made:
            rows.append(f'  {{"{f.name}", Refusal::none, nullptr, false}},')
        for refusal in made:
            name = f'{f.name}_{refusal}'
            args = [argument(model, f, p, i, kinds.get(p.name), refusal, enums, objects)
                    for i, p in enumerate(f.params)]
            calls += [f'void {name}(const Memory& m) {{',
                      f'  {"" if f.returns_void else "(void)"}z{f.name}(' +
                      ',\n      '.join(args) + ');', '}']
            nothing = 'true' if reads_nothing(f, refusal, table, markers) else 'false'
            rows.append(f'  {{"{f.name}", Refusal::{refusal}, &{name}, {nothing}}},')

    src = ['#include "CountSweep.h"', '', '#include <cstdint>', '', '#include "generated/entry_points.gen.h"', '',
           'namespace Zorvel {', 'namespace TestSupport {', 'namespace Sweep {', '', 'namespace {', '']
    src += calls
    src += ['', '}  // namespace', '', 'const Row rows[] = {'] + rows + ['};',
            f'const std::size_t rowCount = {len(rows)};', '',
            '}  // namespace Sweep', '}  // namespace TestSupport', '}  // namespace Zorvel', '']
    write(path(out_dir, 'count_sweep.gen.cpp'), '\n'.join(src))
