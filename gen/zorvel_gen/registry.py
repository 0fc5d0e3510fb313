"""Loads gl.xml and the project's data into one model of the GL functions."""
import os
import re
import xml.etree.ElementTree as ET
from dataclasses import dataclass, field

from .errors import DataError
from .writer import note_input


@dataclass
class Param:
    type: str           # C type text, e.g. "const GLfloat *"
    name: str
    length: str = None  # registry "len" attribute, for array parameters
    group: str = None   # registry enum group, for enum parameters
    names: str = None   # registry "class": the kind of object a name parameter names


@dataclass
class Function:
    name: str
    ret: str
    params: list
    extension: str
    group: str = None       # slot group, None for the slotless own functions
    slot: int = None
    es2: bool = False       # one of the 142 functions of the ES 2.0 driver

    @property
    def returns_void(self):
        return self.ret.strip() == 'void'

    def param_list(self, names=True):
        if not self.params:
            return 'void' if names else ''
        if names:
            return ', '.join(join_decl(p.type, p.name) for p in self.params)
        return ', '.join(p.type.strip() for p in self.params)

    def arg_list(self):
        return ', '.join(p.name for p in self.params)


@dataclass
class Model:
    functions: list                      # slotted functions in slot order
    slotless: list                       # own functions answered by the entry points
    types: list = field(default_factory=list)   # C type definitions in order
    enums: list = field(default_factory=list)   # (name, value) in registry order
    es2_names: list = field(default_factory=list)
    data_dir: str = None                 # where emitters find their own data files
    registry: "Registry" = None          # enums, features and extensions of gl.xml
    known_extensions: list = field(default_factory=list)  # the driver description's flags, in order

    def all_functions(self):
        return self.functions + self.slotless


@dataclass
class Feature:
    api: str             # 'gl', 'gles1', 'gles2', ...
    number: tuple        # (major, minor)
    enums: list          # enum names it requires


@dataclass
class Extension:
    name: str
    enums: list          # enum names it requires, for any API
    commands: list       # command names it requires, for any API


@dataclass
class Registry:
    enum_values: dict    # enum name -> [(value, is_bit_flag)], one pair per definition
    features: list       # Feature, in registry order
    extensions: dict     # extension name -> Extension
    groups: dict = field(default_factory=dict)  # enum group -> its enum names, in registry order


def join_decl(ctype, name):
    ctype = ctype.strip()
    sep = '' if ctype.endswith('*') else ' '
    return f'{ctype}{sep}{name}'


def _text_without_name(elem):
    """The C type of a <proto> or <param>: all its text except the <name>."""
    parts = [elem.text or '']
    for child in elem:
        if child.tag != 'name':
            parts.append(''.join(child.itertext()))
        parts.append(child.tail or '')
    return re.sub(r'\s+', ' ', ''.join(parts)).strip()


def _load_registry_commands(root):
    commands = {}
    for cmd in root.find('commands'):
        proto = cmd.find('proto')
        name = proto.find('name').text
        params = []
        for p in cmd.findall('param'):
            params.append(Param(_text_without_name(p), p.find('name').text,
                                p.get('len'), p.get('group'), p.get('class')))
        commands[name] = (_text_without_name(proto), params)
    return commands


_PROTO = re.compile(r'^(?P<ret>.+?)\b(?P<name>gl\w+)\s*\((?P<params>.*)\)\s*;?$')


def parse_prototype(text):
    m = _PROTO.match(text.strip())
    if not m:
        raise DataError(f'cannot read prototype: {text}')
    params = []
    body = m.group('params').strip()
    if body and body != 'void':
        for decl in body.split(','):
            pm = re.match(r'^(.*?)(\w+)\s*$', decl.strip())
            params.append(Param(re.sub(r'\s+', ' ', pm.group(1)).strip(), pm.group(2)))
    return m.group('name'), m.group('ret').strip(), params


def _load_own_data(path):
    protos, types, enums = {}, [], []
    note_input(path)
    with open(path) as f:
        for line in f:
            line = line.strip()
            if not line or line.startswith('#'):
                continue
            key, _, rest = (s.strip() for s in line.partition('|'))
            if key == 'type':
                types.append(rest)
            elif key == 'enum':
                name, value = rest.split()
                enums.append((name, value))
            else:
                name, ret, params = parse_prototype(rest)
                protos[name] = (key, ret, params)
    return protos, types, enums


def _load_slots(path):
    rows = []
    note_input(path)
    with open(path) as f:
        for line in f:
            if line.startswith('#') or not line.strip():
                continue
            slot, name, group, ext = line.rstrip('\n').split('\t')
            rows.append((int(slot), name, group, ext))
    return rows


def _load_names(path):
    note_input(path)
    with open(path) as f:
        return [line.strip() for line in f if line.strip() and not line.startswith('#')]


def data_rows(model, filename):
    """The rows of a tab-separated data file of gen/data, each a list of its
    columns; blank lines and lines starting with '#' are skipped."""
    rows = []
    note_input(os.path.join(model.data_dir, filename))
    with open(os.path.join(model.data_dir, filename)) as f:
        for line in f:
            if line.startswith('#') or not line.strip():
                continue
            rows.append(line.rstrip('\n').split('\t'))
    return rows


def _registry_types(root):
    out = []
    for t in root.find('types'):
        if t.get('api') not in (None, 'gl'):
            continue
        out.append(''.join(t.itertext()))
    return out


def _registry_enums(root):
    out, seen = [], set()
    for block in root.findall('enums'):
        for e in block.findall('enum'):
            if e.get('api') not in (None, 'gl'):
                continue
            name = e.get('name')
            if name in seen:
                continue
            seen.add(name)
            out.append((name, e.get('value') + (e.get('type') or '')))
    return out


def _es2_commands(root):
    for feature in root.findall('feature'):
        if feature.get('name') == 'GL_ES_VERSION_2_0':
            return [c.get('name') for r in feature.findall('require')
                    for c in r.findall('command')]
    raise DataError('gl.xml has no GL_ES_VERSION_2_0 feature')


def _enum_values(root):
    """Every definition of every enum name; members of bitmask blocks are bit flags."""
    values = {}
    for block in root.findall('enums'):
        is_bit_flag = block.get('type') == 'bitmask'
        for e in block.findall('enum'):
            value = int(e.get('value'), 0) & 0xFFFFFFFF
            values.setdefault(e.get('name'), []).append((value, is_bit_flag))
    return values


def _enum_groups(root):
    """The members of every enum group a parameter may name, in registry order."""
    groups = {}
    for block in root.findall('enums'):
        for e in block.findall('enum'):
            for group in filter(None, (e.get('group') or '').split(',')):
                groups.setdefault(group, []).append(e.get('name'))
    return groups


def _required(elem, tag):
    return [x.get('name') for r in elem.findall('require') for x in r.findall(tag)]


def _registry(root):
    features = [Feature(f.get('api'), tuple(int(n) for n in f.get('number').split('.')),
                        _required(f, 'enum')) for f in root.findall('feature')]
    extensions = {x.get('name'): Extension(x.get('name'), _required(x, 'enum'), _required(x, 'command'))
                  for x in root.find('extensions')}
    return Registry(_enum_values(root), features, extensions, _enum_groups(root))


def load(gl_xml, data_dir):
    note_input(gl_xml)
    root = ET.parse(gl_xml).getroot()
    commands = _load_registry_commands(root)
    own, own_types, own_enums = _load_own_data(os.path.join(data_dir, 'prototypes.txt'))
    es2 = set(_es2_commands(root))

    functions = []
    for slot, name, group, ext in _load_slots(os.path.join(data_dir, 'functions.tsv')):
        if name in commands:
            ret, params = commands[name]
        elif name in own:
            _, ret, params = own[name]
        else:
            raise DataError(f'no prototype for {name}')
        functions.append(Function(name, ret, params, ext, group, slot, name in es2))
    if [f.slot for f in functions] != list(range(len(functions))):
        raise DataError('slots must be numbered 0, 1, 2, ... in order')

    slotted = {f.name for f in functions}
    slotless = [Function(name, ret, params, ext) for name, (ext, ret, params) in own.items()
                if name not in slotted]
    missing = es2 - slotted
    if missing:
        raise DataError(f'ES 2.0 functions without a slot: {sorted(missing)}')

    return Model(functions, slotless,
                 _registry_types(root) + own_types,
                 _registry_enums(root) + own_enums,
                 sorted(es2, key=lambda n: next(f.slot for f in functions if f.name == n)),
                 data_dir,
                 registry=_registry(root),
                 known_extensions=_load_names(os.path.join(data_dir, 'extensions.txt')))
