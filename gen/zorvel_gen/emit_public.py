"""The public headers <zorvel/zgl.h>: every exported `zgl...` prototype with
the GL types and tokens they use, for C and C++ applications; and
<zorvel/gl_names.h>: each GL name as a macro for its `zgl...` name, for a
program written with plain GL names. zgl.h includes nothing of the layer's
own, and it coexists with <GL/gl.h>, <GL/glext.h> and <GL/glcorearb.h> in
either order: a type another GL header defines already is left out
(gen/data/public_types.tsv), a token is defined only where none is yet. Both
are C89 as much as C++98: block comments, nothing newer."""
import os
import re

from .errors import DataError
from .render import load_rows
from .writer import write_public

NAME = re.compile(r'\(\s*\*\s*(\w+)\)|(\w+)\s*;\s*$')
GUARD = 'ZORVEL_ZGL_H'
NAMES_GUARD = 'ZORVEL_GL_NAMES_H'


def outputs(parts):
    return [('zgl.h', 'public', 'include'), ('gl_names.h', 'public', 'include')]


def type_name(definition):
    """The name a C type definition defines, or None (an include, a struct declaration)."""
    if not definition.startswith(('typedef', '#ifdef')):
        return None
    for line in definition.splitlines():
        m = NAME.search(line)
        if m and line.startswith('typedef'):
            return m.group(1) or m.group(2)
    return None


def guarded_type(definition, macros):
    if not macros:
        return [definition]
    condition = ' && '.join(f'!defined({m})' for m in macros)
    return [f'#if {condition}', definition, '#endif']


def emit(model, out_dir, parts):
    guards = {name: macros.split() for name, macros in load_rows(os.path.join(model.data_dir, 'public_types.tsv'), 2)}
    known = {type_name(t) for t in model.types}
    unknown = set(guards) - known
    if unknown:
        raise DataError(f'public_types.tsv names types the registry lacks: {sorted(unknown)}')
    lines = [f'#ifndef {GUARD}', f'#define {GUARD}', '',
             '/* The exported entry points of Zorvel, one zgl... function per GL function,',
             '   with the GL types and tokens they use. C and C++; include it alone or',
             '   after (or before) <GL/gl.h> and <GL/glext.h>. */',
             '#include <stddef.h>', '#include <stdint.h>', '']
    for t in model.types:
        lines += guarded_type(t, guards.get(type_name(t), []))
    lines.append('')
    for name, value in model.enums:
        lines.append(f'#ifndef {name}\n#define {name} {value}\n#endif')
    lines += ['', '#ifdef __cplusplus', 'extern "C" {', '#endif', '']
    lines += [f'{f.ret} z{f.name}({f.param_list()});' for f in model.all_functions()]
    lines += ['', '#ifdef __cplusplus', '}', '#endif', '', f'#endif  /* {GUARD} */', '']
    write_public(out_dir, 'zgl.h', '\n'.join(lines))
    write_public(out_dir, 'gl_names.h', '\n'.join(names_header(model)))


def names_header(model):
    """gl_names.h: included before <GL/gl.h> and <GL/glext.h>, it renames
    their prototypes too, which then declare the zgl... functions a second
    time with the same types; GL_GLEXT_PROTOTYPES included."""
    lines = [f'#ifndef {NAMES_GUARD}', f'#define {NAMES_GUARD}', '',
             '/* Each GL function name as a macro for the name of its Zorvel entry point',
             '   (glBegin is zglBegin), for a program written with plain gl... names:',
             '   include it before any GL header (or give -include zorvel/gl_names.h on',
             '   the command line). The prototypes of <GL/gl.h> and <GL/glext.h> that',
             '   follow then declare the zgl... functions again, in agreement with',
             '   <zorvel/zgl.h>; their function-pointer types (PFNGL...PROC) keep their',
             '   names. Only what is compiled with it is renamed: a library built',
             '   against the system\'s GL (GLU and the like) still calls the system\'s',
             '   GL, whose current context is not a desktop one. */',
             '#include <zorvel/zgl.h>', '']
    lines += [f'#define {f.name} z{f.name}' for f in model.all_functions()]
    lines += ['', f'#endif  /* {NAMES_GUARD} */', '']
    return lines
