"""The driver layer: the ES 2.0 library interface of the port, its loader,
the driver functions that call through it, and the driver table set-up."""
from .writer import write, path, include, zero_of


def outputs(parts):
    return [('es2_interface.gen.h', 'headers', 'platform'), ('es2_interface.gen.cpp', 'sources', 'platform'),
            ('driver_table.gen.cpp', 'sources', 'dispatch')]


def emit(model, out_dir, parts):
    es2 = [f for f in model.functions if f.es2]
    h = ['#pragma once', include('slots.gen.h'), '',
         'namespace Zorvel {', 'namespace Platform {', '',
         '// The ES 2.0 driver as the application opened it: one typed pointer per',
         '// function of the ES 2.0 command set, in slot order.',
         'struct ES2Interface {']
    h += [f'  Proc::{f.name} {f.name};' for f in es2]
    h += ['};', '',
          f'enum : unsigned {{ ES2FunctionCount = {len(es2)} }};',
          'extern const char* const es2FunctionName[ES2FunctionCount];',
          '',
          '// Fills every pointer from `resolve` (dlsym, eglGetProcAddress, a fake);',
          '// returns the number of names it could not resolve (left null).',
          'typedef void* (*ES2Resolver)(const char* name, void* user);',
          'unsigned fillES2Interface(ES2Interface& es2, ES2Resolver resolve, void* user);',
          '',
          '// The number of null pointers of `es2`; `first` gets the name of the',
          '// first of them (null when there is none).',
          'unsigned missingES2Functions(const ES2Interface& es2, const char** first);',
          '',
          '// An interface whose every function does nothing and returns zero of its',
          '// type: what stays published once the application withdraws its driver.',
          'extern const ES2Interface noOpES2Interface;',
          '', '}  // namespace Platform', '}  // namespace Zorvel', '']
    write(path(out_dir, f'es2_interface.gen.h'), '\n'.join(h))

    c = [include('es2_interface.gen.h'), '', 'namespace Zorvel {', 'namespace Platform {', '',
         'const char* const es2FunctionName[ES2FunctionCount] = {']
    c += [f'  "{f.name}",' for f in es2]
    c += ['};', '',
          'unsigned fillES2Interface(ES2Interface& es2, ES2Resolver resolve, void* user) {',
          '  unsigned missing = 0;']
    for f in es2:
        c.append(f'  es2.{f.name} = reinterpret_cast<Proc::{f.name}>(resolve("{f.name}", user));')
        c.append(f'  missing += es2.{f.name} == nullptr;')
    c += ['  return missing;', '}', '',
          'unsigned missingES2Functions(const ES2Interface& es2, const char** first) {',
          '  unsigned missing = 0;',
          '  *first = nullptr;']
    for i, f in enumerate(es2):
        c.append(f'  if (!es2.{f.name} && !missing++) *first = es2FunctionName[{i}];')
    c += ['  return missing;', '}', '', 'namespace NoOp {']
    c += [f'static {f.ret} {f.name}({f.param_list(names=False)}) {{ return{zero_of(f.ret)}; }}' for f in es2]
    c += ['}  // namespace NoOp', '', 'const ES2Interface noOpES2Interface = {']
    c += [f'    &NoOp::{f.name},' for f in es2]
    c += ['};', '', '}  // namespace Platform', '}  // namespace Zorvel', '']
    write(path(out_dir, f'es2_interface.gen.cpp'), '\n'.join(c))

    d = ['#include "core/dispatcher.h"', '#include "ZorvelES2Library.h"', '',
         'namespace Zorvel {', '',
         '// Each driver function passes its arguments and result unchanged through',
         '// the library interface the application published.',
         'namespace Driver {']
    for f in es2:
        d.append(f'static {f.ret} {f.name}({f.param_list()}) {{ '
                 f'return Platform::IOGLES2->{f.name}({f.arg_list()}); }}')
    d += ['}  // namespace Driver', '',
          'void InitDispatchTableStaticES2(DispatchTableGL& table) {']
    d += [f'  table.store<Slot::{f.name}>(&Driver::{f.name});' for f in es2]
    d += ['}', '', '}  // namespace Zorvel', '']
    write(path(out_dir, f'driver_table.gen.cpp'), '\n'.join(d))
