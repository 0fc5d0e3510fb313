"""The rendering table: how the application line and the driver line show
each argument, read from gen/data/render.

Every *.tsv file of that folder but defaults.tsv holds function rows:

    function  parameter  lines  rendering

where parameter is a parameter name or "return" (the result, driver line
only) and lines is "both", "app" or "driver". One meaning has one home: a
parameter that both lines show alike has one "both" row, never an "app" and
an identical "driver" row, and never a "both" row beside a row of one line.

defaults.tsv holds family defaults:

    first  last  lines  selector  rendering

for the functions of the slots first..last; a selector is one or more of
"name=X" (a parameter of that name), "type=T" (a parameter of that type,
const and blanks ignored) and "array" (a pointer the call reads whose
registry length the rule by type shows as an element list), blank-separated;
all must hold.

A parameter of one line takes its function's row, else the first family
default that matches, else the rule by type (render.py). Every choice comes
with where it was made, for `generate.py --explain`. A choice that reads
the application's memory by a count naming a parameter (a `token`
converter's count among its further arguments) is refused unless the count
is one call of a bound function or marked "all(...)" (render.COUNTED_KINDS
says why and which functions bound); counts.tsv holds the bounded rows of what
the rule by type would show by gl.xml's lengths."""
import glob
import os
from dataclasses import dataclass

from . import render
from .errors import DataError
from .writer import note_input

LINES = ('both', 'app', 'driver')
DEFAULTS = 'defaults.tsv'


@dataclass
class Choice:
    rendering: str
    why: str            # a row's file:line, or "rule by type"


@dataclass
class Row:
    function: str
    parameter: str
    lines: str
    rendering: str
    where: str


@dataclass
class Default:
    first: int
    last: int
    lines: str
    name: str
    type: str
    array: bool
    rendering: str
    where: str

    def matches(self, f, p, line):
        if self.lines not in ('both', line) or not (self.first <= f.slot <= self.last):
            return False
        if self.name and p.name != self.name:
            return False
        if self.array and not render.default_rendering(p).startswith('array('):
            return False
        return not self.type or _type_key(p.type) == self.type


def _type_key(ctype):
    return ctype.replace('const', '').replace(' ', '')


def _rows(path, root):
    rel = os.path.relpath(path, root)
    note_input(path)
    with open(path) as f:
        for number, line in enumerate(f, 1):
            if line.startswith('#') or not line.strip():
                continue
            yield f'{rel}:{number}', line.rstrip('\n').split('\t')


class Table:
    def __init__(self, model, folder):
        self.model = model
        self.known = {f.name: f for f in model.all_functions()}
        self.rows = {}          # (function, parameter) -> {lines: Row}
        self.defaults = []
        self.files = []
        self.root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(folder))))
        for path in sorted(glob.glob(os.path.join(folder, '*.tsv'))):
            self.files.append(path)
            if os.path.basename(path) == DEFAULTS:
                self._read_defaults(path)
            else:
                self._read_rows(path)

    # -- reading -------------------------------------------------------------

    def _read_rows(self, path):
        for where, cells in _rows(path, self.root):
            if len(cells) != 4:
                raise DataError(f'{where}: expected function, parameter, lines, rendering')
            fn, param, lines, rendering = cells
            f = self.known.get(fn)
            if f is None:
                raise DataError(f'{where}: unknown function {fn}')
            if lines not in LINES:
                raise DataError(f'{where}: lines must be one of {", ".join(LINES)}, not {lines!r}')
            if param == 'return':
                if lines != 'driver' or f.returns_void:
                    raise DataError(f'{where}: only a driver row can show the result of a function that has one')
            else:
                p = next((q for q in f.params if q.name == param), None)
                if p is None:
                    raise DataError(f'{where}: {fn} has no parameter {param!r}')
                self._check_fits(where, f, p, rendering)
            render.check(rendering)
            known = {q.name for q in f.params}
            if lines == 'driver' and not f.returns_void:
                known.add(render.RESULT)
            unknown = render.names_used(rendering) - known
            if unknown:
                raise DataError(f'{where}: {rendering!r} names {sorted(unknown)}, no parameters of {fn}')
            homes = self.rows.setdefault((fn, param), {})
            if lines in homes:
                raise DataError(f'{where}: {fn} {param} has a {lines} row already at {homes[lines].where}')
            if 'both' in homes or (lines == 'both' and homes):
                other = next(iter(homes.values()))
                raise DataError(f'{where}: {fn} {param} has a row for {other.lines} at {other.where}: '
                                 'a "both" row stands alone')
            same = homes.get('app' if lines == 'driver' else 'driver')
            if same and same.rendering == rendering:
                raise DataError(f'{where}: {fn} {param} renders alike in both lines: '
                                 f'one "both" row in place of this and {same.where}')
            homes[lines] = Row(fn, param, lines, rendering, where)

    @staticmethod
    def _check_fits(where, f, p, rendering):
        kind, _ = render.parse(rendering)
        pointer = '*' in p.type or render.base_type(p.type) in render.HANDLE_TYPES
        if kind == 'hex' and pointer:
            raise DataError(f'{where}: {f.name} {p.name} is a pointer: "address" shows its value')
        if kind in ('address', 'pointer', 'array', 'bytes', 'raw', 'rawempty', 'quote', 'text', 'marker',
                    'chars', 'strings', 'plainstrings', 'string') and not pointer:
            raise DataError(f'{where}: {f.name} {p.name} is no pointer: {kind} cannot show it')

    def _read_defaults(self, path):
        slots = {f.name: f.slot for f in self.model.functions}
        for where, cells in _rows(path, self.root):
            if len(cells) != 5:
                raise DataError(f'{where}: expected first, last, lines, selector, rendering')
            first, last, lines, selector, rendering = cells
            if first not in slots or last not in slots or slots[first] > slots[last]:
                raise DataError(f'{where}: {first}..{last} is no run of slots')
            if lines not in LINES:
                raise DataError(f'{where}: lines must be one of {", ".join(LINES)}')
            name = type_ = ''
            array = False
            for word in selector.split():
                key, _, value = word.partition('=')
                if word == 'array':
                    array = True
                elif key == 'name':
                    name = value
                elif key == 'type':
                    type_ = _type_key(value)
                else:
                    raise DataError(f'{where}: cannot read selector {word!r}')
            if not name and not type_ and not array:
                raise DataError(f'{where}: a family default needs a name, a type or "array"')
            render.check(rendering)
            self.defaults.append(Default(slots[first], slots[last], lines, name, type_, array, rendering, where))

    # -- choosing --------------------------------------------------------------

    def _row(self, f, param, line):
        homes = self.rows.get((f.name, param), {})
        return homes.get('both') or homes.get(line)

    def _default(self, f, p, line):
        if f.slot is None:
            return None
        return next((d for d in self.defaults if d.matches(f, p, line)), None)

    def choose(self, f, p, line):
        """How `line` ("app" or "driver") shows parameter p of f, and why.
        Refuses a choice that reads the application's memory by a count GL
        may refuse (render.unbounded_count): a row's, a family default's or
        the rule by type's, so that no row or new gl.xml function shows
        more than GL reads."""
        choice = self._choose(f, p, line)
        room = render.unwritten_room(choice.rendering)
        if room is not None:
            raise DataError(
                f'{f.name} {p.name}: the {line} line\'s rendering {choice.rendering!r} ({choice.why}) reads a buffer '
                f'by the room the call gives, {room!r}, which a refused call leaves unwritten: read it by what the '
                f'driver wrote, Zorvel::DriverLine::writtenChars(LENGTH, room), with a row "written LENGTH" in '
                f'gen/data/log_variants.tsv')
        count = render.unbounded_count(choice.rendering, f.params)
        if count is not None:
            raise DataError(
                f'{f.name} {p.name}: the {line} line\'s rendering {choice.rendering!r} ({choice.why}) reads the '
                f'application\'s memory by {count!r}, more than GL reads of a call it refuses: name as the count '
                f'one call of a bound function ({", ".join(n + "..." for n in render.BOUND_NAMESPACES)}; '
                f'src/zorvel/dispatch/line_bounds.h), mark it "all({count})" where GL reads that count whenever '
                f'it reads at all, or show a "pointer"')
        return choice

    def _choose(self, f, p, line):
        row = self._row(f, p.name, line)
        if row:
            return Choice(row.rendering, row.where)
        rule = render.default_rendering(p) if line == 'app' else render.driver_rendering(p)
        if rule == 'omit':
            return Choice('omit', 'rule by type (an output or a callback)' if line == 'app'
                          else 'rule by type (a callback)')
        if line == 'driver' and render.default_rendering(p) == 'omit':
            return Choice(rule, 'rule by type (an output without a row shows its address)')
        d = self._default(f, p, line)
        if d:
            return Choice(d.rendering, f'family default {d.where}')
        if rule.startswith('array(') and p.length:
            return Choice(rule, f'rule by type (gl.xml length {p.length})')
        return Choice(rule, 'rule by type')

    def app(self, f, p):
        return self.choose(f, p, 'app')

    def driver(self, f, p):
        return self.choose(f, p, 'driver')

    def result(self, f):
        """How the driver line shows the result of f, or None."""
        row = self._row(f, 'return', 'driver')
        if row:
            return Choice(row.rendering, row.where)
        rule = render.result_rendering(f.ret)
        return Choice(rule, 'rule by type') if rule else None

    def rows_of(self, name):
        """Every row of the table that names function `name`, in file order."""
        return sorted((r for (fn, _), homes in self.rows.items() if fn == name for r in homes.values()),
                      key=lambda r: (r.where.split(':')[0], int(r.where.split(':')[1])))


def load(model):
    return Table(model, os.path.join(model.data_dir, 'render'))
