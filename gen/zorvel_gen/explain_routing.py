"""The routing part of `generate.py --explain NAME`: the cases of the
function's emulation function, in the order the function runs them, each with
its emulator, level, form, condition, operations and their targets, the row it
comes from, and whether the layer's own function holds it."""
from . import routing


def _held(case):
    """Whether the layer's function holds the case, and why not."""
    e = case.emulator
    if not e.built:
        return f'data only: {e.kind} is not built yet'
    missing = [op.name for op in case.ops_used() if not op.provided]
    if missing:
        return 'data only: ' + ', '.join(missing) + ' not provided yet'
    return 'in the layer'


def _steps(case):
    out = []
    for s in case.steps:
        if s.op is not None:
            target = s.op.target or '(no target yet)'
            out.append(f'{s.op.name} -> {target}')
        else:
            out.append(s.text + (f' at level {s.at_level}' if s.at_level else ''))
    return out


def _case_lines(case, indent):
    e = case.emulator
    head = f'{e.kind} (level {e.level})'
    if case.stage == 'take':
        head += f' {case.form}'
        if case.test:
            head += f' {case.test}'
        if case.reissue_as is not None:
            head += f' as {case.reissue_as.name}'
        if case.form == 'block':
            head += f': "{case.text}"' + ('' if case.hook else ' (no debugger hook)')
        if case.form == 'custom':
            head += f': Emu::Custom::{case.custom}'
        if case.form == 'enters':
            head += (' (the operation, which raises the level itself before a GL call; alone in its function, '
                     'it is written inline in the emulator\'s own file)')
    if case.condition:
        head += f' when {case.condition}'
    lines = [f'{indent}{head}  [{case.where}; {_held(case)}]']
    lines += [f'{indent}  {s}' for s in _steps(case)]
    return lines


def lines(model, name):
    r = routing.load(model, model.data_dir)
    route = next((x for x in r.routes if x.function.name == name), None)
    if route is None:
        return ['  emulation routing: none (the call passes over the emulation layer)']
    out = ['  emulation routing:']
    if route.forward:
        out.append('    forwards to the next layer')
        return out
    for test, error in route.accepts:
        by = route.refusal_owner()
        also = f' or while {by.kind} is present' if by else ''
        whose = f'the call goes on to the driver (the layer leaves the error where the driver lacks the function{also})'
        out.append(f'    refused with {error} unless {test}: no emulator runs, and {whose}')
    if route.pre:
        out.append('    pre-call actions, highest level first:')
        for case in route.pre:
            out += _case_lines(case, '      ')
    if route.take:
        out.append('    takers, highest level first (one guard per emulator, its cases in order):')
        for group in route.take:
            for case in group.cases:
                out += _case_lines(case, '      ')
    if route.check:
        out.append(f'    ES 2.0 check: {route.check[0]} in the list {route.check[1]}')
    for condition, step in route.passon:
        out.append(f'    passes on while {condition}: {step.text}')
    if route.zero:
        out.append(f'    a dropped call writes {route.zero[1]} zeros to {route.zero[0]}')
    out.append('    then the next layer')
    return out
