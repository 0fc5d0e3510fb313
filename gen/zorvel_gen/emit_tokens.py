"""The enum-name table: one registry name per GL value, and the GL error texts.

Every enum name of the covered GL and OpenGL ES versions and of the known
extensions is a candidate for its value. Of the candidates of one value the
table keeps the first in this order:
  1. names that are not bit flags before bit flags (a value that only bit
     flags carry gets no entry, unless the data names it);
  2. names without a vendor suffix before suffixed ones;
  3. unsuffixed names by the earliest desktop GL version that has them (the
     imaging subset counts as GL 1.2; names of no desktop version come last);
     suffixed names by suffix: KHR, AMD, ARB, EXT, OES, the others, APPLE;
  4. byte order of the names.
gen/data/enum_names.tsv then removes, names and renames single values.
"""
from .errors import DataError
from .registry import data_rows
from .writer import write, path, include

SUFFIX_RANK = {'KHR': 0, 'AMD': 1, 'ARB': 2, 'EXT': 3, 'OES': 4, 'APPLE': 6}
OTHER_SUFFIX_RANK = 5
NO_DESKTOP_VERSION = (99, 99)
IMAGING = 'GL_ARB_imaging'


def outputs(parts):
    return [('token_table.gen.h', 'headers', 'info'), ('token_table.gen.cpp', 'sources', 'info')]


def read_rules(rows):
    rules = {'cover': {}, 'absent': [], 'name': {}, 'rename': [], 'error': []}
    for kind, *cols in rows:
        if kind == 'cover':
            rules['cover'][cols[0]] = tuple(int(n) for n in cols[1].split('.'))
        elif kind == 'absent':
            rules['absent'].append((int(cols[0], 16), int(cols[1], 16)))
        elif kind == 'name':
            rules['name'][int(cols[0], 16)] = cols[1]
        elif kind == 'rename':
            rules['rename'].append((int(cols[0], 16), int(cols[1], 16), cols[2], cols[3]))
        elif kind == 'error':
            rules['error'].append((int(cols[0], 16), cols[1]))
        else:
            raise DataError(f'enum_names.tsv: unknown row kind {kind!r}')
    return rules


def covered_names(registry, known_extensions, cover):
    """The candidate names, and the earliest desktop version of each unsuffixed one."""
    names, desktop = set(), {}
    for feature in registry.features:
        highest = cover.get(feature.api)
        if highest is None or feature.number > highest:
            continue
        names.update(feature.enums)
        if feature.api == 'gl':
            for n in feature.enums:
                desktop[n] = min(desktop.get(n, feature.number), feature.number)
    for ext in known_extensions:
        if ext not in registry.extensions:
            continue  # the layer's own and some retired ones
        enums = registry.extensions[ext].enums
        names.update(enums)
        if ext == IMAGING:
            for n in enums:
                desktop[n] = min(desktop.get(n, (1, 2)), (1, 2))
    return names, desktop


def vendor_suffixes(registry):
    return {name.split('_')[1] for name in registry.extensions}


def choose_names(registry, known_extensions, rules):
    names, desktop = covered_names(registry, known_extensions, rules['cover'])
    vendors = vendor_suffixes(registry)

    def order(name, is_bit_flag):
        suffix = name.rsplit('_', 1)[-1]
        if suffix not in vendors:
            return (is_bit_flag, 0, desktop.get(name, NO_DESKTOP_VERSION), 0, name)
        return (is_bit_flag, 1, (0, 0), SUFFIX_RANK.get(suffix, OTHER_SUFFIX_RANK), name)

    candidates = {}
    for name in names:
        for value, is_bit_flag in registry.enum_values[name]:
            candidates.setdefault(value, []).append(order(name, is_bit_flag))
    table = {}
    for value, keys in candidates.items():
        best = min(keys)
        if not best[0]:
            table[value] = best[-1]
    for first, last in rules['absent']:
        for value in range(first, last + 1):
            table.pop(value, None)
    for first, last, old, new in rules['rename']:
        for value in range(first, last + 1):
            if value in table and table[value].endswith(old):
                table[value] = table[value][:-len(old)] + new
    table.update(rules['name'])
    return table


def emit(model, out_dir, parts):
    rules = read_rules(data_rows(model, 'enum_names.tsv'))
    table = choose_names(model.registry, model.known_extensions, rules)

    h = ['#pragma once', '// The enum-name table and the GL error texts, sorted by value.', '',
         'namespace Zorvel {', 'namespace Token {', '',
         'struct ValueText {', '  unsigned int value;', '  const char* text;', '};', '',
         'extern const ValueText enumNames[];',
         'extern const unsigned int enumNameCount;',
         'extern const ValueText errorTexts[];',
         'extern const unsigned int errorTextCount;',
         '', '}  // namespace Token', '}  // namespace Zorvel', '']
    write(path(out_dir, f'token_table.gen.h'), '\n'.join(h))

    c = [include('token_table.gen.h'), '', 'namespace Zorvel {', 'namespace Token {', '',
         'const ValueText enumNames[] = {']
    c += [f'  {{0x{value:08X}u, "{name}"}},' for value, name in sorted(table.items())]
    c += ['};', f'const unsigned int enumNameCount = {len(table)};', '',
          'const ValueText errorTexts[] = {']
    c += [f'  {{0x{value:04X}u, "{text}"}},' for value, text in sorted(rules['error'])]
    c += ['};', f'const unsigned int errorTextCount = {len(rules["error"])};', '',
          '}  // namespace Token', '}  // namespace Zorvel', '']
    write(path(out_dir, f'token_table.gen.cpp'), '\n'.join(c))
