#!/usr/bin/env python3
"""Generates the layer's per-function C++ code from gl.xml and gen/data.

Every module zorvel_gen/emit_*.py is an emitter: it offers
`outputs(parts)`, the files it writes (their names below the prefix
generated/, whether each is a library source, a header or a test-support
source, and the source folder whose library it belongs to: "gl" for the GL
types and the slot layout that every folder sees, "test" for test support),
and `emit(model, out_dir, parts)`. Each file opens with a banner naming its
emitter and the input files it was made from. After the emitters, the run
writes generated/index.tsv: for every function the file and line of its
entry point, debug, emulation and logging functions. New families of
generated code are new emitters; nothing here changes.
"""
import argparse
import importlib
import os
import pkgutil
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import zorvel_gen  # noqa: E402
from zorvel_gen import explain, index, registry, routing, writer  # noqa: E402
from zorvel_gen.errors import DataError  # noqa: E402


def emitters():
    names = sorted(m.name for m in pkgutil.iter_modules(zorvel_gen.__path__) if m.name.startswith('emit_'))
    return [importlib.import_module(f'zorvel_gen.{n}') for n in names]


def main():
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument('--gl-xml', default='/usr/share/khronos-api/gl.xml')
    ap.add_argument('--data', default=os.path.join(HERE, 'data'))
    ap.add_argument('--out', help='where the generated code goes (default for --explain: build/generated)')
    ap.add_argument('--parts', type=int, default=8,
                    help='how many translation units large families are split into')
    ap.add_argument('--list', choices=('sources', 'headers', 'test', 'public', 'emulators'),
                    help='print the files of one kind that a run writes, and write nothing; emulators: '
                         'the library of each built emulator of the roster, one a line, as '
                         '"FOLDER PUBLIC ... PRIVATE ..."')
    ap.add_argument('--library', help='with --list: only the files of this source folder\'s library')
    ap.add_argument('--explain', metavar='NAME',
                    help='print what the generator knows of one GL function and where each piece comes from')
    args = ap.parse_args()

    if args.explain:
        model = registry.load(args.gl_xml, args.data)
        out = args.out or os.path.join(os.path.dirname(HERE), 'build', 'generated')
        print('\n'.join(explain.explain(model, args.gl_xml, out, args.explain)))
        return
    if args.list == 'emulators':
        # Read without gl.xml, like the file lists: the build asks before any generation.
        print('\n'.join(routing.library_declarations(routing.load_roster(args.data))))
        return
    if not args.out:
        ap.error('--out is required')

    if args.list:
        files = [name for e in emitters() for name, kind, library in e.outputs(args.parts)
                 if kind == args.list and args.library in (None, library)]
        print(';'.join(writer.output_path(args.out, name, args.list) for name in files))
        return

    model = registry.load(args.gl_xml, args.data)
    for e in emitters():
        writer.begin(e.__name__.rsplit('.', 1)[-1])
        e.emit(model, args.out, args.parts)
        writer.finish()
    index.build(args.out, model)


if __name__ == '__main__':
    try:
        main()
    except DataError as e:
        # The data's mistakes (a row that names nothing, a count that GL may
        # refuse) fail the build with their message alone; any other error
        # is the generator's own, and keeps its traceback.
        sys.exit(f'generate.py: {e}')
