"""Reads the emulation layer's routing data (gen/data/emu_*.txt): the emulator
kinds, their operations, the ES 2.0 enum lists and the per-function cases,
and checks them against the GL functions of the model."""
import glob
import os
import re
from dataclasses import dataclass, field

PROFILE_TESTS = {
    'es2': 'ctx->isES2()',
    'core': 'ctx->isCore()',
    'es2-or-core': 'ctx->isES2() || ctx->isCore()',
    'lacks-arb-multitexture': '!(ctx->contextInfo && ctx->contextInfo->gl_arb_multitexture)',
}
BLOCK_TEXTS = {
    'es2-or-core': 'Zorvel does not support {name} for core or ES2 profiles - skipping.',
    'es2': 'Zorvel does not support {name} for ES 2.0 - skipping.',
    'core': 'Zorvel does not support {name} for core profile - skipping.',
}
# Taking forms, and whether each names a profile test.
TAKE_FORMS = {
    'answers': False, 'reissues': False, 'reissues-through-table': False,
    'reissues-unless': True, 'drops-if': True, 'block': True, 'filter': False, 'custom': False,
    'rewrite': True,
}
# Forms decided by the boolean result of their last operation.
DECIDING_FORMS = {'reissues', 'reissues-through-table', 'filter'}
# Names the generated functions keep for themselves.
RESERVED = {'ctx', 'answer', 'intercept', 'entered'}


@dataclass
class Emulator:
    kind: str
    level: int
    member: str
    doc: str
    ops: dict = field(default_factory=dict)   # name -> Operation, in first-use order

    @property
    def table(self):
        return self.kind[0].lower() + self.kind[1:] + 'Ops'


@dataclass
class Operation:
    name: str
    ret: str
    params: list            # [(C type, name)]
    doc: str = ''
    declared: bool = False
    uses: list = field(default_factory=list)    # "glX pre" / "glX take reissues"


@dataclass
class Call:
    op: Operation
    args: list              # C expressions, nested operations already resolved
    ops_used: list          # every operation the call needs, itself included


@dataclass
class Case:
    emulator: Emulator
    stage: str              # 'pre' or 'take'
    form: str = ''
    test: str = ''
    calls: list = field(default_factory=list)
    text: str = ''          # warning of a block
    custom: str = ''        # hand-written route of a custom case
    rewrite: tuple = None   # (GL name, [arguments]) a rewrite sends to the next layer

    def ops_used(self):
        seen = []
        for call in self.calls:
            seen += [op for op in call.ops_used if op not in seen]
        return seen


@dataclass
class Route:
    function: object        # registry.Function
    pre: list = field(default_factory=list)
    take: list = field(default_factory=list)
    check: tuple = None     # (parameter, list name)
    passon: list = field(default_factory=list)   # (test, GL name, [args])
    zero: tuple = None      # (parameter, count)


@dataclass
class Routing:
    emulators: list
    routes: list            # in slot order
    lists: dict             # name -> [enum names]
    customs: list           # (name, function) pairs, one per distinct signature


def split_top(text, sep):
    """Splits at `sep` outside parentheses."""
    parts, depth, cur = [], 0, ''
    for ch in text:
        depth += (ch == '(') - (ch == ')')
        if ch == sep and depth == 0:
            parts.append(cur.strip())
            cur = ''
        else:
            cur += ch
    if cur.strip():
        parts.append(cur.strip())
    return parts


def _columns(line):
    cols = [c.strip() for c in line.split('|')]
    return cols + [''] * (4 - len(cols))


def _lines(path):
    with open(path) as f:
        for number, line in enumerate(f, 1):
            line = line.rstrip('\n')
            if line.strip() and not line.lstrip().startswith('#'):
                yield f'{os.path.basename(path)}:{number}', line


_PROTO = re.compile(r'^(?P<ret>\w+)\s+(?P<name>\w+)\((?P<params>.*)\)$')
_CALL = re.compile(r'^(?P<name>\w+)\((?P<args>.*)\)$')


def _load_emulators(data_dir):
    emulators = []
    for where, line in _lines(os.path.join(data_dir, 'emu_emulators.txt')):
        kind, level, member, doc = _columns(line)[:4]
        emulators.append(Emulator(kind, int(level), member, doc))
    return emulators


def _load_declared_ops(data_dir, by_kind):
    for where, line in _lines(os.path.join(data_dir, 'emu_operations.txt')):
        kind, proto, doc = _columns(line)[:3]
        m = _PROTO.match(proto)
        if not m or kind not in by_kind:
            raise ValueError(f'{where}: cannot read operation {line!r}')
        params = []
        for decl in split_top(m.group('params'), ','):
            pm = re.match(r'^(.*?)(\w+)$', decl)
            params.append((pm.group(1).strip(), pm.group(2)))
        by_kind[kind].ops[m.group('name')] = Operation(m.group('name'), m.group('ret'), params, doc, True)


def _load_lists(data_dir, enum_names):
    lists = {}
    for where, line in _lines(os.path.join(data_dir, 'emu_es2_lists.txt')):
        name, enums = _columns(line)[:2]
        lists[name] = enums.split()
        unknown = [e for e in lists[name] if e not in enum_names]
        if unknown:
            raise ValueError(f'{where}: unknown enums {unknown}')
    return lists


def _resolve_nested(expr, emulator, used):
    """Turns calls of the emulator's declared operations inside an argument
    into calls through its table, with the context first."""
    def repl(m):
        op = emulator.ops.get(m.group(1))
        if op is None:
            return m.group(0)
        if op not in used:
            used.append(op)
        rest = expr[m.end():]
        return f'Emu::{emulator.table}.{op.name}(ctx' + ('' if rest.lstrip().startswith(')') else ', ')
    return re.sub(r'\b(\w+)\(\s*', repl, expr)


def _parse_call(text, emulator, function, ret, where):
    m = _CALL.match(text.strip())
    if not m:
        raise ValueError(f'{where}: cannot read call {text!r}')
    name, args = m.group('name'), split_top(m.group('args'), ',')
    used = []
    op = emulator.ops.get(name)
    if op is None:
        # Derived from the GL function: every argument is one of its parameters.
        types = {p.name: p.type for p in function.params}
        if any(a not in types for a in args):
            raise ValueError(f'{where}: {emulator.kind}.{name} takes more than parameters; declare it')
        op = Operation(name, ret, [(types[a], a) for a in args])
        emulator.ops[name] = op
    elif not op.declared:
        types = {p.name: p.type for p in function.params}
        derived = [types.get(a) for a in args]
        if op.ret != ret or derived != [t for t, _ in op.params]:
            raise ValueError(f'{where}: {emulator.kind}.{name} is used with two signatures')
    if len(args) != len(op.params):
        raise ValueError(f'{where}: {emulator.kind}.{name} takes {len(op.params)} arguments')
    if op.declared and ret == 'bool' and op.ret != 'bool':
        raise ValueError(f'{where}: {emulator.kind}.{name} decides the case and must return bool')
    used.append(op)
    resolved = [_resolve_nested(a, emulator, used) for a in args]
    return Call(op, resolved, used)


def _parse_case(stage, words, calls_text, doc, emulator, function, where):
    case = Case(emulator, stage)
    if stage == 'take':
        if not words or words[0] not in TAKE_FORMS:
            raise ValueError(f'{where}: unknown taking form {words}')
        case.form = words[0]
        if TAKE_FORMS[case.form]:
            case.test = words[1] if len(words) > 1 else ''
            if case.test not in PROFILE_TESTS:
                raise ValueError(f'{where}: unknown profile test {case.test!r}')
    if case.form == 'block':
        if emulator.kind != 'Filt':
            raise ValueError(f'{where}: only the filter blocks whole functions')
        case.text = (calls_text or BLOCK_TEXTS[case.test]).replace('{name}', function.name)
        return case
    if case.form == 'custom':
        case.custom = calls_text
        return case
    if case.form == 'rewrite':
        m = _CALL.match(calls_text.strip())
        if emulator.kind != 'Filt' or not m:
            raise ValueError(f'{where}: a rewrite is the filter\'s, with the call it sends')
        case.rewrite = (m.group('name'), split_top(m.group('args'), ','))
        return case
    texts = split_top(calls_text, ';')
    if not texts:
        raise ValueError(f'{where}: the case calls nothing')
    for i, text in enumerate(texts):
        deciding = case.form in DECIDING_FORMS and i == len(texts) - 1
        call = _parse_call(text, emulator, function, 'bool' if deciding else 'void', where)
        use = f'{function.name} {stage} {case.form}'.strip()
        if use not in call.op.uses:
            call.op.uses.append(use)
        if doc and not call.op.doc and not call.op.declared:
            call.op.doc = doc
        case.calls.append(call)
    return case


def load(model, data_dir):
    emulators = _load_emulators(data_dir)
    by_kind = {e.kind: e for e in emulators}
    _load_declared_ops(data_dir, by_kind)
    by_name = {f.name: f for f in model.functions}
    lists = _load_lists(data_dir, {name for name, _ in model.enums})
    routes = {}

    for path in sorted(glob.glob(os.path.join(data_dir, 'emu_routes_*.txt'))):
        for where, line in _lines(path):
            names, stage_text, calls_text, doc = _columns(line)[:4]
            words = stage_text.split()
            for name in names.split():
                function = by_name.get(name)
                if function is None:
                    raise ValueError(f'{where}: no slot for {name}')
                clash = RESERVED & {p.name for p in function.params}
                if clash:
                    raise ValueError(f'{where}: {name} has a parameter named {clash}')
                route = routes.setdefault(name, Route(function))
                _add_row(route, words, calls_text, doc, by_kind, lists, where)

    customs = {}
    for route in routes.values():
        _check_route(route)
        for case in route.take:
            if case.form == 'custom':
                customs.setdefault((case.custom, route.function.param_list(names=False)),
                                   (case.custom, route.function))
    ordered = sorted(routes.values(), key=lambda r: r.function.slot)
    return Routing(emulators, ordered, lists, list(customs.values()))


def _add_row(route, words, calls_text, doc, by_kind, lists, where):
    stage = words[0] if words else ''
    function = route.function
    params = {p.name for p in function.params}
    if stage in ('pre', 'take'):
        emulator = by_kind.get(words[1] if len(words) > 1 else '')
        if emulator is None:
            raise ValueError(f'{where}: unknown emulator in {words}')
        case = _parse_case(stage, words[2:], calls_text, doc, emulator, function, where)
        cases = route.pre if stage == 'pre' else route.take
        if any(c.emulator is emulator for c in cases):
            raise ValueError(f'{where}: {emulator.kind} has two {stage} cases for {function.name}')
        cases.append(case)
        cases.sort(key=lambda c: -c.emulator.level)
    elif stage == 'check':
        if len(words) != 3 or words[1] not in params or words[2] not in lists:
            raise ValueError(f'{where}: check needs a parameter and a list')
        route.check = (words[1], words[2])
    elif stage == 'passon':
        test = words[1] if len(words) > 1 else ''
        m = _CALL.match(calls_text)
        if test not in PROFILE_TESTS or not m:
            raise ValueError(f'{where}: passon needs a profile test and a call')
        route.passon.append((test, m.group('name'), split_top(m.group('args'), ',')))
    elif stage == 'zero':
        if len(words) != 3 or words[1] not in params or not words[2].isdigit():
            raise ValueError(f'{where}: zero needs an output parameter and a count')
        route.zero = (words[1], int(words[2]))
    else:
        raise ValueError(f'{where}: unknown stage {stage!r}')


def _check_route(route):
    name = route.function.name
    takers = {c.emulator.kind for c in route.take}
    for case in route.pre:
        if case.emulator.kind in takers:
            raise ValueError(f'{name}: {case.emulator.kind} both acts before and takes the call')
    if route.zero and not any(c.form == 'block' for c in route.take) and not route.check:
        raise ValueError(f'{name}: zero applies only to calls a block or the check drops')
    uses_answer = any('answer' in a for c in route.take for call in c.calls for a in call.args)
    if uses_answer and route.function.returns_void:
        raise ValueError(f'{name}: only a function with a result has an answer')
