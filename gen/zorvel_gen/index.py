"""The index of the generated code: for every GL function, where each layer's
function of it is defined (entry point, debug, emulation, logging), as file
and line. It is built from the texts the emitters wrote, so it always points
at the lines as written."""
import os
import re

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


def build(out_dir):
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
    header = banner_lines('gen/zorvel_gen/index.py', ['the generated files above'], comment='#')
    text = header + '# function\tlayer\tfile\tline\n' + ''.join(f'{f}\t{layer}\t{name}\t{n}\n' for f, layer, name, n in rows)
    store(os.path.join(out_dir, PREFIX, NAME), text)
