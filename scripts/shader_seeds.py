#!/usr/bin/env python3
"""Writes the GLSL texts of the project's tests into a folder, one file each,
as the seeds of the shader-text fuzz target: every raw string R"glsl(...)glsl"
and every ordinary string literal that holds a main, its escapes decoded.

Usage: shader_seeds.py TESTS_FOLDER OUT_FOLDER (prints how many it wrote)."""
import hashlib
import os
import re
import sys

RAW = re.compile(r'R"glsl\((.*?)\)glsl"', re.S)
LITERAL = re.compile(r'"((?:[^"\\\n]|\\.)*)"')
ESCAPES = {'n': '\n', 't': '\t', '"': '"', '\\': '\\', "'": "'", '0': '\0'}


def decoded(literal):
    """The text of an ordinary literal; None for an escape this reader does not know."""
    out, at = [], 0
    while at < len(literal):
        c = literal[at]
        if c != '\\':
            out.append(c)
            at += 1
            continue
        escape = literal[at + 1:at + 2]
        if escape not in ESCAPES:
            return None
        out.append(ESCAPES[escape])
        at += 2
    return ''.join(out)


def texts_of(source):
    for m in RAW.finditer(source):
        yield m.group(1)
    without_raw = RAW.sub('""', source)
    for m in LITERAL.finditer(without_raw):
        text = decoded(m.group(1))
        if text and 'main' in text and '(' in text:
            yield text


def main():
    tests, out = sys.argv[1], sys.argv[2]
    os.makedirs(out, exist_ok=True)
    written = set()
    for folder, _, names in os.walk(tests):
        for name in sorted(names):
            if not name.endswith('.cpp'):
                continue
            with open(os.path.join(folder, name), encoding='utf-8') as f:
                source = f.read()
            for text in texts_of(source):
                digest = hashlib.sha1(text.encode('utf-8')).hexdigest()[:16]
                if digest in written:
                    continue
                written.add(digest)
                with open(os.path.join(out, digest + '.glsl'), 'w', encoding='utf-8') as f:
                    f.write(text)
    print(f'{len(written)} shader texts of the tests as seeds')


if __name__ == '__main__':
    main()
