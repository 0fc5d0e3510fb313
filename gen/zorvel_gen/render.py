"""How a log line shows one argument of a GL call: shared by the
application-call lines of the entry points and the driver-call lines of the
logging layer. A rendering is a name with an optional argument, e.g.
"mode", "array(4)", "texparam(pname)"; `default_rendering` picks one by the
parameter's type and registry length, and data rows override it.

An application line is written before the call and leaves its outputs out;
a driver line is written after it and shows them (`driver_rendering`), and
shows the result (`result_rendering`)."""
import re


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
    """The name and the argument text of a rendering ("array(4)": "array", "4")."""
    m = re.match(r'^(\w+)(?:\((.*)\))?$', rendering)
    if not m:
        raise ValueError(f'cannot read rendering {rendering!r}')
    return m.group(1), m.group(2)


def render(p, rendering):
    """The print argument that shows parameter p."""
    name = p.name
    kind, arg = parse(rendering)
    if kind == 'enum':
        return f'Zorvel::Token::toString(static_cast<GLenum>({name}))'
    if kind == 'bool':
        return f'Zorvel::Token::toString(static_cast<GLboolean>({name}))'
    if kind == 'mode':
        return f'Zorvel::Token::GLmodeToString({name})'
    if kind == 'clearmask':
        return f'Zorvel::Token::GLclearToString({name})'
    if kind == 'pushattrib':
        return f'Zorvel::Token::GLpushAttribToString({name})'
    if kind == 'internalformat':
        return f'Zorvel::Token::internalFormatToString({name})'
    if kind == 'glenum':
        return f'Zorvel::Token::GLenumToString({name})'
    if kind == 'texparam':
        return f'Zorvel::Token::GLTexParameterToString({arg}, {name})'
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
    if kind == 'quote':
        return f'boost::print::quote(reinterpret_cast<const char*>({name}))'
    if kind == 'string':
        return f'Zorvel::DriverLine::text({name}, {arg})'
    if kind == 'text':
        length, _, rule = (a.strip() for a in arg.partition(','))
        rules = {'': 'ifNegative', 'zero': 'ifZero', 'exact': 'never'}
        return (f'Zorvel::CallText::counted({name}, {length}, '
                f'Zorvel::CallText::Terminated::{rules[rule]})')
    if kind == 'texts':
        count, _, lengths = (a.strip() for a in arg.partition(','))
        return f'Zorvel::CallText::countedList({name}, {count}, {lengths})'
    if kind == 'address':
        return f'static_cast<const void*>({name})'
    if kind == 'pointer':
        return (f'boost::print::optional(reinterpret_cast<const void*>({name}), '
                f'static_cast<bool>(Zorvel::Logging::pointers))')
    raise ValueError(f'unknown rendering {rendering!r}')


def load_rows(path, width):
    rows = []
    with open(path) as f:
        for line in f:
            if line.startswith('#') or not line.strip():
                continue
            cells = line.rstrip('\n').split('\t')
            if len(cells) != width:
                raise ValueError(f'{path}: expected {width} columns: {line!r}')
            rows.append(cells)
    return rows
