"""How a log line shows one argument of a GL call: shared by the
application-call lines of the entry points and the driver-call lines of the
logging layer.

A rendering is a kind with optional arguments, e.g. "mode", "array(count*4)",
"token(GLTexParameterToString, pname)". `default_rendering` is the rule by
type; the rendering table (gen/data/render, see table.py) overrides it per
function and parameter, or per family of functions. `KINDS` is the whole
vocabulary: every rendering a row may name.

An application line is written before the call and leaves its outputs out;
a driver line is written after it and shows them (`driver_rendering`), and
shows the result (`result_rendering`)."""
import re

from .errors import DataError
from .routing import split_top
from .writer import note_input


INTEGER_TYPES = {'GLint', 'GLuint', 'GLsizei', 'GLshort', 'GLushort', 'GLint64', 'GLuint64',
                 'GLint64EXT', 'GLuint64EXT', 'GLintptr', 'GLsizeiptr', 'GLintptrARB',
                 'GLsizeiptrARB', 'GLfixed', 'GLclampx', 'GLhalfNV', 'GLhalf', 'GLhalfARB',
                 'GLhandleARB', 'GLvdpauSurfaceNV', 'GLbitfield'}
BYTE_TYPES = {'GLbyte', 'GLubyte', 'GLchar', 'GLcharARB'}
FLOAT_TYPES = {'GLfloat', 'GLdouble', 'GLclampf', 'GLclampd'}
STRING_TYPES = {'GLchar', 'GLcharARB', 'GLubyte'}
# Application callbacks have no item in either line.
CALLBACK_TYPES = {'GLDEBUGPROC', 'GLDEBUGPROCARB', 'GLDEBUGPROCAMD', 'GLDEBUGPROCKHR',
                  'GLLOGPROCZORVEL', 'GLVULKANPROCNV'}
# Handles that are pointers only by type: their value names the object, so
# it shows whatever pointer logging says.
HANDLE_TYPES = {'GLsync', 'struct _cl_context', 'struct _cl_event'}
# The name under which a driver line knows its function's result: a driver
# row may size an output by it (as many elements as the call says it wrote).
RESULT = 'driverResult'

# The vocabulary: kind -> (the arguments it takes, what it shows). An
# argument is a C++ expression over the function's parameter names, except
# the first argument of `token`, which names a converter of Zorvel::Token.
KINDS = {
    'number': ((), 'decimal by its type, floats by %g'),
    'byte': ((), 'a character-typed value as a number'),
    'enum': ((), 'the enum name (also of an integer that holds an enum)'),
    'bool': ((), 'GL_TRUE or GL_FALSE'),
    'mode': ((), 'the mode converter Token::GLmodeToString'),
    'internalformat': ((), '"1" to "4", else the enum name'),
    'token': (('converter', '...'), 'a Zorvel::Token converter; further arguments come first'),
    'hex': ((), 'an integer as hexadecimal digits of its width, whatever pointer logging says'),
    'address': ((), 'a pointer or handle value at pointer width, whatever pointer logging says'),
    'pointer': ((), 'the address while pointer logging is on, nothing while it is off'),
    'array': (('count',), 'the element list of count elements'),
    'bytes': (('count',), 'the element list of count unsigned bytes behind an untyped pointer'),
    'raw': (('count',), 'raw bytes in groups of four, count capped by the byte limit; NULL for null'),
    'rawempty': (('count',), 'as raw, but a null pointer shows the empty list'),
    'quote': ((), 'a NUL-terminated string in double quotes'),
    'text': (('length',), 'a string within length characters; a negative length: NUL-terminated'),
    'marker': (('length',), 'as text, and a length of 0 also means NUL-terminated'),
    'chars': (('length',), 'a string within length characters; none for a length of 0 or less'),
    'strings': (('count', '[lengths]'), 'count strings, each quoted, each within its length if given'),
    'plainstrings': (('count', '[lengths]'), 'as strings, without the quotes'),
    'string': (('size',), 'a character buffer the driver wrote, within size'),
    'omit': ((), 'no item and no separator'),
}

# The kinds that read the application's memory by their first argument, and
# `token`, whose converter reads it by any further argument that names a
# count (a parameter of an integer type: glPathCommandsNV's numCommands; an
# enum such as a pname is none). A count that names a parameter must be what
# GL reads: one call of a bound function, which judges the arguments as GL
# does, or a count marked "all(...)" where GL reads that count whenever it
# reads at all (glDeleteTextures' n: GL refuses only a negative n, which
# shows nothing). The bound functions are those of BOUND_NAMESPACES alone:
# the line bounds of src/zorvel/dispatch/line_bounds.h (Zorvel::Bound::), the
# application line's forms of dispatch/entry.h (Zorvel::Entry::), the line
# forms of the arguments (Zorvel::LineArg::, Zorvel::DriverLine::) and the
# sizes of info/helper.h (Zorvel::helper::size::); a call of any other
# function is no bound. The line of a refused call must read no more than
# GL: the application's line is written before any layer judges the call,
# the driver's after the driver refused it.
COUNTED_KINDS = {'array', 'bytes', 'raw', 'rawempty', 'text', 'marker', 'chars', 'strings', 'plainstrings',
                 'string'}
BOUND_NAMESPACES = ('Zorvel::Bound::', 'Zorvel::Entry::', 'Zorvel::LineArg::', 'Zorvel::DriverLine::',
                    'Zorvel::helper::size::')
_WHOLE = re.compile(r'^all\((.*)\)$', re.S)
_BOUND_CALL = re.compile(r'^(?:' + '|'.join(re.escape(n) for n in BOUND_NAMESPACES) + r')\w+\(')


def base_type(ctype):
    return ctype.replace('const', '').replace('*', '').strip()


def is_output(p):
    return '*' in p.type and not p.type.strip().startswith('const') and 'const' not in p.type


def default_rendering(p):
    """The rendering of a parameter by its type and registry length."""
    t = p.type.strip()
    base = base_type(t)
    if base in CALLBACK_TYPES:
        return 'omit'
    if base in HANDLE_TYPES:
        return 'address'
    if '*' not in t:
        if base == 'GLenum':
            return 'enum'
        if base == 'GLboolean':
            return 'bool'
        if base in BYTE_TYPES:
            return 'byte'
        if base in INTEGER_TYPES or base in FLOAT_TYPES:
            return 'number'
        return 'pointer'  # EGL images and other opaque handles
    if is_output(p):
        return 'omit'
    if t.count('*') == 1 and base in ('GLchar', 'GLcharARB') and not p.length:
        return 'quote'
    if t.count('*') == 1 and base in ('GLchar', 'GLcharARB') and re.match(r'^[A-Za-z_]\w*$', p.length):
        return f'text({p.length})'  # a string with a length parameter, read within it
    if t.count('*') == 1 and base != 'void' and p.length and not p.length.startswith('COMPSIZE'):
        return f'array({p.length})'
    return 'pointer'


def driver_rendering(p):
    """The driver line's rendering by type: as the application line, except
    that an output shows its address (its values only where a row says)."""
    rendering = default_rendering(p)
    if rendering == 'omit' and is_output(p):
        return 'pointer'
    return rendering


def result_rendering(ret):
    """The rendering of a function's result after " returned ", or None."""
    t = ret.strip()
    if t == 'void':
        return None
    base = base_type(t)
    if base in HANDLE_TYPES:
        return 'address'
    if '*' not in t:
        if base == 'GLenum':
            return 'enum'
        if base == 'GLboolean':
            return 'bool'
        if base in INTEGER_TYPES or base in FLOAT_TYPES:
            return 'number'
        return 'pointer'
    if t.startswith('const') and t.count('*') == 1 and base in STRING_TYPES:
        return 'quote'
    return 'pointer'


def parse(rendering):
    """The kind and the arguments of a rendering ("array(4)": "array", ["4"])."""
    m = re.match(r'^(\w+)(?:\((.*)\))?$', rendering.strip())
    if not m:
        raise DataError(f'cannot read rendering {rendering!r}')
    kind, text = m.group(1), m.group(2)
    return kind, split_top(text, ',') if text is not None else []


def check(rendering):
    """Raises DataError unless the rendering is one of the vocabulary's."""
    kind, args = parse(rendering)
    if kind not in KINDS:
        raise DataError(f'unknown rendering kind {kind!r} in {rendering!r}')
    wanted = KINDS[kind][0]
    required = [a for a in wanted if not a.startswith('[') and a != '...']
    optional = [a for a in wanted if a.startswith('[')]
    if len(args) < len(required) or ('...' not in wanted and len(args) > len(required) + len(optional)):
        raise DataError(f'{rendering!r}: {kind} takes {", ".join(wanted) or "no arguments"}')


def names_used(rendering):
    """The variables the arguments of a rendering refer to: identifiers that
    name no namespace and no function (`n` and `type` of
    "bytes(Zorvel::helper::size::callLists(n, type))")."""
    kind, args = parse(rendering)
    if kind == 'token':
        args = args[1:]
    text = ' '.join(args)
    return {m.group(1) for m in re.finditer(r'(?<![:\w])([A-Za-z_]\w*)\b(?!\s*(?:::|\())', text)} - {'nullptr'}


_OPERAND = re.compile(r'(?<![:\w])([A-Za-z_]\w*)\b(?!\s*(?:::|\())')


def widened(count):
    """A count expression whose arithmetic cannot overflow: every operand is
    taken as a 64-bit number first, so count*16 of a huge GLsizei stays the
    product (and a negative product still reads nothing)."""
    if count is None or not re.search(r'[*+]', count):
        return count
    return _OPERAND.sub(lambda m: f'static_cast<long long>({m.group(1)})', count)


def _one_call(text):
    """Whether text is a single call of a function of one of the
    BOUND_NAMESPACES, its parentheses closing at the end."""
    m = _BOUND_CALL.match(text)
    if not m:
        return False
    depth = 0
    for i in range(m.end() - 1, len(text)):
        depth += {'(': 1, ')': -1}.get(text[i], 0)
        if depth == 0:
            return i == len(text) - 1
    return False


def unmarked(count):
    """A count without its "all(...)" mark."""
    m = _WHOLE.match(count.strip()) if count else None
    return m.group(1) if m else count


def _bounded(count):
    count = count.strip()
    return bool(_WHOLE.match(count)) or _one_call(count)


def _is_count(p):
    return '*' not in p.type and base_type(p.type) in INTEGER_TYPES


def unwritten_room(rendering):
    """The room by which a rendering reads a character buffer the driver may
    not have written, else None: a `string` whose size is the room the call
    gives, marked "all(...)", and not the result by which the driver says it
    wrote (a refused call leaves the buffer as it was, perhaps without a
    NUL, and its room, which GL does not read then, may exceed it)."""
    kind, args = parse(rendering)
    if kind != 'string' or not args or not _WHOLE.match(args[0].strip()):
        return None
    return None if RESULT in names_used(f'array({unmarked(args[0])})') else args[0].strip()


def unbounded_count(rendering, params):
    """The count by which a rendering reads the application's memory when
    nothing bounds it to what GL reads, else None: a count that names one
    of `params` (a `token` argument that names one of a count's type) and
    is neither marked "all(...)" nor one call of a bound function."""
    kind, args = parse(rendering)
    if kind == 'token':
        counts = {p.name for p in params if _is_count(p)}
        return next((a.strip() for a in args[1:] if not _bounded(a) and names_used(f'array({a})') & counts), None)
    if kind not in COUNTED_KINDS or not args:
        return None
    count = args[0].strip()
    if _bounded(count):
        return None
    return count if names_used(f'array({count})') & {p.name for p in params} else None


def render(p, rendering):
    """The print argument that shows parameter p."""
    name = p.name
    kind, args = parse(rendering)
    if kind in COUNTED_KINDS and args:
        args = [unmarked(args[0])] + args[1:]
    if kind == 'token':
        args = args[:1] + [unmarked(a) for a in args[1:]]
    arg = args[0] if args else None
    if kind in ('array', 'bytes', 'raw', 'rawempty'):
        arg = widened(arg)
    if kind == 'enum':
        return f'Zorvel::Token::toString(static_cast<GLenum>({name}))'
    if kind == 'bool':
        return f'Zorvel::Token::toString(static_cast<GLboolean>({name}))'
    if kind == 'mode':
        return f'Zorvel::Token::GLmodeToString({name})'
    if kind == 'internalformat':
        return f'Zorvel::Token::internalFormatToString({name})'
    if kind == 'token':
        return f'Zorvel::Token::{args[0]}({", ".join(args[1:] + [name])})'
    if kind == 'hex':
        return f'boost::print::hex({name})'
    if kind == 'byte':
        return f'static_cast<int>({name})'
    if kind == 'number':
        return name
    if kind == 'array':
        return f'boost::print::array({name}, {arg})'
    if kind == 'bytes':
        return f'boost::print::array(static_cast<const GLubyte*>({name}), {arg})'
    if kind == 'raw':
        return f'Zorvel::LineArg::raw({name}, {arg})'
    if kind == 'rawempty':
        return f'Zorvel::LineArg::rawOrEmpty({name}, {arg})'
    if kind == 'quote':
        return f'boost::print::quote(reinterpret_cast<const char*>({name}))'
    if kind == 'text':
        return f'Zorvel::LineArg::text({name}, {arg})'
    if kind == 'marker':
        return f'Zorvel::LineArg::marker({name}, {arg})'
    if kind == 'chars':
        return f'Zorvel::LineArg::chars({name}, {arg})'
    if kind in ('strings', 'plainstrings'):
        lengths = args[1] if len(args) > 1 else 'nullptr'
        quoted = 'true' if kind == 'strings' else 'false'
        return f'Zorvel::LineArg::strings({name}, {arg}, {lengths}, {quoted})'
    if kind == 'string':
        return f'Zorvel::DriverLine::text({name}, {arg})'
    if kind == 'address':
        return f'static_cast<const void*>({name})'
    if kind == 'pointer':
        return (f'boost::print::optional(reinterpret_cast<const void*>({name}), '
                f'static_cast<bool>(Zorvel::Logging::pointers))')
    raise DataError(f'unknown rendering {rendering!r}')


def load_rows(path, width):
    rows = []
    note_input(path)
    with open(path) as f:
        for line in f:
            if line.startswith('#') or not line.strip():
                continue
            cells = line.rstrip('\n').split('\t')
            if len(cells) != width:
                raise DataError(f'{path}: expected {width} columns: {line!r}')
            rows.append(cells)
    return rows
