#include "log/json.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <iterator>
#include <memory>

#include <boost/print/core.hpp>

#include "log/config.h"
#include "log/json_lexer.h"
#include "log/logging.h"

namespace Zorvel {
namespace Json {

Output::Output() {}
Output::~Output() {}

// ---------------------------------------------------------------------------
// The document: every value with its key path, in the order the writer
// writes them. The reader's key tree is built from the same list.

namespace {

struct Entry {
  const char* path;  // "config.load.GL"
  SettingRef setting;
  bool readable;  // false: written, but the reader does not know the key
};

const std::vector<Entry>& document() {
  using namespace Config;
  namespace L = Logging;
  static const std::vector<Entry> entries = [] {
    std::vector<Entry> list = {
        {"config.configFile", configFile, true},
        {"config.load.GL", loadGL, true},
        {"config.load.ES2", loadES2, true},
        {"config.load.EGL", loadEGL, true},
        {"config.system.ES1", sysES1, true},
        {"config.system.ES2", sysES2, true},
        {"config.system.GL", sysGL, true},
        {"config.system.GLX", sysGLX, true},
        {"config.system.EGL", sysEGL, true},
        {"config.force.ES1", forceES1Profile, true},
        {"config.force.ES2", forceES2Profile, true},
        {"config.force.Core", forceCoreProfile, true},
        {"config.dispatch.enable.debug", enableDebug, true},
        {"config.dispatch.enable.error", Config::enableError, true},
        {"config.dispatch.enable.code", enableCode, true},
        {"config.dispatch.enable.statistics", enableStatistics, true},
        {"config.dispatch.enable.emulation", enableEmulation, true},
        {"config.dispatch.enable.trace", enableTrace, true},
        {"config.dispatch.enable.http", Config::enableHttp, false},
        {"config.dispatch.enable.log", enableLog, true},
        {"config.dispatch.enable.driver", Config::enableDriver, true},
        {"config.dispatch.enable.missing", enableMissing, true},
        {"config.dispatch.force.emulation", forceEmulation, true},
    };
    // The emulators' settings in the roster's order: every enable member, then every force member.
    for (const EmulatorSettings& emu : emulatorSettings) list.push_back({emu.enablePath, emu.enable, true});
    for (const EmulatorSettings& emu : emulatorSettings) list.push_back({emu.forcePath, emu.force, true});
    const Entry rest[] = {
        {"config.frame.limit", frameLimit, true},
        {"config.frame.md5.color", frameMd5Color, true},
        {"config.frame.md5.stencil", frameMd5Stencil, true},
        {"config.frame.md5.depth", frameMd5Depth, true},
        {"config.frame.md5.mask.color", frameMd5ColorMask, true},
        {"config.frame.md5.mask.stencil", frameMd5StencilMask, true},
        {"config.frame.md5.mask.depth", frameMd5DepthMask, true},
        {"config.frame.save.enable.color", frameSaveColor, true},
        {"config.frame.save.enable.stencil", frameSaveStencil, true},
        {"config.frame.save.enable.depth", frameSaveDepth, true},
        {"config.frame.save.prefix.color", frameSaveColorPrefix, true},
        {"config.frame.save.prefix.stencil", frameSaveStencilPrefix, true},
        {"config.frame.save.prefix.depth", frameSaveDepthPrefix, true},
        {"config.cache.enable", cache, true},
        {"config.cache.shader", cacheShader, true},
        {"config.cache.shaderWrite", cacheShaderWrite, true},
        {"config.cache.shaderRead", cacheShaderRead, true},
        {"config.cache.texture", cacheTexture, true},
        {"config.cache.textureWrite", cacheTextureWrite, true},
        {"config.cache.textureRead", cacheTextureRead, true},
        {"config.cache.directory", cacheDirectory, true},
        {"config.trace.file", traceFile, true},
        {"logging.enable.error", L::enableError, true},
        {"logging.enable.warning", L::enableWarning, true},
        {"logging.enable.info", L::enableInfo, true},
        {"logging.enable.app", L::enableApp, true},
        {"logging.enable.driver", L::enableDriver, true},
        {"logging.enable.internal", L::enableInternal, true},
        {"logging.enable.http", L::enableHttp, true},
        {"logging.maxLines", L::maxLines, true},
        {"logging.maxBytes", L::maxBytes, true},
        {"logging.once", L::once, true},
        {"logging.frameTime", L::frameTime, true},
        {"logging.frameStatistics", L::frameStatistics, true},
        {"logging.pointers", L::pointers, true},
        {"logging.thread", L::thread, true},
        {"logging.process", L::process, true},
        {"logging.callback", L::callback, true},
        {"logging.log", L::log, true},
        {"logging.filename", L::logFilename, true},
        {"logging.json", L::json, true},
        {"logging.jsonFile", L::jsonFilename, true},
        {"logging.bufferLimit", L::bufferLimit, true},
    };
    list.insert(list.end(), std::begin(rest), std::end(rest));
    return list;
  }();
  return entries;
}

std::vector<std::string> splitPath(const char* path) {
  std::vector<std::string> parts;
  const char* start = path;
  for (const char* p = path;; ++p) {
    if (*p == '.' || *p == '\0') {
      parts.emplace_back(start, p);
      if (*p == '\0') break;
      start = p + 1;
    }
  }
  return parts;
}

void writeMember(Output& out, const char* name, const SettingRef& setting) {
  switch (setting.kind) {
    case SettingRef::boolean: out.member(name, static_cast<bool>(*setting.flag)); break;
    case SettingRef::int32: out.member(name, static_cast<int>(*setting.i32)); break;
    case SettingRef::uint8: out.member(name, static_cast<unsigned char>(*setting.u8)); break;
    case SettingRef::uint32: out.member(name, static_cast<unsigned int>(*setting.u32)); break;
    case SettingRef::text: out.member(name, *setting.str); break;
  }
}

// ---------------------------------------------------------------------------
// The key tree.

struct Node {
  std::uint32_t parent;
  std::string key;
  std::string path;
  const SettingRef* setting;  // null for an object node
  std::vector<std::uint32_t> children;  // in ASCII order of their keys
};

struct TreeBuilder {
  struct Draft {
    const SettingRef* setting = nullptr;
    std::map<std::string, std::unique_ptr<Draft>> children;  // std::map orders keys bytewise
  };

  Draft root;

  void add(const Entry& entry) {
    Draft* node = &root;
    std::vector<std::string> parts = splitPath(entry.path);
    parts.insert(parts.begin(), "zorvel");
    for (const std::string& part : parts) {
      std::unique_ptr<Draft>& child = node->children[part];
      if (!child) child.reset(new Draft);
      node = child.get();
    }
    node->setting = &entry.setting;
  }

  // Numbers the drafts in pre-order into `nodes`.
  std::uint32_t number(const Draft& draft, std::uint32_t parentState, const std::string& key,
                       const std::string& path, std::vector<Node>& nodes) {
    const std::uint32_t state = static_cast<std::uint32_t>(nodes.size());
    nodes.push_back(Node{parentState, key, path, draft.setting, {}});
    for (const auto& child : draft.children) {
      std::string childPath = state <= 1 ? child.first : path + "." + child.first;
      std::uint32_t childState = number(*child.second, state, child.first, childPath, nodes);
      nodes[state].children.push_back(childState);
    }
    return state;
  }
};

const std::vector<Node>& tree() {
  static const std::vector<Node> nodes = [] {
    TreeBuilder builder;
    for (const Entry& entry : document())
      if (entry.readable) builder.add(entry);
    std::vector<Node> numbered;
    builder.number(builder.root, 0, "", "", numbered);
    numbered[1].path = "zorvel";
    return numbered;
  }();
  return nodes;
}

}  // namespace

void writeBranch(Output& out, const char* branch) {
  const std::size_t branchLength = std::strlen(branch);
  std::vector<std::string> open;  // the objects of the branch open in `out`
  for (const Entry& entry : document()) {
    if (std::strncmp(entry.path, branch, branchLength) != 0 || entry.path[branchLength] != '.') continue;
    std::vector<std::string> parts = splitPath(entry.path);
    const std::string leaf = parts.back();
    parts.pop_back();
    std::size_t shared = 0;
    while (shared < open.size() && shared < parts.size() && open[shared] == parts[shared]) ++shared;
    for (; open.size() > shared; open.pop_back()) out.end();
    for (; open.size() < parts.size(); open.push_back(parts[open.size()])) out.object(parts[open.size()].c_str());
    writeMember(out, leaf.c_str(), entry.setting);
  }
  for (; !open.empty(); open.pop_back()) out.end();
}

std::vector<std::string> textsNotUtf8() {
  std::vector<std::string> paths;
  for (const Entry& entry : document()) {
    const SettingRef& setting = entry.setting;
    if (setting.kind == SettingRef::text && !boost::print::json::valid_utf8(setting.str->data(), setting.str->size()))
      paths.emplace_back(entry.path);
  }
  return paths;
}

void prepare() {
  document();
  tree();
}

std::uint32_t stateCount() { return static_cast<std::uint32_t>(tree().size()); }

std::uint32_t parent(std::uint32_t state) { return state < stateCount() ? tree()[state].parent : 0; }

std::string statePath(std::uint32_t state) { return state < stateCount() ? tree()[state].path : std::string(); }

// ---------------------------------------------------------------------------
// Values.

static void appendUtf8(std::string& out, std::uint32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

// Four hexadecimal digits at `at`, or -1 when they are not there.
static long hexQuad(const std::string& raw, std::size_t at) {
  if (at + 4 > raw.size()) return -1;
  long value = 0;
  for (std::size_t i = at; i < at + 4; ++i) {
    char c = raw[i];
    int digit = (c >= '0' && c <= '9') ? c - '0' : (c >= 'a' && c <= 'f') ? c - 'a' + 10 : (c >= 'A' && c <= 'F') ? c - 'A' + 10 : -1;
    if (digit < 0) return -1;
    value = value * 16 + digit;
  }
  return value;
}

std::string unescape(const std::string& raw) {
  if (raw.find('\\') == std::string::npos) return raw;
  std::string out;
  out.reserve(raw.size());
  for (std::size_t i = 0; i < raw.size(); ++i) {
    if (raw[i] != '\\' || i + 1 >= raw.size()) {
      out += raw[i];
      continue;
    }
    const char c = raw[++i];
    switch (c) {
      case 'b': out += '\b'; break;
      case 'f': out += '\f'; break;
      case 'n': out += '\n'; break;
      case 'r': out += '\r'; break;
      case 't': out += '\t'; break;
      case 'u': {
        long code = hexQuad(raw, i + 1);
        if (code < 0) {  // the lexer lets no such text through; keep it as it stands
          out += "\\u";
          break;
        }
        i += 4;
        if (code >= 0xD800 && code <= 0xDBFF && i + 6 < raw.size() && raw[i + 1] == '\\' && raw[i + 2] == 'u') {
          long low = hexQuad(raw, i + 3);
          if (low >= 0xDC00 && low <= 0xDFFF) {
            code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
            i += 6;
          }
        }
        // A surrogate without its partner stands for no character.
        if (code >= 0xD800 && code <= 0xDFFF) code = 0xFFFD;
        appendUtf8(out, static_cast<std::uint32_t>(code));
        break;
      }
      default: out += c; break;  // \" \\ \/
    }
  }
  return out;
}

// ---------------------------------------------------------------------------
// The reader.

static void logInternal(const char* file, int line, const char* name, const std::string& text) {
  if (Logging::enableInternal) Logging::Output(Logging::internal, file, line, "internal", " | ", name, text);
}

static void warnIgnored(const char* file, int line, const std::string& value) {
  if (Logging::enableWarning)
    Logging::Output(Logging::warning, file, line, "warning ", " | ", nullptr,
                    boost::print::print_string("Ignoring JSON value: ", value));
}

Parser::Parser() : unknownDepth(0), current(0) {}
Parser::~Parser() {}

void Parser::onPush(const std::string& key) {
  logInternal(ZORVEL_HERE, "Zorvel::Json::Parser::onPush", boost::print::print_string("name=", key));
  levels_.push_back(Level{current, true});
  for (std::uint32_t child : tree()[current].children) {
    if (tree()[child].key == key) {
      levels_.back().unknown = false;
      current = child;
      return;
    }
  }
  ++unknownDepth;
}

void Parser::onPop() {
  logInternal(ZORVEL_HERE, "Zorvel::Json::Parser::onPop", "()");
  if (levels_.empty()) return;
  const Level level = levels_.back();
  levels_.pop_back();
  if (level.unknown) --unknownDepth;
  current = level.returnTo;
}

void Parser::onValue(bool value) {
  const char* text = value ? "true" : "false";
  logInternal(ZORVEL_HERE, "Zorvel::Json::Parser::onValue", boost::print::print_string("value=", text));
  const SettingRef* setting = tree()[current].setting;
  if (setting && setting->kind == SettingRef::boolean) {
    *setting->flag = value;
  } else {
    warnIgnored(ZORVEL_HERE, text);
  }
}

void Parser::onNumber(const std::string& text) {
  logInternal(ZORVEL_HERE, "Zorvel::Json::Parser::onValue", boost::print::print_string("value=", text));
  const SettingRef* setting = tree()[current].setting;
  // A fraction, an exponent or a number beyond the setting's type is not
  // stored as something else: the setting keeps its value.
  if (!setting || !setting->isNumber() || !setting->storeNumberText(text)) warnIgnored(ZORVEL_HERE, text);
}

void Parser::onValue(const std::string& value) {
  logInternal(ZORVEL_HERE, "Zorvel::Json::Parser::onValue", boost::print::print_string("value=", value));
  const SettingRef* setting = tree()[current].setting;
  if (setting && setting->kind == SettingRef::text) {
    *setting->str = value;
  } else {
    warnIgnored(ZORVEL_HERE, value);
  }
}

void Parser::onValue() {
  logInternal(ZORVEL_HERE, "Zorvel::Json::Parser::onValue", "NULL");
  if (Logging::enableWarning)
    Logging::Output(Logging::warning, ZORVEL_HERE, "warning ", " | ", nullptr, "Ignoring JSON value NULL");
}

namespace {

void lexerAction(void* user, const Event& event) {
  Parser& parser = *static_cast<Parser*>(user);
  switch (event.element) {
    case Element::key: parser.onPush(unescape(event.text)); return;
    case Element::string: parser.onValue(unescape(event.text)); break;
    case Element::special:
      switch (event.special) {
        case Special::trueValue: parser.onValue(true); break;
        case Special::falseValue: parser.onValue(false); break;
        case Special::signedNumber:
        case Special::unsignedNumber: parser.onNumber(event.text); break;
        case Special::null:
        case Special::none: break;  // null changes nothing, silently
      }
      break;
    case Element::object:
    case Element::list: break;
  }
  // Only the value of a key leaves a level: the elements of a list are not
  // values of a key, and the document's own value has no key to leave.
  if (event.valueOfKey) parser.onPop();
}

void lexerError(void*, LexError error) {
  if (Logging::enableWarning)
    Logging::Output(Logging::warning, ZORVEL_HERE, "warning ", " | ", nullptr,
                    boost::print::print_string("JSON parsing error: ", errorName(error)));
}

constexpr unsigned kMaxLevels = 4096;
constexpr std::size_t kBlock = 4096;

}  // namespace

ReadResult Parser::readFile(const std::string& name) {
  FILE* file = std::fopen(name.c_str(), "rt");
  if (!file) return errno == ENOENT ? ReadResult::missing : ReadResult::notOpened;
  Parser parser;
  Lexer lexer(kMaxLevels, LexerCallbacks{&parser, lexerAction, lexerError});
  char block[kBlock];
  std::size_t got;
  do {
    got = std::fread(block, 1, kBlock, file);
    lexer.feed(block, got);
  } while (got == kBlock);
  const bool readError = std::ferror(file) != 0;
  std::fclose(file);
  if (readError) return ReadResult::readFailed;
  lexer.finish();
  return lexer.error() == LexError::none ? ReadResult::applied : ReadResult::syntaxError;
}

bool Parser::parseFile(const std::string& name) {
  const ReadResult result = readFile(name);
  return result != ReadResult::missing && result != ReadResult::notOpened;
}

bool Parser::parseString(const char* text) {
  if (!text) return true;
  Parser parser;
  Lexer lexer(kMaxLevels, LexerCallbacks{&parser, lexerAction, lexerError});
  lexer.feed(text, std::strlen(text));
  lexer.finish();
  return true;
}

}  // namespace Json
}  // namespace Zorvel
