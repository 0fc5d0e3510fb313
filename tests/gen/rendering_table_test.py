"""The rendering table's rules and the explanation of one function, on the
project's own data and on small tables written for the test."""
import io
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

GEN = os.path.join(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))), 'gen')
sys.path.insert(0, GEN)
from zorvel_gen import emit_log, registry, render, table  # noqa: E402

GL_XML = os.environ.get('ZORVEL_GL_XML', '/usr/share/khronos-api/gl.xml')
# The build's generated code, when the test runs from a build.
BUILT = os.environ.get('ZORVEL_GENERATED')
MODEL = registry.load(GL_XML, os.path.join(GEN, 'data'))
FUNCTIONS = {f.name: f for f in MODEL.functions}


def param(fn, name):
    return next(p for p in FUNCTIONS[fn].params if p.name == name)


def table_of(files):
    """A table read from the given files (name -> text) in a scratch folder."""
    folder = tempfile.mkdtemp()
    render_dir = os.path.join(folder, 'gen', 'data', 'render')
    os.makedirs(render_dir)
    for name, text in files.items():
        with open(os.path.join(render_dir, name), 'w') as f:
            f.write(text)
    return table.Table(MODEL, render_dir)


class TableRules(unittest.TestCase):
    def test_a_row_for_both_lines_serves_both(self):
        t = table_of({'a.tsv': 'glStencilMask\tmask\tboth\thex\n'})
        f, p = FUNCTIONS['glStencilMask'], param('glStencilMask', 'mask')
        self.assertEqual(t.app(f, p).rendering, 'hex')
        self.assertEqual(t.driver(f, p).rendering, 'hex')
        self.assertTrue(t.app(f, p).why.endswith('a.tsv:1'))

    def test_one_home_per_meaning(self):
        same = 'glStencilMask\tmask\tapp\thex\nglStencilMask\tmask\tdriver\thex\n'
        with self.assertRaisesRegex(ValueError, 'one "both" row'):
            table_of({'a.tsv': same})
        beside = 'glStencilMask\tmask\tboth\thex\nglStencilMask\tmask\tdriver\tnumber\n'
        with self.assertRaisesRegex(ValueError, 'stands alone'):
            table_of({'a.tsv': beside})
        with self.assertRaisesRegex(ValueError, 'already'):
            table_of({'a.tsv': 'glStencilMask\tmask\tapp\thex\n', 'b.tsv': 'glStencilMask\tmask\tapp\tnumber\n'})

    def test_rows_name_what_exists_and_fit_it(self):
        cases = [
            ('glStencilMask\tmaks\tboth\thex\n', 'no parameter'),
            ('glNoSuchThing\tmask\tboth\thex\n', 'unknown function'),
            ('glStencilMask\tmask\tall\thex\n', 'lines must be'),
            ('glStencilMask\tmask\tboth\tcolour\n', 'unknown rendering kind'),
            ('glStencilMask\tmask\tboth\tarray(n)\n', 'no pointer'),
            ('glDeleteTextures\ttextures\tboth\tarray(count)\n', 'no parameters of'),
            ('glDeleteTextures\ttextures\tboth\thex\n', 'is a pointer'),
            ('glStencilMask\treturn\tdriver\tnumber\n', 'result'),
            ('glDeleteTextures\ttextures\tboth\tarray()\n', 'takes'),
        ]
        for text, message in cases:
            with self.assertRaisesRegex(ValueError, message, msg=text):
                table_of({'a.tsv': text})

    def test_family_defaults_give_way_to_rows_and_keep_outputs_out(self):
        t = table_of({'defaults.tsv': 'glAccum\tglViewport\tboth\ttype=GLenum name=mode\tmode\n',
                      'a.tsv': 'glHint\tmode\tboth\tenum\n'})
        self.assertEqual(t.app(FUNCTIONS['glShadeModel'], param('glShadeModel', 'mode')).rendering, 'mode')
        self.assertEqual(t.app(FUNCTIONS['glHint'], param('glHint', 'mode')).rendering, 'enum')
        # Beyond the run of slots the rule by type holds.
        self.assertEqual(t.app(FUNCTIONS['glDrawArrays'], param('glDrawArrays', 'mode')).rendering, 'enum')
        t = table_of({'defaults.tsv': 'glAccum\tglViewport\tboth\tarray\tpointer\n'})
        self.assertEqual(t.app(FUNCTIONS['glColor3fv'], param('glColor3fv', 'v')).rendering, 'pointer')
        self.assertEqual(t.app(FUNCTIONS['glGetFloatv'], param('glGetFloatv', 'data')).rendering, 'omit')

    def test_a_count_of_the_call_is_bounded_or_marked(self):
        # The rule by type's gl.xml length, a row's and a family default's
        # count of the call's own are refused; a bound function, a count
        # marked as read whole, a constant count and a pointer pass.
        refused = [
            ({}, 'glDeleteTextures', 'textures', 'app'),
            ({'a.tsv': 'glDrawBuffers\tbufs\tboth\tarray(n)\n'}, 'glDrawBuffers', 'bufs', 'driver'),
            ({'a.tsv': 'glProgramStringARB\tstring\tboth\tchars(len)\n'}, 'glProgramStringARB', 'string', 'app'),
            ({'a.tsv': 'glShaderSource\tstring\tboth\tstrings(count, length)\n'}, 'glShaderSource', 'string', 'app'),
            ({'a.tsv': 'glDrawBuffers\tbufs\tboth\tarray(Zorvel::Bound::drawBuffers(n) + n)\n'},
             'glDrawBuffers', 'bufs', 'app'),
            ({'defaults.tsv': 'glAccum\tglAddSwapHintRectWIN\tboth\tarray\tarray(count*4)\n'},
             'glUniform4fv', 'value', 'app'),
            # A converter's count among its further arguments.
            ({'a.tsv': 'glPathCommandsNV\tcommands\tboth\ttoken(GLpathCommandToString, numCommands)\n'},
             'glPathCommandsNV', 'commands', 'app'),
            ({'a.tsv': 'glPathSubCoordsNV\tcoords\tboth\ttoken(GLpathCoordToString, numCoords, coordType)\n'},
             'glPathSubCoordsNV', 'coords', 'driver'),
            ({'a.tsv': 'glPathCommandsNV\tcoords\tboth\t'
                       'token(GLpathCoordToString, Zorvel::Token::count(numCoords), coordType)\n'},
             'glPathCommandsNV', 'coords', 'app'),
            # A call of a function outside the bound namespaces is no bound.
            ({'a.tsv': 'glDrawBuffers\tbufs\tboth\tarray(Zorvel::Token::drawBuffers(n))\n'},
             'glDrawBuffers', 'bufs', 'app'),
            ({'a.tsv': 'glDrawBuffers\tbufs\tboth\tarray(Zorvel::helper::drawBuffers(n))\n'},
             'glDrawBuffers', 'bufs', 'app'),
            ({'a.tsv': 'glDrawBuffers\tbufs\tboth\tarray(Zorvel::Bound::Inner::drawBuffers(n))\n'},
             'glDrawBuffers', 'bufs', 'app'),
        ]
        for files, fn, p, line in refused:
            with self.assertRaisesRegex(ValueError, "reads the application's memory by", msg=(files, fn)):
                table_of(files).choose(FUNCTIONS[fn], param(fn, p), line)
        taken = [
            ('glDeleteTextures\ttextures\tboth\tarray(all(n))\n', 'glDeleteTextures', 'textures'),
            ('glDrawBuffers\tbufs\tboth\tarray(4)\n', 'glDrawBuffers', 'bufs'),
            ('glDrawBuffers\tbufs\tboth\tpointer\n', 'glDrawBuffers', 'bufs'),
            # One call of a function of each bound namespace.
            ('glDrawBuffers\tbufs\tboth\tarray(Zorvel::Bound::drawBuffers(n))\n', 'glDrawBuffers', 'bufs'),
            ('glDrawBuffers\tbufs\tboth\tarray(Zorvel::Entry::drawBuffers(n))\n', 'glDrawBuffers', 'bufs'),
            ('glDrawBuffers\tbufs\tboth\tarray(Zorvel::LineArg::drawBuffers(n))\n', 'glDrawBuffers', 'bufs'),
            ('glDrawBuffers\tbufs\tboth\tarray(Zorvel::DriverLine::drawBuffers(n))\n', 'glDrawBuffers', 'bufs'),
            ('glDrawBuffers\tbufs\tboth\tarray(Zorvel::helper::size::drawBuffers(n))\n', 'glDrawBuffers', 'bufs'),
            # A converter's bound or marked count, and its further arguments
            # that are no count (an enum).
            ('glPathCommandsNV\tcommands\tboth\t'
             'token(GLpathCommandToString, Zorvel::Bound::pathCommands(numCommands, numCoords, coordType))\n',
             'glPathCommandsNV', 'commands'),
            ('glPathCommandsNV\tcommands\tboth\ttoken(GLpathCommandToString, all(numCommands))\n',
             'glPathCommandsNV', 'commands'),
            ('glTexParameteriv\tparams\tboth\ttoken(GLTexParameterToString, pname)\n', 'glTexParameteriv', 'params'),
        ]
        for text, fn, p in taken:
            table_of({'a.tsv': text}).choose(FUNCTIONS[fn], param(fn, p), 'app')
        # The mark is the generator's: the C++ sees the count alone.
        self.assertEqual(render.render(param('glDeleteTextures', 'textures'), 'array(all(n))'),
                         'boost::print::array(textures, n)')
        self.assertEqual(render.render(param('glPathCommandsNV', 'commands'),
                                       'token(GLpathCommandToString, all(numCommands))'),
                         'Zorvel::Token::GLpathCommandToString(numCommands, commands)')
        # Every line of the project's table passes.
        t = table.load(MODEL)
        for f in MODEL.all_functions():
            for p in f.params:
                t.app(f, p)
                t.driver(f, p)

    def test_a_count_of_the_call_fails_the_generation_with_its_message(self):
        with tempfile.TemporaryDirectory() as tmp:
            data = os.path.join(tmp, 'data')
            shutil.copytree(os.path.join(GEN, 'data'), data)
            counts = os.path.join(data, 'render', 'counts.tsv')
            with open(counts) as f:
                kept = [line for line in f if not line.startswith('glDrawBuffers\tbufs\t')]
            with open(counts, 'w') as f:
                f.writelines(kept + ['glDrawBuffers\tbufs\tboth\tarray(n)\n'])
            run = subprocess.run([sys.executable, os.path.join(GEN, 'generate.py'), '--gl-xml', GL_XML, '--data', data,
                                  '--out', os.path.join(tmp, 'out')], capture_output=True, text=True)
        self.assertNotEqual(run.returncode, 0)
        self.assertIn("glDrawBuffers bufs: the app line's rendering 'array(n)'", run.stderr)
        self.assertNotIn('Traceback', run.stderr)

    def test_an_output_is_read_by_what_the_driver_wrote(self):
        # A buffer read by the room the call gives is refused; one read when
        # the driver's result says it wrote passes.
        f, q = FUNCTIONS['glGetShaderInfoLog'], param('glGetShaderInfoLog', 'infoLog')
        with self.assertRaisesRegex(ValueError, 'by the room the call gives'):
            table_of({'a.tsv': 'glGetShaderInfoLog\tinfoLog\tdriver\tstring(all(bufSize))\n'}).choose(f, q, 'driver')
        log = 'glGetDebugMessageLog\tmessageLog\tdriver\tstring(all(driverResult > 0 ? bufSize : 0))\n'
        g = FUNCTIONS['glGetDebugMessageLog']
        table_of({'a.tsv': log}).choose(g, param('glGetDebugMessageLog', 'messageLog'), 'driver')
        # A line that reads by what the driver wrote needs its member's own
        # count, and an own count needs a line that reads by it.
        t = table.load(MODEL)
        with self.assertRaisesRegex(ValueError, 'no count of its member'):
            emit_log.check_written(f, t, {})
        with self.assertRaisesRegex(ValueError, 'no row of its driver line reads by it'):
            emit_log.check_written(FUNCTIONS['glGetShaderiv'], t, {'written': 'params'})
        emit_log.check_written(f, t, {'written': 'length'})

    def test_the_projects_table_keeps_the_lines_the_tests_check(self):
        t = table.load(MODEL)
        cases = [
            ('glTexEnvf', 'param', 'number', 'number'),
            ('glReadBuffer', 'src', 'mode', 'mode'),
            ('glBegin', 'mode', 'mode', 'mode'),
            ('glGetIntegerv', 'data', 'omit', 'array(Zorvel::helper::size::get(pname))'),
            ('glGetShaderInfoLog', 'infoLog', 'omit', 'string(Zorvel::DriverLine::writtenChars(length, bufSize))'),
            ('glDrawBuffers', 'bufs', 'array(Zorvel::Bound::drawBuffers(n))', 'array(Zorvel::Bound::drawBuffers(n))'),
        ]
        for fn, p, app, driver in cases:
            f, q = FUNCTIONS[fn], param(fn, p)
            self.assertEqual((t.app(f, q).rendering, t.driver(f, q).rendering), (app, driver), fn)


class Explain(unittest.TestCase):
    def test_tells_where_everything_comes_from(self):
        out = subprocess.run([sys.executable, os.path.join(GEN, 'generate.py'), '--gl-xml', GL_XML,
                              '--explain', 'glTexEnvf'] + (['--out', BUILT] if BUILT else []),
                             capture_output=True, text=True, check=True).stdout
        self.assertIn('slot: 263', out)
        self.assertIn('GL_VERSION_1_0', out)
        self.assertIn('gl.xml:', out)
        self.assertRegex(out, r'gen/data/emu_routes_gl10\.txt:\d+')
        self.assertRegex(out, r'gen/data/render/gl10\.tsv:\d+: glTexEnvf\tparam\tboth\tnumber')
        self.assertRegex(out, r'GLfloat param: number  \[gen/data/render/gl10\.tsv:\d+\]')
        # Iff's stop ends the pre-call actions above Dsa's, and only then does Iff take the call.
        self.assertRegex(out, r'\n    driver lines off, any of Ppa, Iff, Dsa present: emu_glTexEnvf \[[^\n]*'
                              r'Iff stops the pre-call actions if intercept >= 7 && ctx->emuIff && Emu::iffOps.TexEnvf; '
                              r'Dsa pre-call action[^\n]*Iff takes it '
                              r'if stopped && intercept >= 7 && ctx->emuIff && Emu::iffOps.TexEnvf\] -> end of chain')
        if BUILT:
            for layer in ('entry', 'debug', 'emulation', 'logging'):
                self.assertRegex(out, r'\n    ' + layer + r': \S+\.gen\.cpp:\d+')

    def test_an_unknown_name(self):
        out = subprocess.run([sys.executable, os.path.join(GEN, 'generate.py'), '--gl-xml', GL_XML,
                              '--explain', 'gltexenvf'], capture_output=True, text=True)
        self.assertIn('did you mean glTexEnvf', out.stdout)


if __name__ == '__main__':
    unittest.main()
