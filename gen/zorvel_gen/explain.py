"""`generate.py --explain NAME`: everything the generator knows about one GL
function, and where each piece of it comes from."""
import os
import re

from . import emit_inside_pair, explain_routing
from . import roads as call_roads
from . import table as rendering_table
from .index import NAME as INDEX
from .registry import join_decl
from .writer import PREFIX


def _gl_xml_line(gl_xml, name):
    """The line of gl.xml that declares the command `name`, or None."""
    pattern = f'<name>{name}</name>'
    with open(gl_xml) as f:
        in_proto = False
        for number, line in enumerate(f, 1):
            if '<proto' in line:
                in_proto = True
            if in_proto and pattern in line:
                return number
            if '</proto>' in line:
                in_proto = False
    return None


def _data_rows(data_dir, name):
    """(file:line, text) of every line of the data files that names `name`."""
    word = re.compile(rf'(?<![\w]){re.escape(name)}(?![\w])')
    found = []
    for root, _, files in sorted(os.walk(data_dir)):
        for file in sorted(files):
            path = os.path.join(root, file)
            rel = os.path.relpath(path, os.path.dirname(os.path.dirname(data_dir)))
            with open(path) as f:
                for number, line in enumerate(f, 1):
                    if not line.startswith('#') and word.search(line):
                        found.append((f'{rel}:{number}', line.rstrip('\n')))
    return found


def _locations(out_dir, name):
    """(layer, file:line) of the functions of `name`, from the index of the
    generated code, or None when nothing was generated there."""
    index = os.path.join(out_dir, PREFIX, INDEX)
    if not os.path.exists(index):
        return None
    found = []
    with open(index) as f:
        for line in f:
            cells = line.rstrip('\n').split('\t')
            if not line.startswith('#') and len(cells) == 4 and cells[0] == name and cells[1] != 'road':
                where = cells[2] if cells[2].startswith('src/') else os.path.join(out_dir, cells[2])
                layer = cells[1] + (' (test support)' if '/fake_' in cells[2] else '')
                found.append((layer, f'{where}:{cells[3]}'))
    return found


def _variant(data_dir, name, file):
    path = os.path.join(data_dir, file)
    with open(path) as f:
        for line in f:
            cells = line.rstrip('\n').split('\t')
            if not line.startswith('#') and cells[0] == name and len(cells) > 1:
                return cells[1]
    return None


def explain(model, gl_xml, out_dir, name):
    """The explanation of GL function `name` as lines of text."""
    f = next((g for g in model.all_functions() if g.name == name), None)
    if f is None:
        close = [g.name for g in model.all_functions() if g.name.lower() == name.lower()]
        hint = f' (did you mean {close[0]}?)' if close else ''
        return [f'{name}: no such GL function{hint}']
    table = rendering_table.load(model)
    out = [f'{f.name}']
    if f.slot is None:
        out.append('  slot: none (answered by its entry point, never dispatched)')
    else:
        out.append(f'  slot: {f.slot}')
    out.append(f'  group: {f.extension}' + (f' ({f.group})' if f.group else ''))
    out.append(f'  prototype: {f.ret} {f.name}({f.param_list()})')
    line = _gl_xml_line(gl_xml, name)
    if line:
        out.append(f'    from {gl_xml}:{line}')
    else:
        own = [w for w, text in _data_rows(model.data_dir, name) if 'prototypes.txt' in w]
        out.append(f'    from {own[0] if own else "gen/data/prototypes.txt"} (not in gl.xml)')

    out.append('  data rows naming it:')
    rows = _data_rows(model.data_dir, name)
    out += [f'    {where}: {text.strip()}' for where, text in rows] or ['    none']
    out += explain_routing.lines(model, f.name)

    variant = _variant(model.data_dir, name, 'entry_variants.tsv')
    out.append(f'  entry point: {variant or "plain (one test of both call-log switches; off: find the context, dispatch on the quiet walk; on: the line if the application log is on, then dispatch)"}')
    if f.slot is not None:
        taken = f.name in emit_inside_pair.taken_inside_pair(model)
        out.append('  inside a glBegin/glEnd pair: ' +
                   ('taken as outside one (gen/data/inside_pair.txt)' if taken else
                    'refused with GL_INVALID_OPERATION before any layer (not in gen/data/inside_pair.txt)'))
    out.append('  application line:' + (' (its entry point is written by hand; the table as it reads)'
                                         if variant == 'own' else ''))
    for p in f.params:
        c = table.app(f, p)
        out.append(f'    {join_decl(p.type, p.name)}: {c.rendering}  [{c.why}]')
    if not f.params:
        out.append('    "()"')
    out.append('  driver line:')
    if f.slot is None:
        out.append('    none (no slot, so no logging member)')
    else:
        for p in f.params:
            c = table.driver(f, p)
            out.append(f'    {join_decl(p.type, p.name)}: {c.rendering}  [{c.why}]')
        result = table.result(f)
        if result:
            out.append(f'    returned {f.ret.strip()}: {result.rendering}  [{result.why}]')
        if not f.params and not result:
            out.append('    "()"')

    if f.slot is not None:
        out.append('  its roads (the functions a call reaches, in order; the debug layer, when on, runs first):')
        routes, variants = call_roads.load(model)
        out += [f'    {when}: {reached}' for when, reached in call_roads.roads(f, routes.get(f.name), variants)]
    out.append('  its functions:')
    root = os.path.dirname(os.path.dirname(model.data_dir))
    where = _locations(out_dir, name)
    if where is None:
        out.append(f'    (no index in {out_dir}/{PREFIX}: build once, or give --out the build\'s generated folder)')
    else:
        out += [f'    {layer}: {os.path.relpath(loc, root) if loc.startswith(root) else loc}'
                for layer, loc in where] or ['    none']
    return out
