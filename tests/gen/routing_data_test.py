#!/usr/bin/env python3
"""The generator refuses routing data that names what the roster does not
have: a row of an emulator missing from gen/data/emu_emulators.txt, an
operation of a built emulator without a target, a roster with a level twice;
the emulators' libraries the build declares follow the roster's built rows;
and --explain shows a function's routing cases.
A target naming a member the emulator lacks is left to the compiler: the
generated fill calls the member, and the emulator's library does not build.

Run as: routing_data_test.py GL_XML (the registry the build reads)."""
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, os.path.join(SOURCE, 'gen'))
from zorvel_gen import emit_emulation, emit_emulators, explain_routing, registry, roads, routing  # noqa: E402

GL_XML = '/usr/share/khronos-api/gl.xml'
DATA = os.path.join(SOURCE, 'gen', 'data')


class RoutingData(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.model = registry.load(GL_XML, DATA)

    def setUp(self):
        self.dir = tempfile.mkdtemp()
        self.data = os.path.join(self.dir, 'data')
        shutil.copytree(DATA, self.data)

    def tearDown(self):
        shutil.rmtree(self.dir)

    def edit(self, name, change):
        path = os.path.join(self.data, name)
        with open(path) as f:
            text = f.read()
        changed = change(text)
        self.assertNotEqual(changed, text, f'the edit of {name} changed nothing')
        with open(path, 'w') as f:
            f.write(changed)

    def load(self):
        return routing.load(self.model, self.data)

    def test_the_data_of_the_tree_loads(self):
        r = self.load()
        self.assertTrue(r.routes)
        self.assertIn('Iff', [e.kind for e in r.emulators if e.built])

    def test_a_row_of_an_emulator_the_roster_lacks_is_refused(self):
        self.edit('emu_routes_gl10.txt', lambda t: t + '\nglFlush | pre Blit | Flush()\n')
        with self.assertRaisesRegex(routing.DataError, r"emu_routes_gl10\.txt:\d+: no emulator 'Blit' in the roster"):
            self.load()

    def test_a_roster_row_taken_away_under_its_rows_is_refused(self):
        def drop_quads(text):
            return '\n'.join(line for line in text.split('\n') if not line.startswith('Quads '))
        self.edit('emu_emulators.txt', drop_quads)
        # The levels have a gap now, which the roster itself refuses first.
        with self.assertRaises(routing.DataError):
            self.load()

    def test_an_operation_of_a_built_emulator_needs_a_target(self):
        self.edit('emu_routes_gl10.txt',
                  lambda t: t + '\nglFlush | pre Quads | FlushQuads()\n')
        with self.assertRaisesRegex(routing.DataError, r'Quads\.FlushQuads.*target'):
            self.load()

    def test_an_operation_of_an_emulator_not_built_may_wait_for_its_target(self):
        def unbuilt(text):
            lines = text.split('\n')
            for i, line in enumerate(lines):
                if line.startswith('Rect '):
                    cells = line.split('|')
                    cells[8] = ' no  '
                    lines[i] = '|'.join(cells)
            return '\n'.join(lines)
        self.edit('emu_emulators.txt', unbuilt)
        self.edit('emu_routes_gl10.txt',
                  lambda t: t + '\nglFlush | pre Rect | FlushRectangles()\n')
        r = self.load()
        rect = next(e for e in r.emulators if e.kind == 'Rect')
        self.assertFalse(rect.ops['FlushRectangles'].provided)

    def test_an_entering_case_is_its_emulators_only_case(self):
        # Without a level guard, a second case of the emulator would run its
        # calls at the caller's level and reach the emulator itself again.
        rows = {
            'after a conditional case': 'glFlush | take Iff answers when es2 | FlushAnswering()\n'
                                        'glFlush | take Iff enters | FlushEntering()',
            'condition': 'glFlush | take Iff enters when es2 | FlushEntering()',
            # The operation's context is the token or the context, never both.
            'an entered operation called by another case':
                'glFlush | take Iff answers | FixedAttr3f(color, noUnit, 0.0f, 0.0f, 0.0f, 1.0f)',
        }
        for name, row in rows.items():
            with self.subTest(name):
                self.setUp()
                self.edit('emu_routes_gl10.txt', lambda t: t + '\n' + row + '\n')
                with self.assertRaisesRegex(routing.DataError, 'entering case'):
                    self.load()

    def test_a_set_row_stands_for_its_members_but_its_exceptions(self):
        r = self.load()
        routes = {x.function.name: x for x in r.routes}
        pre = {name: {c.emulator.kind for c in routes[name].pre}
               for name in ('glDrawRangeElements', 'glDrawTransformFeedback', 'glDrawElements')}
        self.assertEqual(pre['glDrawElements'], {'Iff', 'So', 'Dsa', 'Vao'})
        self.assertEqual(pre['glDrawRangeElements'], {'Iff', 'So', 'Vao'})
        # Left out of the fixed-function emulator's draw preparation, the
        # feedback draw still gets its bind-back of the application's object.
        self.assertEqual(pre['glDrawTransformFeedback'], {'Iff', 'Vao'})
        iff = next(c for c in routes['glDrawTransformFeedback'].pre if c.emulator.kind == 'Iff')
        self.assertEqual([s.op.name for s in iff.steps], ['RestoreVao'])

    def test_a_call_on_the_bound_object_without_its_bind_back_is_refused(self):
        # Immediate mode leaves its own vertex array object bound after a
        # pair: a call the object emulator acts on with no case of the
        # fixed-function emulator would meet that object, not the
        # application's.
        rows = {
            'an object emulator row': 'glFlush | pre Vao | Flush()',
            'a bind-back of the direct-state-access emulator': 'glFlush | pre Dsa | RestoreVao()',
        }
        for name, row in rows.items():
            with self.subTest(name):
                self.setUp()
                self.edit('emu_routes_gl10.txt', lambda t: t + '\n' + row + '\n')
                with self.assertRaisesRegex(routing.DataError, r'glFlush depend on the bound vertex array object'):
                    self.load()
        self.setUp()
        self.edit('emu_sets.txt', lambda t: t.replace('glGetInteger64v\n', '\n', 1))
        with self.assertRaisesRegex(routing.DataError, r'glGetInteger64v depend on the bound vertex array object'):
            self.load()

    def test_a_set_row_that_cannot_be_read_is_refused(self):
        rows = {
            'exception without its reason': ('@draws except glDrawArrays | pre Quads | Flush()', 'needs its reason'),
            'exception outside the set': ('@draws except glFlush (why) | pre Quads | Flush()', 'not named by the row'),
            'unknown set': ('@drawz | pre Quads | Flush()', 'no set drawz'),
        }
        for name, (row, error) in rows.items():
            with self.subTest(name):
                self.setUp()
                self.edit('emu_routes_gl10.txt', lambda t: t + '\n' + row + '\n')
                with self.assertRaisesRegex(routing.DataError, r'emu_routes_gl10\.txt:\d+: .*' + error):
                    self.load()

    def test_arguments_gl_refuses_reach_no_emulator(self):
        r = self.load()
        route = next(x for x in r.routes if x.function.name == 'glBlendFunc')
        self.assertEqual([error for _, error in route.accepts], ['GL_INVALID_ENUM'])
        code = '\n'.join(emit_emulation.function_code(route, emit_emulation.production))
        # The test comes before the pre-call actions; a refused call goes to
        # the driver, or the layer leaves the error where the driver lacks it.
        self.assertLess(code.index('Emu::Accepted::blendSourceFactors(sfactor)'), code.index('Emu::ppaOps.BlendFunc'))
        self.assertIn('if (!ctx->dispatcher.driver.slots[Slot::glBlendFunc]) return Emu::leaveError(ctx, refused);',
                      code)
        rows = {
            'an unknown error': ('glFlush | accepts wrong | [1 > 0]', 'accepts needs its error'),
            'an unknown list': ('glCullFace | accepts enum | mode in sides', "no list 'sides'"),
            'a list of no parameter': ('glCullFace | accepts enum | face in faces', "'face' is no parameter"),
            'a function no emulator takes part in': ('glFlush | accepts value | [1 > 0]', 'only where an emulator'),
        }
        for name, (row, error) in rows.items():
            with self.subTest(name):
                self.setUp()
                self.edit('emu_routes_accepted.txt', lambda t: t + '\n' + row + '\n')
                with self.assertRaisesRegex(routing.DataError, error):
                    self.load()

    def test_a_refused_call_with_a_result_answers_zero(self):
        # An unmap the layer refuses answers GL_FALSE, before any emulator.
        self.edit('emu_routes_accepted.txt', lambda t: t + '\nglUnmapBuffer | accepts enum | [target != 0]\n')
        route = next(x for x in self.load().routes if x.function.name == 'glUnmapBuffer')
        code = '\n'.join(emit_emulation.function_code(route, emit_emulation.production))
        self.assertIn('if (!ctx->dispatcher.driver.slots[Slot::glUnmapBuffer]) {\n'
                      '      Emu::leaveError(ctx, refused);\n'
                      '      return {};\n'
                      '    }', code)
        self.assertLess(code.index('return {};'), code.index('Emu::dsaOps.RestoreBufferTarget'))

    def test_a_refusal_the_driver_would_answer_otherwise_is_the_layers(self):
        # A copy into a format the pixel-transfer emulator rewrites: the
        # driver would judge the format it does not know before the size.
        r = self.load()
        route = next(x for x in r.routes if x.function.name == 'glCopyTexImage2D')
        self.assertEqual(route.accepts_by.kind, 'Xfer')
        code = '\n'.join(emit_emulation.function_code(route, emit_emulation.production))
        self.assertIn('if (!ctx->dispatcher.driver.slots[Slot::glCopyTexImage2D] || ctx->emuXfer) '
                      'return Emu::leaveError(ctx, refused);', code)
        for row, error in (('glCullFace | accepts enum by Nobody | mode in faces', 'optionally by an emulator'),
                           ('glCopyTexImage2D | accepts enum by Dsa | [1 > 0]', 'by one emulator only')):
            with self.subTest(row):
                self.setUp()
                self.edit('emu_routes_accepted.txt', lambda t: t + '\n' + row + '\n')
                with self.assertRaisesRegex(routing.DataError, error):
                    self.load()

    def test_a_code_that_hides_a_parameter_is_refused(self):
        self.edit('emu_sets.txt', lambda t: t + '\ncode red = 3\n')
        self.edit('emu_routes_gl10.txt', lambda t: t.replace('FixedAttr3f(color, noUnit, red,',
                                                              'FixedAttr3f(red, noUnit, red,'))
        with self.assertRaisesRegex(routing.DataError, 'both a code'):
            self.load()

    def test_a_code_of_one_of_the_emulators_constants_is_checked_by_its_fill(self):
        # The rows pass the number alone: only the compiler, in the fill, can
        # tell that the constant has another.
        self.edit('emu_sets.txt', lambda t: t.replace('code color = 3 (ffColor)', 'code color = 4 (ffColor)'))
        r = self.load()
        iff = next(e for e in r.emulators if e.kind == 'Iff')
        fill = emit_emulators.fill_source(iff, r.routes)
        self.assertIn('static_assert(ffColor == 4, "emu_sets.txt: code color = 4 is not ffColor");', fill)
        self.assertIn('static_assert(ClientArrays::noUnit == -1,', fill)
        self.assertIn('op_FixedAttr3f(Emu::Unentered(ctx, 7), 4, -1, red, green, blue, 1.0f)', fill)
        # A code that is a number of its own (unit 0) has nothing to agree with.
        self.assertEqual(fill.count('static_assert('), 7)

    def test_a_function_that_only_enters_an_operation_has_one_road_whose_operation_raises_the_level(self):
        r = self.load()
        routes = {x.function.name: x for x in r.routes}
        vertex = routes['glVertex3f']
        iff = next(e for e in r.emulators if e.kind == 'Iff')
        self.assertIs(emit_emulation.road_taker(vertex).emulator, iff)
        code = emit_emulators.road_code(iff, vertex)
        # The guard as every generated function writes it; the operation gets
        # the token through which alone it raises the level, and nothing is
        # raised around it; the next layer otherwise.
        self.assertIn('  if (intercept >= 7 && ctx->emuIff) return op_FixedAttr3f(Emu::Unentered(ctx, 7), '
                      '0, -1, x, y, z, 1.0f);', code)
        self.assertFalse(any('Enter' in line for line in code))
        self.assertIn('  return nextLayer<Slot::glVertex3f>(ctx, Logging::enableDriver)(x, y, z);', code)
        # The layer's part leaves the slot to the emulator's file, which stores
        # it and lists it for the quiet walk.
        part = emit_emulation.functions_source([vertex], 0, emit_emulation.production)
        self.assertNotIn('glVertex3f', part)
        setup = '\n'.join(emit_emulators.road_setup(iff, [vertex]))
        self.assertIn('table.store<Slot::glVertex3f>(&emu_glVertex3f);', setup)
        self.assertIn('list[Slot::glVertex3f] = {reinterpret_cast<GenericProc>(&emu_glVertex3f), presentIff};', setup)
        # The test copy of the layer keeps its own function, which raises the
        # level as well.
        fake = '\n'.join(emit_emulation.function_code(vertex, emit_emulation.every_case))
        self.assertIn('if (intercept >= 7 && ctx->emuIff && Emu::iffOps.FixedAttr3f) {\n'
                      '      return Emu::iffOps.FixedAttr3f(Emu::Unentered(ctx, 7), 0, -1, x, y, z, 1.0f);', fake)
        # The operation's type says so: its table entry takes the token, not
        # the context.
        header = emit_emulation.operations_header(r)
        self.assertIn('void (*FixedAttr3f)(Emu::Unentered ctx, int attrib, int unit,', header)
        # A pre-call action, or a taker that does more than enter, keeps the
        # layer's own function.
        for name in ('glClearColor', 'glBegin', 'glEnable'):
            with self.subTest(name):
                self.assertIsNone(emit_emulation.road_taker(routes[name]))
                self.assertIn(f'&emu_{name});', emit_emulation.functions_source([routes[name]], 0,
                                                                                emit_emulation.production))

    def test_two_emulators_on_one_level_are_refused(self):
        self.edit('emu_emulators.txt', lambda t: t.replace('Quads      | 6 ', 'Quads      | 7 ', 1))
        with self.assertRaisesRegex(routing.DataError, 'levels'):
            self.load()

    def test_an_emulator_without_the_text_of_what_stops_is_refused(self):
        # Its setting would turn it off where the driver needs it and no line
        # would say what stopped.
        self.edit('emu_emulators.txt',
                  lambda t: t.replace('| quads | quads, quad strips and multi-draws draw nothing', '| - | -', 1))
        with self.assertRaisesRegex(routing.DataError, 'what stops'):
            self.load()


class EmulatorLibraries(unittest.TestCase):
    """The build declares the emulators' libraries from what
    generate.py --list emulators prints: one per built row of the roster."""

    def setUp(self):
        self.dir = tempfile.mkdtemp()
        self.data = os.path.join(self.dir, 'data')
        shutil.copytree(DATA, self.data)

    def tearDown(self):
        shutil.rmtree(self.dir)

    def set_cell(self, kind, column, text):
        path = os.path.join(self.data, 'emu_emulators.txt')
        with open(path) as f:
            lines = f.read().split('\n')
        rows = [i for i, line in enumerate(lines) if line.startswith(kind + ' ')]
        self.assertEqual(len(rows), 1, f'no row of {kind}')
        cells = lines[rows[0]].split('|')
        cells[column] = f' {text} '
        lines[rows[0]] = '|'.join(cells)
        with open(path, 'w') as f:
            f.write('\n'.join(lines))

    def listed(self):
        run = subprocess.run([sys.executable, os.path.join(SOURCE, 'gen', 'generate.py'), '--data', self.data,
                              '--list', 'emulators'], capture_output=True, text=True)
        return run.returncode, run.stdout.splitlines(), run.stderr

    def add_row(self, row):
        with open(os.path.join(self.data, 'emu_emulators.txt'), 'a') as f:
            f.write('\n' + row + '\n')

    def test_the_list_follows_the_roster(self):
        built, public, private = 8, 10, 11
        new_row = ('Blit | 17 | emuBlit | Blit | blit | on | yes | rule | yes | emu/blit/blit.h | gl | emu core '
                   '| own | 18 | blits | blit | glBlitFramebuffer draws nothing')
        cases = [
            # (the case, cells set, a row added, lines that must be listed, folders that must not be)
            ('the tree', [], None,
             ['emu/iff PUBLIC core util gl PRIVATE emu info log', 'emu/rect PUBLIC gl PRIVATE emu core',
              'emu/ppa PUBLIC core state gl PRIVATE emu info log util',
              'emu/filter PUBLIC gl PRIVATE emu core info log', 'emu/texc PUBLIC util gl PRIVATE emu core info log'],
             ['emu/path', '-']),
            ('a row not built', [('Rect', built, 'no')], None,
             ['emu/so PUBLIC gl PRIVATE emu core info log'], ['emu/rect']),
            ('a new built row', [], new_row, ['emu/blit PUBLIC gl PRIVATE emu core'], []),
            ('the new row not built', [('Blit', built, 'no')], new_row, [], ['emu/blit']),
            ('the folders a row uses', [('Rect', public, '-'), ('Rect', private, 'emu core util')], None,
             ['emu/rect PRIVATE emu core util'], []),
        ]
        for name, cells, row, present, absent in cases:
            with self.subTest(name):
                shutil.rmtree(self.data)
                shutil.copytree(DATA, self.data)
                if row:
                    self.add_row(row)
                for cell in cells:
                    self.set_cell(*cell)
                code, lines, errors = self.listed()
                self.assertEqual(code, 0, errors)
                for line in present:
                    self.assertIn(line, lines)
                folders = [line.split()[0] for line in lines]
                for folder in absent:
                    self.assertNotIn(folder, folders)
                self.assertEqual(len(folders), len(set(folders)))

    def test_every_built_row_is_listed_in_the_roster_order(self):
        code, lines, errors = self.listed()
        self.assertEqual(code, 0, errors)
        roster = routing.load_roster(self.data)
        self.assertEqual([line.split()[0] for line in lines], [e.folder for e in roster if e.built])
        self.assertNotIn('Path', [e.kind for e in roster if e.built])

    def test_a_built_row_names_the_folders_it_uses(self):
        self.set_cell('Rect', 10, '-')
        self.set_cell('Rect', 11, '-')
        code, _, errors = self.listed()
        self.assertNotEqual(code, 0)
        self.assertIn('a built emulator names the folders its folder uses', errors)


class ExplainRouting(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.model = registry.load(GL_XML, DATA)

    def test_a_routed_function_shows_its_cases_in_the_order_they_run(self):
        text = '\n'.join(explain_routing.lines(self.model, 'glEnable'))
        ppca, quads = text.index('Ppca (level 13)'), text.index('Quads (level 6)')
        self.assertLess(ppca, quads)
        self.assertIn('VertexArrayEnable -> vertexArray.zglEnable(cap)', text)
        self.assertIn('Ppa (level 14) reissues', text)
        self.assertIn('BaseVertex (level 9)  [emu_routes_gl10.txt:8; in the layer]', text)
        self.assertIn('ES 2.0 check: cap in the list capabilities', text)

    def test_a_case_of_an_emulator_not_built_shows_as_data_only(self):
        with tempfile.TemporaryDirectory() as tmp:
            data = os.path.join(tmp, 'data')
            shutil.copytree(DATA, data)
            roster = os.path.join(data, 'emu_emulators.txt')
            with open(roster) as f:
                lines = f.read().split('\n')
            for i, line in enumerate(lines):
                if line.startswith('BaseVertex '):
                    cells = line.split('|')
                    cells[8] = ' no  '
                    lines[i] = '|'.join(cells)
            with open(roster, 'w') as f:
                f.write('\n'.join(lines))
            text = '\n'.join(explain_routing.lines(registry.load(GL_XML, data), 'glEnable'))
        self.assertIn('BaseVertex (level 9)  [emu_routes_gl10.txt:8; data only: BaseVertex is not built yet]', text)

    def test_every_road_names_the_functions_a_call_reaches(self):
        routes, variants = roads.load(self.model)
        functions = {f.name: f for f in self.model.functions}
        lacks = 'end of chain (no-op: the driver lacks it)'
        colour = 'emu_glColor3f [Iff enters FixedAttr3f if intercept >= 7 && ctx->emuIff]'
        clear = 'emu_glClearColor [Ppa pre-call action if intercept >= 14 && ctx->emuPpa && Emu::ppaOps.ClearColor]'
        cases = {
            # One road, in the emulator's own file; passed over while it is absent.
            'glColor3f': [('driver lines on', f'{colour} -> log_glColor3f -> {lacks}'),
                          ('driver lines off, Iff present', f'{colour} -> {lacks}'),
                          ('driver lines off, Iff absent', lacks)],
            'glClearColor': [('driver lines on', f'{clear} -> log_glClearColor -> driver glClearColor'),
                             ('driver lines off, Ppa present', f'{clear} -> driver glClearColor'),
                             ('driver lines off, Ppa absent', 'driver glClearColor')],
            # No emulation function; the plain logging member is passed over.
            'glFinish': [('driver lines on', 'log_glFinish -> driver glFinish'),
                         ('driver lines off', 'driver glFinish')],
        }
        for name, expected in cases.items():
            with self.subTest(name):
                self.assertEqual(roads.roads(functions[name], routes.get(name), variants), expected)
        # A logging member that keeps a counter runs with driver lines off too.
        begin = dict(roads.roads(functions['glBegin'], routes['glBegin'], variants))
        self.assertTrue(begin['driver lines off, all of Iff, Dsa absent'].startswith('log_glBegin -> '))
        # The guards read as the generated function writes them.
        code = '\n'.join(emit_emulation.function_code(routes['glDrawArrays'], emit_emulation.production))
        for when, reached in roads.roads(functions['glDrawArrays'], routes['glDrawArrays'], variants):
            for guard in re.findall(r' if ([^;\]]+)', reached):
                self.assertIn(f'if ({guard})', code, when)

    def test_a_refusal_is_told_the_layers_where_the_emulator_the_rows_name_takes_part(self):
        # One row names the pixel-transfer emulator for eight copies; it takes
        # part in the 2D ones only, and only there does the generated guard
        # leave the error while it is present.
        routes, variants = roads.load(self.model)
        functions = {f.name: f for f in self.model.all_functions()}
        for name, owned in (('glCopyTexImage2D', True), ('glCopyTexImage1D', False)):
            with self.subTest(name):
                told = ' or while Xfer is present' in '\n'.join(explain_routing.lines(self.model, name))
                guarded = '|| ctx->emuXfer) return Emu::leaveError' in '\n'.join(
                    emit_emulation.function_code(routes[name], emit_emulation.production))
                road = '(always while Xfer is present)' in ' '.join(
                    reached for _, reached in roads.roads(functions[name], routes[name], variants))
                self.assertEqual((told, guarded, road), (owned, owned, owned))

    def test_a_function_without_routes_passes_over_the_layer(self):
        self.assertEqual(explain_routing.lines(self.model, 'glFinish'),
                         ['  emulation routing: none (the call passes over the emulation layer)'])


if __name__ == '__main__':
    if len(sys.argv) > 1:
        GL_XML = sys.argv.pop(1)
    unittest.main()
