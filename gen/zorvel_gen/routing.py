"""Reads the emulation layer's data: the emulator roster (emu_emulators.txt),
the operations whose types the rows cannot derive (emu_operations.txt), the
ES 2.0 enum lists (emu_es2_lists.txt), the enums GL accepts
(emu_accepted_lists.txt) and the routing rows (emu_routes_*.txt), and checks
them against the GL functions of the model.
Every error names its file and line.

The routing notation is described in docs/chain.md ("The routing notation")."""
import glob
import os
import re
from dataclasses import dataclass, field

from .errors import DataError
from .writer import note_input

PROFILE_TESTS = {
    'es2': 'ctx->isES2()',
    'core': 'ctx->isCore()',
    'compat': 'ctx->isCompat()',
    'es2-or-core': '(ctx->isES2() || ctx->isCore())',
}
BLOCK_TEXTS = {
    'es2-or-core': 'Zorvel does not support {name} for core or ES2 profiles - skipping.',
    'es2': 'Zorvel does not support {name} for ES 2.0 - skipping.',
    'core': 'Zorvel does not support {name} for core profile - skipping.',
}
# Taking forms: whether a profile test follows the form's name, and whether
# the form always ends the call (the others may fall out to the next taker).
FORMS = {
    'answers': (False, True), 'reissues': (False, True), 'then-reissues': (False, True),
    'reissues-through-table': (False, True), 'reissues-unless': (True, True), 'drops-if': (True, True),
    'rewrite': (False, True), 'drops': (False, True), 'block': (None, True), 'filter': (False, False),
    'custom': (False, True), 'enters': (False, True),
}
# Forms whose last operation decides.
DECIDING_FORMS = {'reissues', 'reissues-through-table', 'filter'}
# Forms that issue the same call again one level lower.
REISSUING_FORMS = {'reissues', 'then-reissues', 'reissues-through-table', 'reissues-unless', 'drops-if'}
# The errors of the accepts stage, by the word its rows give.
REFUSAL_ERRORS = {'enum': 'GL_INVALID_ENUM', 'value': 'GL_INVALID_VALUE', 'operation': 'GL_INVALID_OPERATION'}
# Names the generated functions keep for themselves.
RESERVED = {'ctx', 'answer', 'intercept', 'entered', 'raised', 'emu'}


@dataclass
class Code:
    """A named code of emu_sets.txt: the number a row's argument stands for,
    and the C++ constant of the emulator's that has the same number, which
    the emulator's generated fill checks at compile time (None: no such
    constant)."""
    number: str
    constant: str = None


@dataclass
class Emulator:
    kind: str
    level: int              # 0 for a roster row with no emulator (its settings only)
    member: str
    name: str               # settings enableEmu<name>, ZORVEL_EMU_<NAME>, rules Get<name>LayerInfo
    key: str                # its key in the configuration document
    default: bool           # enableEmu<name> at start
    read: bool              # whether ZORVEL_EMU_<NAME> and ZORVEL_FORCE_EMU_<NAME> are read
    creation: str           # 'rule': created by its rule; 'never': its rule runs, it is never created; 'none'
    built: bool             # its folder is part of the build
    header: str             # the folder's header that declares the emulator's class
    public: list            # the folders its folder's headers include (its library's PUBLIC side)
    private: list           # the folders only its sources include (its library's PRIVATE side)
    reissue: str            # 'own': re-issues call the emulation table's own slot; 'table': the walk from it
    report: int             # position in the start-up report
    doc: str
    where: str = ''
    off: str = ''           # its name in the warning that a setting turned it off where needed ('' for none)
    stopped: str = ''       # what then stops, in that warning
    ops: dict = field(default_factory=dict)      # name -> Operation, in first-use order
    codes: dict = field(default_factory=dict)    # name -> Code its rows give that has a constant of its own

    @property
    def table(self):
        return self.kind[0].lower() + self.kind[1:] + 'Ops'

    @property
    def folder(self):
        """The source folder of a built emulator, whose library its fill joins."""
        return os.path.dirname(self.header)

    @property
    def variable(self):
        return 'ZORVEL_EMU_' + self.name.upper()

    @property
    def force_variable(self):
        return 'ZORVEL_FORCE_EMU_' + self.name.upper()

    @property
    def emulates(self):
        return self.creation != 'none'


@dataclass
class Operation:
    name: str
    ret: str
    params: list            # [(C type, name)]
    doc: str = ''
    declared: bool = False
    uses: list = field(default_factory=list)    # "glX pre" / "glX take reissues"
    target: str = ''        # what the entry does, as the emulator's member call ('?' first: not provided yet)
    target_where: str = ''
    # Entered by an 'enters' case: the operation gets an Emu::Unentered token
    # in place of the context and raises the level itself before a GL call.
    # None until a row calls it.
    unentered: bool = None

    @property
    def context_param(self):
        return 'Emu::Unentered ctx' if self.unentered else 'ZorvelContext* ctx'

    @property
    def provided(self):
        """Whether the emulator provides the operation: its entry is filled."""
        return bool(self.target) and not self.target.startswith('?')


@dataclass
class Step:
    kind: str               # 'op', 'emu', 'next'
    text: str               # the C++ expression of the step, nested operations resolved
    op: Operation = None
    function: object = None  # the GL function an issued step calls
    at_level: int = None     # 'emu ... at level N'
    ops_used: list = field(default_factory=list)


@dataclass
class Case:
    emulator: Emulator
    stage: str              # 'pre' or 'take'
    form: str = ''
    test: str = ''          # profile test of reissues-unless and drops-if
    condition: str = ''     # C++ text of the when-condition, '' for none
    condition_ops: list = field(default_factory=list)
    steps: list = field(default_factory=list)
    text: str = ''          # warning of a block
    hook: bool = True       # a block calls the debugger hook
    custom: str = ''        # hand-written route of a custom case
    reissue_as: object = None   # the function a re-issue calls (the route's own when None)
    where: str = ''

    def ops_used(self):
        seen = []
        for op in self.condition_ops + [op for s in self.steps for op in s.ops_used]:
            if op not in seen:
                seen.append(op)
        return seen

    @property
    def ends(self):
        return FORMS[self.form][1]


@dataclass
class TakeGroup:
    """The cases of one emulator that takes a call: alternatives tried in
    order under one level guard."""
    emulator: Emulator
    cases: list = field(default_factory=list)

    def ops_used(self):
        seen = []
        for c in self.cases:
            seen += [op for op in c.ops_used() if op not in seen]
        return seen


@dataclass
class Route:
    function: object        # registry.Function
    pre: list = field(default_factory=list)
    take: list = field(default_factory=list)    # TakeGroups, highest level first
    check: tuple = None     # (parameter, list name)
    passon: list = field(default_factory=list)  # (C++ condition, Step)
    zero: tuple = None      # (parameter, count)
    # (C++ test, GL error) of the arguments GL accepts, in row order: the
    # first test that fails refuses the call with its error.
    accepts: list = field(default_factory=list)
    # The emulator whose presence makes the layer leave the error of a
    # refusal itself, also where the driver has the function: the driver's
    # own answer to the refused call would differ from GL's where that
    # emulator rewrites what the driver lacks. None: the driver's error.
    accepts_by: object = None
    forward: bool = False
    rows: list = field(default_factory=list)    # (where, line) of every row that names the function

    def refusal_owner(self):
        """The emulator whose presence makes the layer leave a refusal's error
        for this function: the one the rows name, where it takes part in the
        function (a pre-call action or a taker); None otherwise."""
        by = self.accepts_by
        if by is None:
            return None
        takes_part = any(c.emulator is by for c in self.pre) or any(g.emulator is by for g in self.take)
        return by if takes_part else None


@dataclass
class Routing:
    emulators: list         # the emulators, highest level first
    roster: list            # every roster row, in the order of the configuration
    routes: list            # in slot order
    lists: dict             # name -> [enum names]
    customs: list           # (name, function) pairs, one per distinct signature
    accepted: dict = field(default_factory=dict)  # name -> [enum names GL accepts]

    def kind(self, name):
        return next(e for e in self.emulators if e.kind == name)


def split_top(text, sep):
    """Splits at `sep` outside parentheses, brackets and quotes."""
    parts, depth, cur, quoted = [], 0, '', False
    for ch in text:
        if ch == '"':
            quoted = not quoted
        if not quoted:
            depth += (ch in '([') - (ch in ')]')
        if ch == sep and depth == 0 and not quoted:
            parts.append(cur.strip())
            cur = ''
        else:
            cur += ch
    if cur.strip():
        parts.append(cur.strip())
    return parts


def split_top_keep(text, sep):
    """As split_top, keeping empty parts ('a; ; b' has three)."""
    parts, depth, cur = [], 0, ''
    for ch in text:
        depth += (ch in '([') - (ch in ')]')
        if ch == sep and depth == 0:
            parts.append(cur)
            cur = ''
        else:
            cur += ch
    return parts + [cur]


def split_words(text, word):
    """Splits at the word `word` outside parentheses and brackets."""
    parts, depth, cur = [], 0, []
    for token in re.split(r'(\s+)', text):
        depth += sum(token.count(c) for c in '([') - sum(token.count(c) for c in ')]')
        if token == word and depth == 0:
            parts.append(''.join(cur).strip())
            cur = []
        else:
            cur.append(token)
    parts.append(''.join(cur).strip())
    return [p for p in parts if p]


def _balanced(text):
    depth = 0
    for ch in text:
        depth += (ch in '([') - (ch in ')]')
        if depth < 0:
            return False
    return depth == 0


def _columns(line, count):
    cols = [c.strip() for c in split_top_bars(line)]
    return cols + [''] * (count - len(cols))


def split_top_bars(line):
    """A row's columns: '|' outside brackets and quotes separates them, so
    that a condition may say 'es2 | lacks:GL_X' inside brackets."""
    parts, depth, cur, quoted = [], 0, '', False
    for ch in line:
        if ch == '"':
            quoted = not quoted
        if not quoted:
            depth += (ch in '([{') - (ch in ')]}')
        if ch == '|' and depth == 0 and not quoted:
            parts.append(cur)
            cur = ''
        else:
            cur += ch
    parts.append(cur)
    return parts


def _lines(path):
    note_input(path)
    with open(path) as f:
        for number, line in enumerate(f, 1):
            line = line.rstrip('\n')
            if line.strip() and not line.lstrip().startswith('#'):
                yield f'{os.path.basename(path)}:{number}', line


_PROTO = re.compile(r'^(?P<ret>[\w:<> ]*?\w)\s+(?P<name>\w+)\((?P<params>.*)\)$')
_CALL = re.compile(r'^(?P<name>\w+)\s*\((?P<args>.*)\)$', re.S)
_ISSUE = re.compile(r'^(?P<how>emu|next)\s+(?P<name>gl\w+)\s*\((?P<args>.*)\)(?:\s+at\s+level\s+(?P<level>\d+))?$')
_WORD = re.compile(r'\b[A-Za-z_]\w*\b')
# A word that is no member of a scope or a structure (not after '::' or '.'):
# only such a word can name a parameter.
_UNQUALIFIED_WORD = re.compile(r'(?<![\w:.])[A-Za-z_]\w*\b')


def _yes(text, where, what):
    if text not in ('yes', 'no', 'on', 'off'):
        raise DataError(f'{where}: {what} must be yes or no, not {text!r}')
    return text in ('yes', 'on')


def default_data_dir():
    """gen/data, where the build reads the roster before any generation."""
    return os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), 'data')


def _folders(text):
    """A column of folder names separated by spaces; '-' for none."""
    return [] if text in ('', '-') else text.split()


def library_declarations(roster):
    """The library of each built emulator's folder, as the build declares it:
    'emu/<folder> PUBLIC ... PRIVATE ...', in the roster's order."""
    lines = []
    for e in roster:
        if e.built:
            words = [e.folder]
            words += ['PUBLIC'] + e.public if e.public else []
            words += ['PRIVATE'] + e.private if e.private else []
            lines.append(' '.join(words))
    return lines


def load_roster(data_dir):
    roster = []
    for where, line in _lines(os.path.join(data_dir, 'emu_emulators.txt')):
        cols = _columns(line, 17)
        (kind, level, member, name, key, default, read, creation, built, header, public, private,
         reissue, report, doc, off, stopped) = cols[:17]
        if creation not in ('rule', 'never', 'none'):
            raise DataError(f'{where}: creation must be rule, never or none, not {creation!r}')
        if reissue not in ('own', 'table', '-'):
            raise DataError(f'{where}: re-issue must be own or table, not {reissue!r}')
        e = Emulator(kind, int(level) if level != '-' else 0, member if member != '-' else '', name, key,
                     _yes(default, where, 'the default'), _yes(read, where, 'read'), creation,
                     _yes(built, where, 'built'), header if header != '-' else '',
                     _folders(public), _folders(private), reissue,
                     int(report), doc, where, off if off != '-' else '', stopped if stopped != '-' else '')
        if e.creation == 'rule' and not (e.off and e.stopped):
            raise DataError(f'{where}: an emulator its rule creates says what stops where a setting turns it off')
        if e.emulates and (not e.level or not e.member):
            raise DataError(f'{where}: {kind} needs a level and a context member')
        if e.built and (not e.header or not e.emulates):
            raise DataError(f'{where}: a built emulator names the header of its folder')
        if e.built and not e.public + e.private:
            raise DataError(f'{where}: a built emulator names the folders its folder uses')
        if e.folder in e.public + e.private:
            raise DataError(f'{where}: {kind}\'s folder {e.folder} names itself among the folders it uses')
        roster.append(e)
    for attr in ('kind', 'name', 'key', 'report'):
        values = [getattr(e, attr) for e in roster]
        if len(set(values)) != len(values):
            raise DataError(f'emu_emulators.txt: two rows share a {attr}')
    levels = [e.level for e in roster if e.emulates]
    if sorted(levels) != list(range(1, len(levels) + 1)):
        raise DataError('emu_emulators.txt: the levels must be 1, 2, 3, ... once each')
    if sorted(e.report for e in roster) != list(range(1, len(roster) + 1)):
        raise DataError('emu_emulators.txt: the report positions must be 1, 2, 3, ... once each')
    return roster


def _parse_params(text, where):
    params = []
    for decl in split_top(text, ','):
        pm = re.match(r'^(.*?)(\w+)$', decl)
        if not pm:
            raise DataError(f'{where}: cannot read parameter {decl!r}')
        params.append((pm.group(1).strip(), pm.group(2)))
    return params


def _load_declared_ops(data_dir, by_kind):
    for where, line in _lines(os.path.join(data_dir, 'emu_operations.txt')):
        kind, proto, target, doc = _columns(line, 4)[:4]
        m = _PROTO.match(proto)
        if kind not in by_kind:
            raise DataError(f'{where}: no emulator {kind!r} in the roster')
        if not m:
            raise DataError(f'{where}: cannot read operation {proto!r}')
        op = Operation(m.group('name'), m.group('ret'), _parse_params(m.group('params'), where), doc, True)
        if op.name in by_kind[kind].ops:
            raise DataError(f'{where}: {kind}.{op.name} is declared twice')
        if target:
            op.target, op.target_where = target, where
        by_kind[kind].ops[op.name] = op


def _load_lists(data_dir, enum_names, file_name='emu_es2_lists.txt'):
    lists = {}
    path = os.path.join(data_dir, file_name)
    if not os.path.exists(path):
        return lists
    for where, line in _lines(path):
        name, enums = _columns(line, 2)[:2]
        lists[name] = enums.split()
        unknown = [e for e in lists[name] if e not in enum_names]
        if unknown:
            raise DataError(f'{where}: unknown enums {unknown}')
    return lists


class RowParser:
    """Turns the columns of one row into cases of one GL function."""

    def __init__(self, model, by_kind, lists, where, codes=None, accepted=None):
        self.model, self.by_kind, self.lists, self.where = model, by_kind, lists, where
        self.codes = codes or {}
        self.accepted = accepted or {}
        self.by_name = {f.name: f for f in model.functions}
        self.known = set(model.known_extensions)

    def fail(self, text):
        raise DataError(f'{self.where}: {text}')

    # Operations.

    def resolve_nested(self, expr, emulator, used):
        """Turns calls of the emulator's declared operations inside an argument
        into calls through its table, with the context first."""
        if emulator is None:
            return expr

        def repl(m):
            op = emulator.ops.get(m.group(1))
            if op is None or not op.declared:
                return m.group(0)
            if op not in used:
                used.append(op)
            rest = expr[m.end():]
            return f'Emu::{emulator.table}.{op.name}(ctx' + ('' if rest.lstrip().startswith(')') else ', ')
        return re.sub(r'\b(\w+)\(\s*', repl, expr)

    def op_call(self, text, emulator, function, ret, unentered=False):
        m = _CALL.match(text.strip())
        if not m:
            self.fail(f'cannot read call {text!r}')
        name, args = m.group('name'), split_top(m.group('args'), ',')
        types = {p.name: p.type for p in function.params}
        for a in args:
            if a in self.codes and self.codes[a].constant and a not in types:
                emulator.codes.setdefault(a, self.codes[a])
        args = [self.code_value(a, types) for a in args]
        op = emulator.ops.get(name)
        if op is None:
            # Derived from the GL function: every argument is one of its parameters.
            if any(a not in types for a in args):
                self.fail(f'{emulator.kind}.{name} takes more than parameters; declare it in emu_operations.txt')
            op = Operation(name, ret, [(types[a], a) for a in args])
            emulator.ops[name] = op
        elif not op.declared:
            derived = [types.get(a) for a in args]
            if op.ret != ret or derived != [t for t, _ in op.params]:
                self.fail(f'{emulator.kind}.{name} is used with two signatures')
        if len(args) != len(op.params):
            self.fail(f'{emulator.kind}.{name} takes {len(op.params)} arguments')
        if op.declared and ret == 'bool' and op.ret != 'bool':
            self.fail(f'{emulator.kind}.{name} decides the case and must return bool')
        if op.unentered is not None and op.unentered != unentered:
            self.fail(f'{emulator.kind}.{name} is called both by an entering case and by another')
        op.unentered = unentered
        used = [op]
        resolved = [self.resolve_nested(a, emulator, used) for a in args]
        if unentered and len(used) > 1:
            self.fail('an entering case\'s operation takes no nested operation')
        context = f'Emu::Unentered(ctx, {emulator.level})' if unentered else 'ctx'
        call_text = f'Emu::{emulator.table}.{op.name}(' + ', '.join([context] + resolved) + ')'
        step = Step('op', call_text, op, ops_used=used)
        step.args = args
        return step

    def code_value(self, arg, params):
        """An argument that is a named code stands for its number; a code may
        not hide a parameter of the function."""
        if arg not in self.codes:
            return arg
        if arg in params:
            self.fail(f'{arg!r} is both a code (emu_sets.txt) and a parameter')
        return self.codes[arg].number

    def issued_call(self, text, emulator, allow_level):
        m = _ISSUE.match(text.strip())
        if not m:
            return None
        target = self.by_name.get(m.group('name'))
        if target is None:
            self.fail(f'no slot for {m.group("name")}')
        args = split_top(m.group('args'), ',')
        if len(args) != len(target.params):
            self.fail(f'{target.name} takes {len(target.params)} arguments, not {len(args)}')
        level = m.group('level')
        if level and not allow_level:
            self.fail('only the filter issues a call at a raised level')
        used = []
        resolved = [self.resolve_nested(a, emulator, used) for a in args]
        how = m.group('how')
        if how == 'next':
            expr = f'Emu::nextLayer<Slot::{target.name}>(ctx, Logging::enableDriver)({", ".join(resolved)})'
        else:
            expr = f'{reissue_function(emulator, target, level is not None)}({", ".join(resolved)})'
        return Step(how, expr, function=target, at_level=int(level) if level else None, ops_used=used)

    # Conditions.

    def condition(self, text, emulator, function, ops):
        """The C++ text of a when-condition: atoms joined by 'and' and 'or'
        ('and' binds closer), each atom possibly preceded by 'not' and any
        part grouped in parentheses."""
        disjuncts = split_words(text, 'or')
        out = []
        for disjunct in disjuncts:
            conj = [self.atom(a, emulator, function, ops) for a in split_words(disjunct, 'and')]
            out.append(' && '.join(conj))
        if len(out) == 1:
            return out[0]
        return ' || '.join(f'({c})' if '&&' in c else c for c in out)

    def atom(self, text, emulator, function, ops):
        text = text.strip()
        if text.startswith('not '):
            return '!' + self.atom(text[4:], emulator, function, ops)
        if text.startswith('(') and text.endswith(')') and _balanced(text[1:-1]):
            return '(' + self.condition(text[1:-1], emulator, function, ops) + ')'
        if text in PROFILE_TESTS:
            return PROFILE_TESTS[text]
        m = re.match(r'^(\w+)\s+in\s+(\w+)$', text)
        if m:
            if m.group(1) not in {p.name for p in function.params}:
                self.fail(f'{m.group(1)!r} is no parameter of {function.name}')
            if m.group(2) not in self.accepted:
                self.fail(f'no list {m.group(2)!r} of accepted enums (emu_accepted_lists.txt)')
            return f'Emu::Accepted::{m.group(2)}({m.group(1)})'

        if text.startswith('[') and text.endswith(']'):
            expr = text[1:-1].strip()
            names = {p.name for p in function.params}
            for word in _UNQUALIFIED_WORD.findall(re.sub(r'"[^"]*"', '', expr)):
                if word.islower() and word not in names and word not in ('ctx',):
                    self.fail(f'{word!r} in [{expr}] is no parameter of {function.name}')
            return f'({expr})'
        m = re.match(r'^(has|lacks):(GL_\w+)$', text)
        if m:
            if m.group(2) not in self.known:
                self.fail(f'{m.group(2)} has no flag in the driver description (extensions.txt)')
            flag = f'(ctx->contextInfo && ctx->contextInfo->{m.group(2).lower()})'
            return flag if m.group(1) == 'has' else '!' + flag
        m = re.match(r'^nodriver:(gl\w+)$', text)
        if m:
            if m.group(1) not in self.by_name:
                self.fail(f'no slot for {m.group(1)}')
            return f'!ctx->dispatcher.driver.slots[Slot::{m.group(1)}]'
        m = re.match(r'^next:(gl\w+\(.*\))$', text)
        if m:
            step = self.issued_call('next ' + m.group(1), emulator, False)
            return step.text
        if emulator is not None and _CALL.match(text):
            step = self.op_call(text, emulator, function, 'bool')
            ops += [op for op in step.ops_used if op not in ops]
            return step.text
        self.fail(f'cannot read condition {text!r}')

    # Stages.

    def take_case(self, words, cond_text, calls_text, emulator, function):
        case = Case(emulator, 'take', where=self.where)
        if not words or words[0] not in FORMS:
            self.fail(f'unknown taking form {" ".join(words)!r}')
        case.form, rest = words[0], words[1:]
        if case.form == 'reissues-through-table':
            case.form = 'reissues'   # the roster says how each emulator re-issues
        takes_test = FORMS[case.form][0]
        if takes_test or (case.form == 'block' and rest and rest[0] in PROFILE_TESTS):
            if not rest or rest[0] not in PROFILE_TESTS:
                self.fail(f'{case.form} needs a profile test')
            case.test, rest = rest[0], rest[1:]
        if rest[:1] == ['as']:
            if case.form not in REISSUING_FORMS or len(rest) < 2 or rest[1] not in self.by_name:
                self.fail('as names the GL function a re-issuing form issues')
            case.reissue_as, rest = self.by_name[rest[1]], rest[2:]
            if len(case.reissue_as.params) != len(function.params):
                self.fail(f'{case.reissue_as.name} does not take the arguments of {function.name}')
        if rest[:1] == ['nobreak'] and case.form == 'block':
            case.hook, rest = False, rest[1:]
        if rest:
            self.fail(f'cannot read {" ".join(rest)!r}')
        if cond_text:
            case.condition = self.condition(cond_text, emulator, function, case.condition_ops)
        if case.form == 'block':
            if emulator.kind != 'Filt':
                self.fail('only the filter blocks calls')
            if case.test and cond_text:
                self.fail('a block takes its test either after its name or after when')
            if case.test:
                case.condition = PROFILE_TESTS[case.test]
            text = calls_text or BLOCK_TEXTS.get(case.test or cond_text.strip(), '')
            if not text:
                self.fail('this block needs its warning text in the calls column')
            case.text = text.strip('"').replace('{name}', function.name)
            return case
        if case.form == 'custom':
            if not re.match(r'^\w+$', calls_text):
                self.fail('a custom case names its hand-written route')
            case.custom = calls_text
            return case
        if case.form == 'drops':
            if calls_text:
                self.fail('drops calls nothing')
            return case
        texts = split_top(calls_text, ';')
        if not texts and case.form not in ('then-reissues', 'drops-if'):
            self.fail('the case calls nothing')
        for i, text in enumerate(texts):
            last = i == len(texts) - 1
            issued = self.issued_call(text, emulator, emulator.kind == 'Filt')
            if issued:
                if case.form != 'rewrite':
                    self.fail('only a rewrite issues calls; use the rewrite form')
                case.steps.append(issued)
                continue
            if case.form in DECIDING_FORMS and last:
                ret = 'bool'
            elif case.form in ('answers', 'enters') and last and not function.returns_void:
                ret = function.ret.strip()
            else:
                ret = 'void'
            case.steps.append(self.op_call(text, emulator, function, ret, unentered=case.form == 'enters'))
        if case.form == 'rewrite' and not any(s.kind != 'op' for s in case.steps):
            self.fail('a rewrite issues at least one call')
        if case.form == 'enters' and (len(case.steps) != 1 or cond_text):
            self.fail('an entering case is one operation without a condition')
        return case

    def pre_case(self, words, cond_text, calls_text, emulator, function):
        if words or cond_text:
            self.fail('a pre-call action has no form and no condition')
        case = Case(emulator, 'pre', where=self.where)
        for text in split_top(calls_text, ';'):
            if self.issued_call(text, emulator, False):
                self.fail('a pre-call action issues no call of its own')
            case.steps.append(self.op_call(text, emulator, function, 'void'))
        if not case.steps:
            self.fail('the pre-call action calls nothing')
        return case


def reissue_function(emulator, function, raised=False):
    """How an emulator issues a GL call through the emulation table: the
    table's own slot read directly, or the walk from the emulation table."""
    if emulator is None or emulator.reissue == 'table' or raised:
        return f'Emu::throughEmulation<Slot::{function.name}>(ctx)'
    return f'Emu::ownFunction<Slot::{function.name}>(ctx)'


def _attach_targets(case, targets_text, where):
    """The target column: one entry per operation of the row that is not a
    nested one, in the order they appear; an empty entry is given elsewhere."""
    if not targets_text:
        return
    ops = list(case.condition_ops) + [s.op for s in case.steps if s.kind == 'op']
    targets = [t.strip() for t in split_top_keep(targets_text, ';')]
    if len(targets) != len(ops):
        raise DataError(f'{where}: {len(targets)} targets for {len(ops)} operations')
    steps = [s for s in case.steps if s.kind == 'op']
    for i, (op, target) in enumerate(zip(ops, targets)):
        if not target:
            continue
        # The row names the parameters by its own function's names; the entry
        # by the operation's.
        step = steps[i - len(case.condition_ops)] if i >= len(case.condition_ops) else None
        if step is not None:
            renames = {a: n for a, (_, n) in zip(step.args, op.params) if re.match(r'^\w+$', a) and a != n}
            if renames:
                target = _WORD.sub(lambda m: renames.get(m.group(0), m.group(0)), target)
        if op.target and op.target != target:
            raise DataError(f'{where}: {case.emulator.kind}.{op.name} already has the target {op.target!r} '
                            f'({op.target_where})')
        op.target, op.target_where = target, where


def load(model, data_dir):
    roster = load_roster(data_dir)
    emulators = sorted([e for e in roster if e.emulates], key=lambda e: -e.level)
    by_kind = {e.kind: e for e in emulators}
    _load_declared_ops(data_dir, by_kind)
    enum_names = {name for name, _ in model.enums}
    lists = _load_lists(data_dir, enum_names)
    accepted = _load_lists(data_dir, enum_names, 'emu_accepted_lists.txt')
    by_name = {f.name: f for f in model.functions}
    routes = {}

    sets, codes = _load_sets(data_dir, by_name)

    for path in sorted(glob.glob(os.path.join(data_dir, 'emu_routes_*.txt'))):
        for where, line in _lines(path):
            names, stage_text, calls_text, targets, doc = _columns(line, 5)[:5]
            for name in _row_names(names, sets, where):
                function = by_name.get(name)
                if function is None:
                    raise DataError(f'{where}: no slot for {name}')
                clash = RESERVED & {p.name for p in function.params}
                if clash:
                    raise DataError(f'{where}: {name} has a parameter named {clash}')
                route = routes.setdefault(name, Route(function))
                route.rows.append((where, line))
                parser = RowParser(model, by_kind, lists, where, codes, accepted)
                _add_row(parser, route, stage_text, calls_text, targets, doc, by_kind)

    customs = {}
    _check_object_bound_back(routes.values(), by_kind)
    for route in routes.values():
        _check_route(route)
        for group in route.take:
            for case in group.cases:
                if case.form == 'custom':
                    customs.setdefault((case.custom, route.function.param_list(names=False)),
                                       (case.custom, route.function))
    for e in emulators:
        for op in e.ops.values():
            if e.built and not op.target:
                where = op.target_where or (op.uses and op.uses[0]) or e.where
                raise DataError(f'{e.kind}.{op.name} ({where}): a built emulator\'s operation needs its target '
                                '(\'?\' first while the emulator does not provide it yet)')
            if e.built and op.provided:
                _check_target(e, op)
    ordered = sorted(routes.values(), key=lambda r: r.function.slot)
    return Routing(emulators, roster, ordered, lists, list(customs.values()), accepted)


def _load_sets(data_dir, by_name):
    """emu_sets.txt: the named sets of GL functions the rows name as `@set`
    (`set name = ...`, `set name += ...`, members or other sets), and the
    named codes an operation's argument may give instead of a number
    (`code name = number`, or `code name = number (constant)` for a code
    that is the number of a C++ constant of the emulator's)."""
    path = os.path.join(data_dir, 'emu_sets.txt')
    if not os.path.exists(path):
        return {}, {}
    declared, codes, where_of = {}, {}, {}
    for where, line in _lines(path):
        m = re.match(r'^set\s+([\w-]+)\s*(\+?=)\s*(.*)$', line.strip())
        if m:
            name, how, members = m.groups()
            if (how == '=') == (name in declared):
                raise DataError(f'{where}: set {name} ' + ('is declared twice' if how == '=' else 'is not declared yet'))
            where_of.setdefault(name, where)
            for member in members.split():
                if not member.startswith('@') and member not in by_name:
                    raise DataError(f'{where}: no slot for {member}')
                declared.setdefault(name, []).append((where, member))
            continue
        m = re.match(r'^code\s+(\w+)\s*=\s*(-?\d+)(?:\s*\(\s*([\w:]+)\s*\))?$', line.strip())
        if m:
            if m.group(1) in codes:
                raise DataError(f'{where}: code {m.group(1)} is declared twice')
            codes[m.group(1)] = Code(m.group(2), m.group(3))
            continue
        raise DataError(f'{where}: cannot read {line.strip()!r} '
                        '(set name = ..., set name += ..., code name = number [(constant)])')

    sets = {}

    def members_of(name, where, path):
        if name not in declared:
            raise DataError(f'{where}: no set {name} (emu_sets.txt)')
        if name in path:
            raise DataError(f'{where_of[name]}: set {name} contains itself')
        if name not in sets:
            found = []
            for member_where, member in declared[name]:
                inner = members_of(member[1:], member_where, path + [name]) if member.startswith('@') else [member]
                for function in inner:
                    if function in found:
                        raise DataError(f'{member_where}: {function} is twice in set {name}')
                    found.append(function)
            sets[name] = found
        return sets[name]

    for name in declared:
        members_of(name, where_of[name], [])
    return sets, codes


def _row_names(text, sets, where):
    """A row's names column: GL functions and sets (`@set`), then the
    members left out, `except glX (reason), @set (reason)`; every exception
    is a member and gives its reason. A set's members come in its order."""
    named, _, exceptions = text.partition(' except ')
    names = []
    for word in named.split():
        if word.startswith('@'):
            if word[1:] not in sets:
                raise DataError(f'{where}: no set {word[1:]} (emu_sets.txt)')
            names += sets[word[1:]]
        else:
            names.append(word)
    if not exceptions.strip():
        if 'except' in named.split():
            raise DataError(f'{where}: except names the members it leaves out')
        return names
    if not any(w.startswith('@') for w in named.split()):
        raise DataError(f'{where}: only a row that names a set has exceptions')
    left_out = []
    for item in split_top(exceptions, ','):
        m = re.match(r'^(@?[\w-]+)\s*\(([^()]+)\)$', item)
        if not m:
            raise DataError(f'{where}: the exception {item!r} needs its reason: glX (why) or @set (why)')
        what = m.group(1)
        if what.startswith('@'):
            if what[1:] not in sets:
                raise DataError(f'{where}: no set {what[1:]} (emu_sets.txt)')
            members = sets[what[1:]]
        else:
            members = [what]
        for member in members:
            if member not in names:
                raise DataError(f'{where}: the exception {member} is not named by the row')
            if member in left_out:
                raise DataError(f'{where}: {member} is left out twice')
            left_out.append(member)
    return [n for n in names if n not in left_out]


def _check_target(emulator, op):
    """A target calls a member function of the emulator (`Member(...)`), of one
    of its data members (`record.member(...)`), or a hand-written adapter
    (`Adapt::name(...)`)."""
    if not re.match(r'^(?:Adapt::\w+|(?:\w+\.)?\w+)(?:<[^()]*>)?\(.*\)$', op.target):
        raise DataError(f'{op.target_where}: cannot read the target {op.target!r} '
                        '(Member(...), record.member(...) or Adapt::name(...))')


def _split_stage(text):
    """'take Filt rewrite when es2 & has:GL_X' -> (['take', 'Filt', 'rewrite'], 'es2 & has:GL_X')."""
    m = re.search(r'\s+when\s+', text)
    if not m:
        return text.split(), ''
    return text[:m.start()].split(), text[m.end():].strip()


def _add_row(parser, route, stage_text, calls_text, targets, doc, by_kind):
    words, cond_text = _split_stage(stage_text)
    stage = words[0] if words else ''
    function = route.function
    params = {p.name for p in function.params}
    if stage in ('pre', 'take'):
        emulator = by_kind.get(words[1] if len(words) > 1 else '')
        if emulator is None:
            parser.fail(f'no emulator {words[1] if len(words) > 1 else ""!r} in the roster (emu_emulators.txt)')
        if stage == 'pre':
            case = parser.pre_case(words[2:], cond_text, calls_text, emulator, function)
            if any(c.emulator is emulator for c in route.pre):
                parser.fail(f'{emulator.kind} has two pre-call actions for {function.name}')
            route.pre.append(case)
            route.pre.sort(key=lambda c: -c.emulator.level)
        else:
            case = parser.take_case(words[2:], cond_text, calls_text, emulator, function)
            group = next((g for g in route.take if g.emulator is emulator), None)
            if group is None:
                group = TakeGroup(emulator)
                route.take.append(group)
                route.take.sort(key=lambda g: -g.emulator.level)
            elif group.cases[-1].ends and not group.cases[-1].condition:
                parser.fail(f'{emulator.kind} already ends {function.name} without a condition')
            if group.cases and 'enters' in (case.form, group.cases[0].form):
                parser.fail(f'an entering case is the only case of {emulator.kind} for {function.name}')
            group.cases.append(case)
        _attach_targets(case, targets, parser.where)
        for step in case.steps:
            if step.op is None:
                continue
            use = f'{function.name} {stage} {case.form}'.strip()
            if use not in step.op.uses:
                step.op.uses.append(use)
            if doc and not step.op.doc and not step.op.declared:
                step.op.doc = doc
        for op in case.condition_ops:
            use = f'{function.name} {stage} condition'
            if use not in op.uses:
                op.uses.append(use)
    elif stage == 'check':
        if cond_text or len(words) != 3 or words[1] not in params or words[2] not in parser.lists:
            parser.fail('check needs a parameter and a list')
        route.check = (words[1], words[2])
    elif stage == 'passon':
        cond = ' '.join(words[1:]) + (' when ' + cond_text if cond_text else '')
        if cond.startswith('when '):
            cond = cond[5:]
        step = parser.issued_call('next ' + calls_text, None, False)
        if not cond or step is None:
            parser.fail('passon needs a condition and a call')
        route.passon.append((parser.condition(cond, None, function, []), step))
    elif stage == 'accepts':
        by = by_kind.get(words[3]) if len(words) == 4 and words[2] == 'by' else None
        if cond_text or len(words) not in (2, 4) or (len(words) == 4 and by is None) or \
                words[1] not in REFUSAL_ERRORS or not calls_text:
            parser.fail('accepts needs its error (enum, value or operation), optionally by an emulator, and a test')
        if by is not None and route.accepts_by not in (None, by):
            parser.fail(f'{function.name} accepts by one emulator only')
        route.accepts_by = by or route.accepts_by
        route.accepts.append((parser.condition(calls_text, None, function, []), REFUSAL_ERRORS[words[1]]))
    elif stage == 'zero':
        if len(words) != 3 or words[1] not in params or not words[2].isdigit():
            parser.fail('zero needs an output parameter and a count')
        route.zero = (words[1], int(words[2]))
    elif stage == 'forward':
        if len(words) != 1 or calls_text:
            parser.fail('forward stands alone')
        route.forward = True
    else:
        parser.fail(f'unknown stage {stage!r}')


# The operations through which the direct-state-access emulator puts the
# application's vertex array object or array buffer back: a call before
# which it runs one depends on that binding.
_OBJECT_RESTORES = {'RestoreVao', 'RestoreBuffer', 'RestoreBufferTarget', 'RestoreBufferTargets', 'Restore'}

# Calls the vertex-array-object emulator answers that read no object's state.
_NO_OBJECT_STATE = {'glGenVertexArrays'}


def _check_object_bound_back(routes, by_kind):
    """Immediate mode leaves its own vertex array object and array buffer
    bound after glEnd and binds the application's back before the next call
    that reads or changes them. So every call the vertex-array-object
    emulator acts on, or before which the direct-state-access emulator puts
    either back, needs a case of the fixed-function emulator: a missing one
    would meet the emulator's bindings instead of the application's (set
    vertex-array-calls gives the calls that have no other case)."""
    if 'Iff' not in by_kind or 'Vao' not in by_kind:
        return
    missing = []
    for route in routes:
        cases = list(route.pre) + [c for g in route.take for c in g.cases]
        kinds = {c.emulator.kind for c in cases}
        depends = 'Vao' in kinds or any(
            c.emulator.kind == 'Dsa' and any(s.op is not None and s.op.name in _OBJECT_RESTORES for s in c.steps)
            for c in cases)
        if depends and 'Iff' not in kinds and route.function.name not in _NO_OBJECT_STATE:
            missing.append(route)
    if missing:
        raise DataError(f'{missing[0].rows[0][0]}: ' + ' '.join(r.function.name for r in missing) +
                        ' depend on the bound vertex array object or array buffer but have no case of Iff, '
                        'which binds the application\'s back first (set vertex-array-calls, emu_sets.txt)')


def _check_route(route):
    name = route.function.name
    takers = {g.emulator.kind for g in route.take}
    if route.forward and (route.pre or route.take or route.check or route.passon or route.accepts):
        raise DataError(f'{route.rows[0][0]}: {name} forwards, so it has no other row')
    if route.accepts and not (route.pre or route.take):
        raise DataError(f'{route.rows[0][0]}: {name} accepts what GL accepts only where an emulator takes part')
    for case in route.pre:
        if case.emulator.kind in takers:
            raise DataError(f'{case.where}: {case.emulator.kind} both acts before and takes {name}')
    drops = any(c.form in ('block', 'drops') for g in route.take for c in g.cases)
    if route.zero and not drops and not route.check:
        raise DataError(f'{route.rows[0][0]}: zero applies only to calls a block, a drop or the check ends')
    for group in route.take:
        for case in group.cases:
            uses_answer = any('answer' in a for s in case.steps for a in getattr(s, 'args', []))
            if uses_answer and route.function.returns_void:
                raise DataError(f'{case.where}: only a function with a result has an answer')
            last = case.steps[-1] if case.steps else None
            if (case.form == 'rewrite' and not route.function.returns_void and last is not None
                    and last.kind != 'op' and last.function.returns_void):
                raise DataError(f'{case.where}: {name} returns what its last call returns')
