#!/usr/bin/env python3
"""Generates the layer's per-function C++ code from gl.xml and gen/data."""
import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from zorvel_gen import registry, emit_types, emit_slots, emit_driver, emit_fake  # noqa: E402


def main():
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument('--gl-xml', default='/usr/share/khronos-api/gl.xml')
    ap.add_argument('--data', default=os.path.join(os.path.dirname(__file__), 'data'))
    ap.add_argument('--out', required=True)
    ap.add_argument('--parts', type=int, default=8,
                    help='how many translation units large families are split into')
    args = ap.parse_args()

    model = registry.load(args.gl_xml, args.data)
    emit_types.emit(model, args.out)
    emit_slots.emit(model, args.out, args.parts)
    emit_driver.emit(model, args.out)
    emit_fake.emit(model, args.out)


if __name__ == '__main__':
    main()
