"""The index of the generated code: for every GL function, where each layer's
function of it is defined (entry point, debug, emulation, logging), as file
and line, and the roads a call of it takes (roads.py): with driver lines and
without, its emulators present or absent, the functions it reaches in order.
The definitions are found in the texts the emitters wrote, so they always
point at the lines as written."""
import os
import re

from . import roads as call_roads
from .writer import PREFIX, banner_lines, store, written

NAME = 'index.tsv'
# The sources with layer functions written by hand: the recording debug
# forwarders (gen/data/debug_recording.tsv) and the layer's own entry points.
HAND_WRITTEN = ('src/zorvel/dispatch/debug_recording.cpp', 'src/zorvel/dispatch/entry.cpp')
LAYERS = (
    ('entry', re.compile(r'^extern "C" .*?\bz(gl\w+)\(.*\{')),
    ('debug', re.compile(r'^[^/#].*?\bdebug_(gl\w+)\(.*\{')),
    ('emulation', re.compile(r'^static .*?\bemu_(gl\w+)\(.*\{')),
    ('logging', re.compile(r'^static .*?\blog_(gl\w+)\(.*\{')),
)


def definitions(name, text):
    """(function, layer, line) of every layer function the text defines."""
    for number, line in enumerate(text.splitlines(), 1):
        for layer, pattern in LAYERS:
            m = pattern.match(line)
            if m:
                yield m.group(1), layer, number


def road_rows(model):
    """(function, 'road', when, the functions reached) of every function with
    a slot."""
    routes, variants = call_roads.load(model)
    return [(f.name, 'road', when, reached) for f in model.functions if f.slot is not None
            for when, reached in call_roads.roads(f, routes.get(f.name), variants)]


def build(out_dir, model):
    rows = []
    for file, text in sorted(written().items()):
        if file.endswith('.cpp'):
            name = f'{PREFIX}/{os.path.basename(file)}'
            rows += [(function, layer, name, number) for function, layer, number in definitions(name, text)]
    # The few layer functions written by hand are indexed where they are.
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    for name in HAND_WRITTEN:
        with open(os.path.join(root, name)) as f:
            rows += [(function, layer, name, number) for function, layer, number in definitions(name, f.read())]
    order = {layer: i for i, (layer, _) in enumerate(LAYERS)}
    rows.sort(key=lambda r: (r[0], order[r[1]]))
    roads = road_rows(model)
    rows = sorted(rows + roads, key=lambda r: (r[0], 0 if r[1] != 'road' else 1))
    header = banner_lines('gen/zorvel_gen/index.py', ['the generated files above', 'gl.xml', 'gen/data'], comment='#')
    text = (header + '# function\tlayer\tfile\tline\n' +
            '# function\troad\twhen\tthe functions a call reaches, in order (the debug layer off)\n' +
            ''.join(f'{f}\t{layer}\t{name}\t{n}\n' for f, layer, name, n in rows))
    store(os.path.join(out_dir, PREFIX, NAME), text)
