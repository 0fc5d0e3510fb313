"""A recording fake of the ES 2.0 driver for unit tests: every function
appends its name to the call log and returns zero of its type, but the few
that answer as a driver with a current context does (ANSWERED_BY)."""
from .writer import write, path, include


def outputs(parts):
    return [('fake_es2.gen.cpp', 'test', 'test')]


# Functions whose answer is not zero: the hand-written function of the test
# support (FakeES2.h) that gives it, called with the arguments.
ANSWERED_BY = {'glGetString': 'fakeString'}


def emit(model, out_dir, parts):
    es2 = [f for f in model.functions if f.es2]
    c = ['#include "FakeES2.h"', '', 'namespace Zorvel {', 'namespace TestSupport {', '',
         'namespace {']
    for f in es2:
        if f.name in ANSWERED_BY:
            c.append(f'{f.ret} fake_{f.name}({f.param_list()}) '
                     f'{{ recordCall("{f.name}"); return {ANSWERED_BY[f.name]}({f.arg_list()}); }}')
            continue
        ret = '' if f.returns_void else ' {}'
        c.append(f'{f.ret} fake_{f.name}({f.param_list(names=False)}) '
                 f'{{ recordCall("{f.name}"); return{ret}; }}')
    c += ['}  // namespace', '',
          'Platform::ES2Interface makeRecordingES2() {',
          '  Platform::ES2Interface es2{};']
    c += [f'  es2.{f.name} = &fake_{f.name};' for f in es2]
    c += ['  return es2;', '}', '', '}  // namespace TestSupport', '}  // namespace Zorvel', '']
    write(path(out_dir, f'fake_es2.gen.cpp'), '\n'.join(c))
