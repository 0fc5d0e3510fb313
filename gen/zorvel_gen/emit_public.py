"""The public header <zorvel/zgl.h>: every exported `zgl...` prototype with
the GL types and tokens they use, for C and C++ applications. It includes
nothing of the layer's own, and it coexists with <GL/gl.h>, <GL/glext.h> and
<GL/glcorearb.h> in either order: a type another GL header defines already
is left out (gen/data/public_types.tsv), a token is defined only where none
is yet. It is C89 as much as C++98: block comments, nothing newer."""
import os
import re

from .render import load_rows
from .writer import write_public

NAME = re.compile(r'\(\s*\*\s*(\w+)\)|(\w+)\s*;\s*$')
GUARD = 'ZORVEL_ZGL_H'


def outputs(parts):
    return [('zgl.h', 'public', 'include')]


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
        raise ValueError(f'public_types.tsv names types the registry lacks: {sorted(unknown)}')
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
