"""The known extensions of the driver description, and the registry's
extensions that the ES 2.0 driver table cannot serve.

known_extensions.gen.h lists the known extensions in flag order as an
X-macro, X(index, flag member, "name"), so that the record's bit-field
members, its look-up by name and its initialisation all come from one list.
extensions_beyond_es2.gen.cpp lists, sorted, every registry extension that
brings at least one command outside the ES 2.0 command set: the driver table
holds only those 142 functions, so such an extension is of no use even when
the driver offers it.
"""
from .errors import DataError
from .writer import write, path, include


def outputs(parts):
    return [('known_extensions.gen.h', 'headers', 'info'), ('extensions_beyond_es2.gen.cpp', 'sources', 'info')]


def flag_member(name):
    return name.lower()


def beyond_es2(model):
    es2 = set(model.es2_names)
    return sorted(x.name for x in model.registry.extensions.values()
                  if any(c not in es2 for c in x.commands))


def emit(model, out_dir, parts):
    known = model.known_extensions
    if len(set(known)) != len(known):
        raise DataError('extensions.txt lists an extension twice')
    h = ['#pragma once', '// The known extensions in flag order: X(index, flag member, "name").', '',
         f'#define ZORVEL_KNOWN_EXTENSION_COUNT {len(known)}', '',
         '#define ZORVEL_KNOWN_EXTENSIONS(X) \\']
    h += [f'  X({i}, {flag_member(n)}, "{n}") \\' for i, n in enumerate(known)]
    h += ['', 'namespace Zorvel {', '',
          '// Registry extensions with commands outside the ES 2.0 command set, sorted.',
          'extern const char* const extensionsBeyondES2[];',
          'extern const unsigned int extensionsBeyondES2Count;',
          '', '}  // namespace Zorvel', '']
    write(path(out_dir, f'known_extensions.gen.h'), '\n'.join(h))

    names = beyond_es2(model)
    c = [include('known_extensions.gen.h'), '', 'namespace Zorvel {', '',
         'const char* const extensionsBeyondES2[] = {']
    c += [f'  "{n}",' for n in names]
    c += ['};', f'const unsigned int extensionsBeyondES2Count = {len(names)};', '',
          '}  // namespace Zorvel', '']
    write(path(out_dir, f'extensions_beyond_es2.gen.cpp'), '\n'.join(c))
