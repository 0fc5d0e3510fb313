"""GL types and tokens: the registry's definitions, plus the layer's own."""
from .writer import write, path, include


def outputs(parts):
    return [('gl_types.gen.h', 'headers', 'gl')]


def emit(model, out_dir, parts):
    lines = ['#pragma once\n', '// Desktop GL types and tokens, as applications compiled against',
             '// current headers see them (64-bit pointers, GLintptr and GLint64).',
             '#include <stddef.h>', '#include <stdint.h>', '']
    lines += [t for t in model.types]
    lines += ['']
    for name, value in model.enums:
        lines.append(f'#ifndef {name}\n#define {name} {value}\n#endif')
    write(path(out_dir, f'gl_types.gen.h'), '\n'.join(lines) + '\n')
