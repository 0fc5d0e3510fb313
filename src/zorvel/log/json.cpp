/*
 * Keeps the settings and their JSON form in step in both directions, working from one list of key
 * paths. The writer walks that list and opens and closes objects as the paths change. The reader
 * turns the list into a numbered key tree. File blocks or a text go through the Lexer, whose
 * events reach lexerAction. It has the Parser enter a key, store the value at the node reached,
 * and leave the key again. Values are stored as they arrive, so those read before an error stay
 * applied. List and tree are built on first use and then stay unchanged, because tree nodes point
 * into the list.
 */
#include "log/json.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <iterator>
#include <memory>
#include <utility>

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

// One setting of the document. The SettingRef points at the live variable, so the entry reads the
// present value when writing and changes it when reading.
struct Entry {
  const char* path;  // "config.load.GL"
  SettingRef setting;
};

// The order of this list is a rule, not only a matter of looks. writeBranch closes an object as
// soon as a path leaves it, so entries with the same parent must stand together. A stray
// "config.load" entry further down would write a second "load" object.
const std::vector<Entry>& document() {
  using namespace Config;
  namespace L = Logging;
  static const std::vector<Entry> entries = [] {
    std::vector<Entry> list = {
        {"config.configFile", configFile},
        {"config.load.GL", loadGL},
        {"config.load.ES2", loadES2},
        {"config.load.EGL", loadEGL},
        {"config.system.ES1", sysES1},
        {"config.system.ES2", sysES2},
        {"config.system.GL", sysGL},
        {"config.system.GLX", sysGLX},
        {"config.system.EGL", sysEGL},
        {"config.force.ES1", forceES1Profile},
        {"config.force.ES2", forceES2Profile},
        {"config.force.Core", forceCoreProfile},
        {"config.dispatch.enable.debug", enableDebug},
        {"config.dispatch.enable.error", Config::enableError},
        {"config.dispatch.enable.code", enableCode},
        {"config.dispatch.enable.statistics", enableStatistics},
        {"config.dispatch.enable.emulation", enableEmulation},
        {"config.dispatch.enable.trace", enableTrace},
        {"config.dispatch.enable.http", Config::enableHttp},
        {"config.dispatch.enable.log", enableLog},
        {"config.dispatch.enable.driver", Config::enableDriver},
        {"config.dispatch.enable.missing", enableMissing},
        {"config.dispatch.force.emulation", forceEmulation},
    };
    // The emulators' settings in the roster's order: every enable member, then every force member.
    for (const EmulatorSettings& emu : emulatorSettings) list.push_back({emu.enablePath, emu.enable});
    // A second pass, since taking enable and force paths in turns would make writeBranch reopen
    // objects wherever the two have different parents.
    for (const EmulatorSettings& emu : emulatorSettings) list.push_back({emu.forcePath, emu.force});
    const Entry rest[] = {
        {"config.frame.limit", frameLimit},
        {"config.frame.md5.color", frameMd5Color},
        {"config.frame.md5.stencil", frameMd5Stencil},
        {"config.frame.md5.depth", frameMd5Depth},
        {"config.frame.md5.mask.color", frameMd5ColorMask},
        {"config.frame.md5.mask.stencil", frameMd5StencilMask},
        {"config.frame.md5.mask.depth", frameMd5DepthMask},
        {"config.frame.save.enable.color", frameSaveColor},
        {"config.frame.save.enable.stencil", frameSaveStencil},
        {"config.frame.save.enable.depth", frameSaveDepth},
        {"config.frame.save.prefix.color", frameSaveColorPrefix},
        {"config.frame.save.prefix.stencil", frameSaveStencilPrefix},
        {"config.frame.save.prefix.depth", frameSaveDepthPrefix},
        {"config.cache.enable", cache},
        {"config.cache.shader", cacheShader},
        {"config.cache.shaderWrite", cacheShaderWrite},
        {"config.cache.shaderRead", cacheShaderRead},
        {"config.cache.texture", cacheTexture},
        {"config.cache.textureWrite", cacheTextureWrite},
        {"config.cache.textureRead", cacheTextureRead},
        {"config.cache.directory", cacheDirectory},
        {"config.trace.file", traceFile},
        {"logging.enable.error", L::enableError},
        {"logging.enable.warning", L::enableWarning},
        {"logging.enable.info", L::enableInfo},
        {"logging.enable.app", L::enableApp},
        {"logging.enable.driver", L::enableDriver},
        {"logging.enable.internal", L::enableInternal},
        {"logging.enable.http", L::enableHttp},
        {"logging.maxLines", L::maxLines},
        {"logging.maxBytes", L::maxBytes},
        {"logging.once", L::once},
        {"logging.frameTime", L::frameTime},
        {"logging.frameStatistics", L::frameStatistics},
        {"logging.pointers", L::pointers},
        {"logging.thread", L::thread},
        {"logging.process", L::process},
        {"logging.callback", L::callback},
        {"logging.log", L::log},
        {"logging.filename", L::logFilename},
        {"logging.json", L::json},
        {"logging.jsonFile", L::jsonFilename},
        {"logging.bufferLimit", L::bufferLimit},
    };
    list.insert(list.end(), std::begin(rest), std::end(rest));
    return list;
  }();
  return entries;
}

// Splits at the dots: "config.load.GL" gives "config", "load" and "GL". The closing NUL is handled
// like a last dot, so the final part is stored before the loop ends. Even an empty path gives one
// (empty) part, which is why writeBranch may call back() on the result unchecked.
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

// The casts turn the stored setting into a plain value, so that the writer sees a bool or a number
// and not the wrapper type. A new SettingRef kind needs a case here, otherwise its member is
// silently left out.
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
  // Index into the node list; node 0 names itself as its parent.
  std::uint32_t parent;
  std::string key;
  std::string path;
  const SettingRef* setting;  // null for an object node
  std::vector<std::uint32_t> children;  // in ASCII order of their keys
};

// Builds the key tree in two steps: add() grows linked drafts from the paths, then number()
// flattens them into a vector where the index of a node is its state. The sorted maps make the
// numbering independent of the order of document().
struct TreeBuilder {
  struct Draft {
    const SettingRef* setting = nullptr;
    std::map<std::string, std::unique_ptr<Draft>> children;  // std::map orders keys bytewise
  };

  Draft root;

  // Walks down from the root and creates the drafts that are missing. "config.load.GL" passes
  // through "zorvel", "config" and "load", and only the last draft, "GL", gets the setting. The
  // ones on the way stay object nodes with a null setting.
  void add(const Entry& entry) {
    Draft* node = &root;
    std::vector<std::string> parts = splitPath(entry.path);
    // Puts everything under a single child of the root, which therefore becomes state 1.
    parts.insert(parts.begin(), "zorvel");
    for (const std::string& part : parts) {
      std::unique_ptr<Draft>& child = node->children[part];
      if (!child) child.reset(new Draft);
      node = child.get();
    }
    // Keeps an address inside the entry, so the entry must outlive the tree and must not move.
    // That is why add() takes entries of the static list, not copies.
    node->setting = &entry.setting;
  }

  // Numbers the drafts in pre-order into `nodes`.
  std::uint32_t number(const Draft& draft, std::uint32_t parentState, const std::string& key,
                       const std::string& path, std::vector<Node>& nodes) {
    // The next free index is the number of this node. It is taken before the children are visited,
    // so a parent always has a lower number than its children: the root is 0, "zorvel" is 1.
    const std::uint32_t state = static_cast<std::uint32_t>(nodes.size());
    nodes.push_back(Node{parentState, key, path, draft.setting, {}});
    for (const auto& child : draft.children) {
      // States 0 and 1 add no prefix, so paths start below "zorvel": the child is "config", not
      // "zorvel.config". One level deeper the prefix appears, as in "config.load".
      std::string childPath = state <= 1 ? child.first : path + "." + child.first;
      std::uint32_t childState = number(*child.second, state, child.first, childPath, nodes);
      // The node is looked up by index again after the recursive call. That call appends to
      // `nodes` and may move its storage, so a reference taken earlier would dangle.
      nodes[state].children.push_back(childState);
    }
    return state;
  }
};

// The initializer calls document(), so the list is complete before the tree is. Statics are
// destroyed in the reverse order, so the list also outlives the nodes that point into it.
const std::vector<Node>& tree() {
  static const std::vector<Node> nodes = [] {
    TreeBuilder builder;
    for (const Entry& entry : document()) builder.add(entry);
    std::vector<Node> numbered;
    builder.number(builder.root, 0, "", "", numbered);
    numbered[1].path = "zorvel";
    return numbered;
  }();
  return nodes;
}

}  // namespace

// Keeps in `open` the names of the objects now open and changes only what differs for the next
// entry. After "config.load.EGL" it holds "config", "load". For "config.system.ES1" one name is
// shared, so "load" is closed and "system" opened. The caller must have an object open in `out`,
// and it is still open on return.
void writeBranch(Output& out, const char* branch) {
  const std::size_t branchLength = std::strlen(branch);
  std::vector<std::string> open;  // the objects of the branch open in `out`
  for (const Entry& entry : document()) {
    // The dot test demands a whole key, so the branch "config" would not match a path that begins
    // with "configFile". The index stays inside the string: after equal prefixes it reaches the
    // terminating NUL at most.
    if (std::strncmp(entry.path, branch, branchLength) != 0 || entry.path[branchLength] != '.') continue;
    std::vector<std::string> parts = splitPath(entry.path);
    const std::string leaf = parts.back();
    parts.pop_back();
    std::size_t shared = 0;
    while (shared < open.size() && shared < parts.size() && open[shared] == parts[shared]) ++shared;
    // Closing must come before opening, or the new object would land inside the one being left.
    for (; open.size() > shared; open.pop_back()) out.end();
    for (; open.size() < parts.size(); open.push_back(parts[open.size()])) out.object(parts[open.size()].c_str());
    writeMember(out, leaf.c_str(), entry.setting);
  }
  // Closes what the last entry left open, the branch's own object included.
  for (; !open.empty(); open.pop_back()) out.end();
}

std::vector<std::string> documentPaths() {
  std::vector<std::string> paths;
  for (const Entry& entry : document()) paths.emplace_back(entry.path);
  return paths;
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

// A state out of range answers 0, the same as states 0 and 1 do, so climbing by parent() ends at 0
// from any number.
std::uint32_t parent(std::uint32_t state) { return state < stateCount() ? tree()[state].parent : 0; }

std::string statePath(std::uint32_t state) { return state < stateCount() ? tree()[state].path : std::string(); }

// ---------------------------------------------------------------------------
// Values.

static void appendUtf8(std::string& out, std::uint32_t code) {
  // The length follows from the size of the code, with six bits in each byte after the first. The
  // callers pass no surrogates: unescape replaces them beforehand.
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    // Two bytes: U+00E9 becomes C3 A9.
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    // Three bytes: U+FFFD becomes EF BF BD.
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    // Four bytes, reached only through a joined surrogate pair: U+1F600 becomes F0 9F 98 80.
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

// Four hexadecimal digits at `at`, or -1 when they are not there.
static long hexQuad(const std::string& raw, std::size_t at) {
  // Checked before the loop so that a short text is never read past its end. The result -1 cannot
  // be confused with a value, since four digits give 0 to 0xFFFF.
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

// Works on the raw text between the quotes, as the lexer collects it. Text without a backslash is
// returned unchanged. An escape is copied decoded, and everything else byte by byte, so UTF-8
// sequences pass through whole.
std::string unescape(const std::string& raw) {
  if (raw.find('\\') == std::string::npos) return raw;
  std::string out;
  out.reserve(raw.size());
  for (std::size_t i = 0; i < raw.size(); ++i) {
    // A backslash that is the last byte has nothing to escape and is kept as it is.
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
        // Here `i` stands on the "u", so the digits are at i + 1 to i + 4.
        long code = hexQuad(raw, i + 1);
        if (code < 0) {  // the lexer lets no such text through; keep it as it stands
          out += "\\u";
          break;
        }
        // Moves to the last digit; the loop's own increment then steps past it.
        i += 4;
        // A high surrogate needs a second escape right behind it, six characters at i + 1 to i +
        // 6, and the size test covers the last of them.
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

// Names the key whose value is dropped, so that a user can find it in the
// file: the keys entered and not yet left, known or not, joined by dots.
void Parser::warnIgnored(const char* file, int line, const std::string& value) const {
  // Tested first so that the path is not put together for a warning nobody gets.
  if (!Logging::enableWarning) return;
  std::string path;
  for (const Level& level : levels_) {
    if (!path.empty()) path += '.';
    path += level.key;
  }
  // No key is open when the value is the document itself, or stands in a list at the top.
  if (levels_.empty()) path = "the document";
  Logging::Output(Logging::warning, file, line, "warning ", " | ", nullptr,
                  boost::print::print_string("Ignoring JSON value of ", path, ": ", value));
}

Parser::Parser(std::string source) : unknownDepth(0), current(0), source_(std::move(source)) {}
Parser::~Parser() {}

// Enters a key. A child of the current node with that name becomes the new node. An unknown key
// leaves `current` as it was and is counted instead. Either way one level is pushed, so that one
// onPop matches it.
void Parser::onPush(const std::string& key) {
  logInternal(ZORVEL_HERE, "Zorvel::Json::Parser::onPush", boost::print::print_string("name=", key));
  // Pushed before `current` changes, since the level records the node to go back to. The key
  // counts as unknown until the search finds it.
  levels_.push_back(Level{current, true, key});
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
  // A copy, because pop_back destroys the element that is still needed below.
  const Level level = levels_.back();
  levels_.pop_back();
  if (level.unknown) --unknownDepth;
  current = level.returnTo;
}

void Parser::onValue(bool value) {
  const char* text = value ? "true" : "false";
  logInternal(ZORVEL_HERE, "Zorvel::Json::Parser::onValue", boost::print::print_string("value=", text));
  // The setting is null at node 0 and at object nodes, so a plain value there ends in the warning.
  // So does a value of the wrong kind, such as true at the text setting "config.load.GL", which
  // keeps its old value.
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

void Parser::onValue(const std::string& value, const std::string& written) {
  logInternal(ZORVEL_HERE, "Zorvel::Json::Parser::onValue", boost::print::print_string("value=", value));
  const SettingRef* setting = tree()[current].setting;
  if (setting && setting->kind == SettingRef::text) {
    *setting->str = value;
  } else {
    // Quoted, so that the text "false" is not taken for the value false.
    warnIgnored(ZORVEL_HERE, '"' + written + '"');
  }
}

void Parser::onValue() {
  logInternal(ZORVEL_HERE, "Zorvel::Json::Parser::onValue", "NULL");
  if (Logging::enableWarning)
    Logging::Output(Logging::warning, ZORVEL_HERE, "warning ", " | ", nullptr, "Ignoring JSON value NULL");
}

// Names the place, so that the user finds it in a long file.
void Parser::onError(LexError error, Position at) const {
  if (Logging::enableWarning)
    Logging::Output(Logging::warning, ZORVEL_HERE, "warning ", " | ", nullptr,
                    boost::print::print_string("JSON parsing error in ", source_, " at line ", at.line, ", column ",
                                               at.column, ": ", errorName(error)));
}

namespace {

// Turns lexer events into Parser calls. For {"a":{"b":true}} the order is onPush a, onPush b,
// onValue, onPop for b, then onPop for a when the inner object closes. The closing of the outer
// object pops nothing, as it is not the value of a key.
void lexerAction(void* user, const Event& event) {
  Parser& parser = *static_cast<Parser*>(user);
  switch (event.element) {
    // Returns without a pop, since the key stays open until its value is complete. Keys are
    // decoded before the lookup, so an escaped spelling finds the same node.
    case Element::key: parser.onPush(unescape(event.text)); return;
    case Element::string: parser.onValue(unescape(event.text), event.text); break;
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

void lexerError(void* user, LexError error, Position at) { static_cast<Parser*>(user)->onError(error, at); }

// Limit on objects and lists open at once; the lexer refuses the one that would exceed it.
constexpr unsigned kMaxLevels = 4096;
constexpr std::size_t kBlock = 4096;

}  // namespace

ReadResult Parser::readFile(const std::string& name) {
  FILE* file = std::fopen(name.c_str(), "rt");
  // errno is read straight after fopen, before another call can change it. Only a missing file is
  // told apart; other reasons count as not opened.
  if (!file) return errno == ENOENT ? ReadResult::missing : ReadResult::notOpened;
  // The lexer's callbacks hold the address of the parser, so the parser must live as long as the
  // lexer is fed.
  Parser parser(name);
  Lexer lexer(kMaxLevels, LexerCallbacks{&parser, lexerAction, lexerError});
  char block[kBlock];
  std::size_t got;
  do {
    // A short block means the end of the file or an error. A file of exactly 4096 bytes takes a
    // second round that reads 0 bytes, which feed accepts.
    got = std::fread(block, 1, kBlock, file);
    lexer.feed(block, got);
  } while (got == kBlock);
  // Must be asked before fclose, after which the stream may not be used.
  const bool readError = std::ferror(file) != 0;
  std::fclose(file);
  // Leaves before finish(), which would take a number cut off by the error for a whole one: 12 out
  // of 123 would be stored. Values completed earlier remain applied.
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
  // Needed for a number or word at the very end, which no further byte ends. Syntax errors show up
  // only as warnings, not in the result.
  lexer.finish();
  return true;
}

}  // namespace Json
}  // namespace Zorvel
