"""The roads of a call: for every GL function with a slot, the functions a
call of it reaches from its entry point with the default layers (the debug
layer off), with driver lines written and without, while the emulators its
emulation function consults are present and while they are absent.

index.tsv lists them and `--explain` prints them. Both are worked out from the
routing the emitters read, by the rules the chain's walks follow, and write
each guard as the generated function does."""
from . import routing
from .emit_emulation import (guard, level_test, pass_over_bits, production, road_taker, stop_guard, stopping_takers,
                             take_guard)
from .emit_log import forwards_alone, load_variants

SEPARATOR = ' -> '


def load(model):
    """What the roads of every function are worked out from: the routes by
    function name and the logging members that do more than forward."""
    r = routing.load(model, model.data_dir)
    return {x.function.name: x for x in r.routes}, load_variants(model)


def _consulted(route):
    """The emulators whose presence makes the emulation function do more than
    hand the call on, highest level first."""
    road = road_taker(route)
    if road:
        return [road.emulator]
    found = {}
    for c in route.pre + route.take:
        if production(c):
            found[c.emulator.kind] = c.emulator
    return sorted(found.values(), key=lambda e: -e.level)


def _emulation(route):
    """The emulation function with what it does, each guard as written."""
    f = route.function
    road = road_taker(route)
    if road:
        op = road.cases[0].steps[0].op
        return f'emu_{f.name} [{road.emulator.kind} enters {op.name} if {level_test(road.emulator)}]'
    stops = stopping_takers(route, production)
    before = sorted([c for c in route.pre if production(c)] + stops, key=lambda c: -c.emulator.level)
    by = route.refusal_owner()
    whose = 'to the driver, or the layer\'s error' + (f' (always while {by.kind} is present)' if by else '')
    cases = [f'refused with {error} unless {test} ({whose})' for test, error in route.accepts]
    cases += [f'{c.emulator.kind} stops the pre-call actions if {stop_guard(c)}' if c in stops else
             f'{c.emulator.kind} pre-call action if {guard(c.emulator, c.ops_used())}' for c in before]
    cases += [f'{g.emulator.kind} takes it if {take_guard(route, g, production)}'
              for g in route.take if production(g)]
    if route.check:
        cases.append(f'ES 2.0 check of {route.check[0]}')
    cases += [f'passes on while {condition}: {step.text}' for condition, step in route.passon]
    return f'emu_{f.name}' + (f' [{"; ".join(cases)}]' if cases else ' [hands the call on]')


def roads(function, route, variants):
    """(when, the functions reached in order) of every road of `function`."""
    name = function.name
    end = f'driver {name}' if function.es2 else 'end of chain (no-op: the driver lacks it)'
    logged = [f'log_{name}', end]
    # With driver lines off a plain logging member is passed over.
    quiet_tail = [end] if forwards_alone(variants.get(name, {})) else logged
    if route is None:
        return [('driver lines on', SEPARATOR.join(logged)), ('driver lines off', SEPARATOR.join(quiet_tail))]
    emulation = _emulation(route)
    out = [('driver lines on', SEPARATOR.join([emulation] + logged))]
    passed_over = road_taker(route) is not None or pass_over_bits(route, production) is not None
    consulted = _consulted(route)
    if not passed_over:
        return out + [('driver lines off', SEPARATOR.join([emulation] + quiet_tail))]
    if not consulted:
        return out + [('driver lines off', SEPARATOR.join(quiet_tail))]
    kinds = ', '.join(e.kind for e in consulted)
    absent = f'driver lines off, {kinds} absent' if len(consulted) == 1 else f'driver lines off, all of {kinds} absent'
    present = f'driver lines off, {kinds} present' if len(consulted) == 1 else f'driver lines off, any of {kinds} present'
    return out + [(present, SEPARATOR.join([emulation] + quiet_tail)), (absent, SEPARATOR.join(quiet_tail))]
