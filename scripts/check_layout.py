#!/usr/bin/env python3
"""Holds the source tree to its layout.

Every folder below src/zorvel is a library that src/zorvel/CMakeLists.txt
declares with the folders it uses:

    zorvel_library(core PUBLIC util gl PRIVATE log)

or, for an emulator's folder, that a built row of the emulator roster
(gen/data/emu_emulators.txt) declares in its columns public and private.

A file may include a header of its own folder, of a folder its folder names,
and of a folder that one of those names as PUBLIC (what the compiler's include
path gives a target). A header that another folder includes may include only
what that folder sees too: its own folder and the PUBLIC side. A header only
its own folder includes (emu/iff/internal.h) is private to the folder. The declarations form no cycle.
Hand-written includes are written from src/zorvel as root ("core/context.h");
generated headers are included as "generated/<name>" and belong to the folder
the generator gives them. No source file lies directly in src/zorvel, and no
hand-written file carries the project's name or a generated file's suffix.
A message's source position is ZORVEL_HERE (util/source_position.h), never
__FILE__/__LINE__ or a file name typed by hand. Every generated file opens
with the banner that names its emitter and says not to edit it (a public
header's a block comment, since applications compile it as C89 too), and every
row of generated/index.tsv points at the line that defines its function.

With --libraries DIR it checks the built static libraries in DIR instead: no
library uses a symbol that only a folder it does not declare (directly or
through the folders it declares) defines, so the link order never hides an
upward call.

A folder may also declare an order of its own files in rooms.txt, from the
top room down ("room: file file ..."): every file of the folder is in one
room, and a file includes only headers of its own room and of the rooms
below it.

Run as: check_layout.py SOURCE_DIR [GENERATED_DIR] or check_layout.py
SOURCE_DIR --libraries DIR. Each fault is printed as file:line: text (or
library: text); the exit status is 1 when there is one.
"""
import os
import re
import subprocess
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
HAND_POSITION = re.compile(r'__FILE__|__LINE__|"src/zorvel/')
POSITION_MACRO = os.path.join('util', 'source_position.h')
DECLARATION = re.compile(r'^\s*zorvel_library\(([^)]*)\)', re.M)
# The word of init's declaration that stands for every emulator's folder.
EMULATOR_FOLDERS = '${emulator_folders}'
SOURCE_SUFFIXES = ('.h', '.cpp', '.hpp')
# Headers every library may include: the text formatter, itself header-only
# and independent of the layer.
OPEN_PREFIXES = ('boost/',)


def declarations(source_dir):
    """folder -> {'PUBLIC': [...], 'PRIVATE': [...]}, and folder -> 'file:line' of its declaration.
    The emulators' folders are declared by the built rows of the roster, which
    src/zorvel/CMakeLists.txt reads (generate.py --list emulators); init names
    them all as EMULATOR_FOLDERS."""
    path = os.path.join(source_dir, 'src', 'zorvel', 'CMakeLists.txt')
    text = open(path).read()
    folders, places = {}, {}
    emulators = roster_declarations(source_dir)
    for m in DECLARATION.finditer(text):
        words = m.group(1).split()
        if words[0].startswith('$'):
            continue  # the loop over the roster's declarations
        folder, deps, scope = words[0], {'PUBLIC': [], 'PRIVATE': []}, 'PUBLIC'
        for w in words[1:]:
            if w in deps or w == 'DIRECTORY':
                scope = w
            elif scope == 'DIRECTORY':
                scope = 'PUBLIC'
            elif w == EMULATOR_FOLDERS:
                deps[scope] += [f for f, _, _ in emulators]
            else:
                deps[scope].append(w)
        folders[folder] = deps
        places[folder] = f'{path}:{text.count(chr(10), 0, m.start()) + 1}'
    for folder, deps, place in emulators:
        folders[folder] = deps
        places[folder] = place
    return folders, places


def roster_declarations(source_dir):
    """(folder, {'PUBLIC': [...], 'PRIVATE': [...]}, 'file:line') of each built emulator of the roster."""
    sys.path.insert(0, os.path.join(source_dir, 'gen'))
    from zorvel_gen import routing  # noqa: E402  (the generator, standard library only)
    data = os.path.join(source_dir, 'gen', 'data')
    return [(e.folder, {'PUBLIC': list(e.public), 'PRIVATE': list(e.private)},
             os.path.join(data, e.where)) for e in routing.load_roster(data) if e.built]


def declared_in(places, folder):
    """The file that declares the folder's library."""
    return places[folder].rsplit(':', 1)[0]


def public_closure(folders, folder, seen=None):
    """The folder and every folder its users see through PUBLIC declarations."""
    seen = set() if seen is None else seen
    if folder in seen:
        return seen
    seen.add(folder)
    for dep in folders.get(folder, {}).get('PUBLIC', []):
        public_closure(folders, dep, seen)
    return seen


def visible(folders, folder):
    """What a source file of the folder may include."""
    seen = {folder}
    for scope in ('PUBLIC', 'PRIVATE'):
        for dep in folders[folder][scope]:
            seen |= public_closure(folders, dep)
    return seen


def cycle(folders):
    """A cycle of declarations as a list of folders, or None."""
    state = {}

    def visit(f, path):
        state[f] = 'open'
        for dep in folders.get(f, {}).get('PUBLIC', []) + folders.get(f, {}).get('PRIVATE', []):
            if state.get(dep) == 'open':
                return path[path.index(dep):] + [dep] if dep in path else path + [dep]
            if dep not in state:
                found = visit(dep, path + [dep])
                if found:
                    return found
        state[f] = 'done'
        return None

    for f in folders:
        if f not in state:
            found = visit(f, [f])
            if found:
                return found
    return None


def generated_owners(source_dir):
    """generated file name -> the folder it belongs to, as the generator says."""
    sys.path.insert(0, os.path.join(source_dir, 'gen'))
    import generate  # noqa: E402  (the generator, standard library only)
    owners = {}
    for emitter in generate.emitters():
        for name, _kind, owner in emitter.outputs(1):
            owners[re.sub(r'_\d+\.gen\.', '_N.gen.', name)] = owner
    return owners


def owner_of_generated(owners, name):
    return owners.get(re.sub(r'_\d+\.gen\.', '_N.gen.', name))


def source_files(root):
    for d, _, files in os.walk(root):
        for name in sorted(files):
            if name.endswith(SOURCE_SUFFIXES) or name == 'linear':
                yield os.path.join(d, name)


def check(source_dir, generated_dir):
    faults = []
    folders, places = declarations(source_dir)
    zorvel = os.path.join(source_dir, 'src', 'zorvel')
    platform = os.path.join(source_dir, 'src', 'platform')
    owners = generated_owners(source_dir)

    for folder, deps in folders.items():
        for dep in deps['PUBLIC'] + deps['PRIVATE']:
            if dep not in folders:
                faults.append(f'{places[folder]}: {folder} names {dep}, which is not declared')
    loop = cycle(folders)
    if loop:
        faults.append(f'{places[loop[0]]}: the declarations form a cycle: {" -> ".join(loop)}')

    for name in sorted(os.listdir(zorvel)):
        if os.path.isfile(os.path.join(zorvel, name)) and name != 'CMakeLists.txt':
            faults.append(f'{os.path.join(zorvel, name)}:1: a file directly in src/zorvel; it belongs in a folder')

    def resolve(include):
        """The folder a quoted include names, or None when it names no file of the layer."""
        if include.startswith(OPEN_PREFIXES):
            return 'open'
        if include.startswith('generated/'):
            return owner_of_generated(owners, include[len('generated/'):])
        if os.path.isfile(os.path.join(zorvel, include)):
            return os.path.dirname(include)
        if os.path.isfile(os.path.join(platform, include)):
            return 'platform'
        return None

    def check_file(path, folder, line_texts, exposed_header):
        if folder not in folders:
            faults.append(f'{path}:1: folder {folder} has no zorvel_library declaration in src/zorvel/CMakeLists.txt '
                          f'nor a built row in gen/data/emu_emulators.txt')
            return
        may = visible(folders, folder)
        exposed = set()
        for dep in folders[folder]['PUBLIC']:
            exposed |= public_closure(folders, dep)
        exposed.add(folder)
        for number, text in enumerate(line_texts, 1):
            if HAND_POSITION.search(text) and not path.endswith(POSITION_MACRO):
                faults.append(f'{path}:{number}: a source position typed by hand; write ZORVEL_HERE')
            m = INCLUDE.match(text)
            if not m:
                continue
            target = resolve(m.group(1))
            if target == 'open':
                continue
            if target is None:
                faults.append(f'{path}:{number}: "{m.group(1)}" is no header of the layer; write it from src/zorvel '
                              f'as root ("core/context.h") or as "generated/<name>"')
            elif target not in may:
                faults.append(f'{path}:{number}: {folder} includes {m.group(1)} of {target}, which {folder} does not use '
                              f'(declare it in {declared_in(places, folder)})')
            elif exposed_header and target not in exposed:
                faults.append(f'{path}:{number}: a header of {folder} that other folders include includes '
                              f'{m.group(1)}, but {folder} uses {target} only PRIVATE')

    files = [(path, os.path.dirname(os.path.relpath(path, zorvel))) for path in source_files(zorvel)]
    files += [(path, 'platform') for path in source_files(platform)]
    generated = []
    if generated_dir:
        for path in source_files(os.path.join(generated_dir, 'generated')):
            owner = owner_of_generated(owners, os.path.basename(path))
            if owner is None:
                faults.append(f'{path}:1: the generator does not name this file')
            elif owner != 'test':
                generated.append((path, owner))
    texts = {}
    included_from = {}  # header path -> the folders whose files include it
    for path, folder in files + generated:
        with open(path, errors='replace') as f:
            texts[path] = f.read().splitlines()
        for text in texts[path]:
            m = INCLUDE.match(text)
            if m:
                included_from.setdefault(m.group(1), set()).add(folder)

    def exposed_header(path, folder, include_name):
        return not path.endswith('.cpp') and bool(included_from.get(include_name, set()) - {folder})

    for path, folder in files:
        rel = os.path.relpath(path, zorvel)
        name = os.path.basename(rel)
        if folder == 'platform':
            include_name = os.path.relpath(path, platform)
        else:
            include_name = rel
            if name.lower().startswith('zorvel'):
                faults.append(f'{path}:1: a hand-written file is named by what it holds, without the project\'s name')
            if '.gen.' in name:
                faults.append(f'{path}:1: .gen. marks generated files; a hand-written file may not carry it')
        check_file(path, folder, texts[path], exposed_header(path, folder, include_name))
    for path, owner in generated:
        check_file(path, owner, texts[path], exposed_header(path, owner, 'generated/' + os.path.basename(path)))
    faults += check_rooms(zorvel)
    if generated_dir:
        faults += check_generated(source_dir, generated_dir)
    return faults


ROOMS = 'rooms.txt'


def rooms_of(folder_path):
    """file name -> (room index, room name) from the folder's rooms.txt, and
    file name -> 'path:line' of its entry; None where the folder declares no
    order."""
    path = os.path.join(folder_path, ROOMS)
    if not os.path.isfile(path):
        return None
    order, rooms, places = [], {}, {}
    with open(path) as f:
        for number, line in enumerate(f, 1):
            line = line.split('#', 1)[0].strip()
            if not line:
                continue
            room, _, names = line.partition(':')
            room = room.strip()
            if room not in order:
                order.append(room)
            for name in names.split():
                rooms[name] = (order.index(room), room)
                places[name] = f'{path}:{number}'
    return rooms, places


def check_rooms(zorvel):
    """The includes inside each folder that declares rooms follow its order."""
    faults = []
    for d, _, _ in os.walk(zorvel):
        declared = rooms_of(d)
        if declared is None:
            continue
        rooms, places = declared
        folder = os.path.relpath(d, zorvel)
        names = sorted(n for n in os.listdir(d) if n.endswith(SOURCE_SUFFIXES))
        for name in names:
            if name not in rooms:
                faults.append(f'{os.path.join(d, name)}:1: in no room of {os.path.join(d, ROOMS)}')
        for name in set(rooms) - set(names):
            faults.append(f'{places[name]}: {name} is no file of {folder}')
        for name in names:
            if name not in rooms:
                continue
            path = os.path.join(d, name)
            with open(path, errors='replace') as f:
                for number, text in enumerate(f, 1):
                    m = INCLUDE.match(text)
                    if not m or os.path.dirname(m.group(1)) != folder:
                        continue
                    target = os.path.basename(m.group(1))
                    if target in rooms and rooms[target][0] < rooms[name][0]:
                        faults.append(f'{path}:{number}: {name} of room {rooms[name][1]} includes {target} of '
                                      f'room {rooms[target][1]}, above it ({os.path.join(d, ROOMS)})')
    return faults


LAYER_PREFIX = {'entry': 'z', 'debug': 'debug_', 'emulation': 'emu_', 'logging': 'log_'}


def check_generated(source_dir, generated_dir):
    """The banners of the generated files and the rows of their index."""
    faults = []
    folder = os.path.join(generated_dir, 'generated')
    # The public headers' banner is a block comment: applications compile
    # them as C89 too, which has no line comments.
    for root, opening in ((folder, '// Generated by gen/zorvel_gen/'),
                          (os.path.join(generated_dir, 'include', 'zorvel'), '/* Generated by gen/zorvel_gen/')):
        for path in source_files(root):
            with open(path, errors='replace') as f:
                head = f.read(2000)
            if not head.startswith(opening) or 'Do not edit' not in head:
                faults.append(f'{path}:1: a generated file without the banner naming its emitter ({opening}...)')
    index = os.path.join(folder, 'index.tsv')
    if not os.path.isfile(index):
        return faults + [f'{index}:1: the generator wrote no index']
    lines = {}
    with open(index) as f:
        for number, row in enumerate(f, 1):
            if row.startswith('#'):
                continue
            function, layer, name, line = row.rstrip('\n').split('\t')
            if layer == 'road':
                continue
            base = generated_dir if name.startswith('generated/') else source_dir
            if name not in lines:
                with open(os.path.join(base, name), errors='replace') as g:
                    lines[name] = g.read().splitlines()
            text = lines[name][int(line) - 1] if 0 < int(line) <= len(lines[name]) else ''
            if f'{LAYER_PREFIX[layer]}{function}(' not in text:
                faults.append(f'{index}:{number}: {name}:{line} does not define the {layer} function of {function}')
    return faults


def symbols(library, which):
    """The demangled names a static library defines ('defined') or uses undefined ('undefined')."""
    flag = '--defined-only' if which == 'defined' else '--undefined-only'
    out = subprocess.run(['nm', '-C', flag, library], capture_output=True, text=True, check=True).stdout
    names = set()
    for line in out.splitlines():
        m = re.match(r'^(?:[0-9a-f]+)?\s+([A-Za-z])\s+(.*)$', line)
        if m and (which == 'undefined' or m.group(1) in 'TDBRVWu'):
            names.add(m.group(2))
    return names


def check_libraries(source_dir, library_dir):
    faults = []
    folders, places = declarations(source_dir)
    files = {f: os.path.join(library_dir, f'libzorvel_{f.replace("/", "_")}.a') for f in folders}
    files = {f: path for f, path in files.items() if os.path.isfile(path)}
    defined = {f: symbols(path, 'defined') for f, path in files.items()}

    def uses(folder, seen):
        for dep in folders[folder]['PUBLIC'] + folders[folder]['PRIVATE']:
            if dep not in seen:
                seen.add(dep)
                uses(dep, seen)
        return seen

    for folder, path in files.items():
        allowed = set().union(*(defined.get(f, set()) for f in uses(folder, {folder})))
        for name in sorted(symbols(path, 'undefined') - allowed):
            owners = [f for f in defined if name in defined[f]]
            if owners:
                faults.append(f'{path}: {folder} uses {name} of {", ".join(owners)}, which {folder} does not declare '
                              f'in {declared_in(places, folder)}')
    return faults


def main():
    if len(sys.argv) == 4 and sys.argv[2] == '--libraries':
        faults = check_libraries(sys.argv[1], sys.argv[3])
    elif len(sys.argv) in (2, 3):
        faults = check(sys.argv[1], sys.argv[2] if len(sys.argv) == 3 else None)
    else:
        sys.exit(__doc__)
    for fault in faults:
        print(fault)
    if faults:
        print(f'{len(faults)} layout fault(s)')
        sys.exit(1)
    print('layout: everything follows the declared folder dependencies')


if __name__ == '__main__':
    main()
