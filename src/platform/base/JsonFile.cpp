#include "platform/base/JsonFile.h"

#include <iterator>
#include <type_traits>
#include <unordered_set>
#include <vector>

#include "platform/base/Files.h"

namespace rr {

std::string JsonError::Detail() const {
  if (line == 0) return message;
  return "line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + message;
}

std::string JsonError::ToString() const { return (file.empty() ? std::string("<json>") : file) + ": " + Detail(); }

namespace JsonFile {

namespace {

// Walks the text for the parser and remembers how far it has read, so that a key found twice can
// be placed in the file.
struct CountingIterator {
  using iterator_category = std::input_iterator_tag;
  using value_type = char;
  using difference_type = std::ptrdiff_t;
  using pointer = const char*;
  using reference = const char&;

  const char* p = nullptr;
  const char** readUpTo = nullptr;

  reference operator*() const { return *p; }
  CountingIterator& operator++() {
    *readUpTo = ++p;
    return *this;
  }
  CountingIterator operator++(int) {
    CountingIterator old = *this;
    ++*this;
    return old;
  }
  bool operator==(const CountingIterator& o) const { return p == o.p; }
  bool operator!=(const CountingIterator& o) const { return p != o.p; }
};

// `text` cut to `chars` characters (whole UTF-8 sequences), with "…" when cut.
std::string CutTo(std::string_view text, size_t chars) {
  size_t seen = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    bool lead = (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80;
    if (lead && seen++ == chars) return std::string(text.substr(0, i)) + "\u2026";
  }
  return std::string(text);
}

// The offset of the opening quote of the key that ends just before `end` (the reader stands
// past its closing quote).
size_t KeyStartBefore(std::string_view text, size_t end) {
  size_t open = end >= 2 ? end - 2 : 0;
  while (open > 0) {
    if (text[open] == '"') {
      size_t slashes = 0;
      while (open > slashes && text[open - 1 - slashes] == '\\') ++slashes;
      if (slashes % 2 == 0) break;
    }
    --open;
  }
  return open;
}

void Place(std::string_view text, size_t offset, JsonError& e) {
  offset = std::min(offset, text.size());
  e.line = 1;
  size_t lineStart = 0;
  for (size_t i = 0; i < offset; ++i)
    if (text[i] == '\n') {
      ++e.line;
      lineStart = i + 1;
    }
  e.column = offset - lineStart + 1;
}

// The parser's message without its internals: "[json.exception.parse_error.101] parse error at
// line 1, column 2: syntax error ...; last read: '...'" becomes "not valid JSON: syntax error ...",
// with every piece of quoted input ("last read: '...'", "number overflow parsing '...'") cut short.
std::string PlainParseMessage(const std::string& what) {
  std::string s = what;
  if (s.rfind("[json.exception.", 0) == 0) {
    size_t close = s.find("] ");
    if (close != std::string::npos) s.erase(0, close + 2);
  }
  if (s.rfind("parse error", 0) == 0) {
    size_t colon = s.find(": ");
    s = colon == std::string::npos ? std::string() : s.substr(colon + 2);
  }
  std::string out;
  size_t pos = 0;
  for (size_t open; (open = s.find(" '", pos)) != std::string::npos;) {
    size_t start = open + 2;
    // A quote ends where the parser's sentence goes on ("'; ") or at the very end.
    size_t end = s.find("'; ", start);
    if (end == std::string::npos) end = s.size() > start && s.back() == '\'' ? s.size() - 1 : s.size();
    out += s.substr(pos, start - pos) + Quote(std::string_view(s).substr(start, end - start));
    pos = end;
  }
  out += s.substr(pos);
  // Whatever else the parser says, one line stays readable.
  constexpr size_t kMaxMessage = 3 * kQuoteChars;  // characters
  out = CutTo(out, kMaxMessage);
  return out.empty() ? "not valid JSON" : "not valid JSON: " + out;
}

// Builds the document from the parser's events, refusing a key written twice in one object.
template <class J>
class Builder {
 public:
  using string_t = typename J::string_t;
  using object_t = typename J::object_t;
  using array_t = typename J::array_t;
  static constexpr bool kOrdered = !std::is_same_v<object_t, typename nlohmann::json::object_t>;

  Builder(J& root, std::string_view text, const char* const* readUpTo, JsonError& error, KeyPlaces* places)
      : _root(root), _text(text), _readUpTo(readUpTo), _error(error), _places(places) {}

  bool failed() const { return _failed; }

  bool null() { return Put(nullptr); }
  bool boolean(bool v) { return Put(v); }
  bool number_integer(typename J::number_integer_t v) { return Put(v); }
  bool number_unsigned(typename J::number_unsigned_t v) { return Put(v); }
  bool number_float(typename J::number_float_t v, const string_t&) { return Put(v); }
  bool string(string_t& v) { return Put(std::move(v)); }
  bool binary(typename J::binary_t& v) { return Put(J::binary(std::move(v))); }

  bool start_object(std::size_t) {
    _open.push_back(Open{Put(J::value_t::object), {}, false});
    return true;
  }
  bool key(string_t& k) {
    Open& top = _open.back();
    auto& object = top.value->template get_ref<object_t&>();
    if (IsKnown(top, object, k)) return Duplicate(k);
    if (_places && _open.size() == 1) {
      JsonError at;
      Place(_text, KeyStart(), at);
      (*_places)[k] = JsonPlace{at.line, at.column};
    }
    if constexpr (kOrdered) {
      // Appended without the map's own search, which is linear: the key is known to be new.
      object.object_t::Container::emplace_back(k, J());
      _element = &object.back().second;
      if (top.indexed) top.keys.insert(k);
    } else {
      _element = &object.emplace(std::move(k), J()).first->second;
    }
    return true;
  }
  bool end_object() {
    _open.pop_back();
    return true;
  }
  bool start_array(std::size_t) {
    _open.push_back(Open{Put(J::value_t::array), {}, false});
    return true;
  }
  bool end_array() {
    _open.pop_back();
    return true;
  }
  bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& ex) {
    _failed = true;
    Place(_text, position == 0 ? 0 : position - 1, _error);
    _error.message = PlainParseMessage(ex.what());
    return false;
  }

 private:
  struct Open {
    J* value;
    std::unordered_set<std::string> keys;  // an ordered object's keys, once it has many
    bool indexed;
  };
  static constexpr size_t kIndexFrom = 16;  // keys in an ordered object before it gets a set

  template <class V>
  J* Put(V&& v) {
    if (_open.empty()) {
      _root = J(std::forward<V>(v));
      return &_root;
    }
    J& top = *_open.back().value;
    if (top.is_array()) {
      auto& array = top.template get_ref<array_t&>();
      array.emplace_back(std::forward<V>(v));
      return &array.back();
    }
    *_element = J(std::forward<V>(v));
    return _element;
  }

  bool IsKnown(Open& top, const object_t& object, const string_t& k) {
    if constexpr (kOrdered) {
      if (!top.indexed && object.size() >= kIndexFrom) {
        for (const auto& entry : object) top.keys.insert(entry.first);
        top.indexed = true;
      }
      if (top.indexed) return top.keys.count(k) != 0;
      for (const auto& entry : object)
        if (entry.first == k) return true;
      return false;
    } else {
      return object.find(k) != object.end();
    }
  }

  // The offset of the opening quote of the key just read.
  size_t KeyStart() const { return KeyStartBefore(_text, static_cast<size_t>(*_readUpTo - _text.data())); }

  bool Duplicate(const string_t& k) {
    _failed = true;
    Place(_text, KeyStart(), _error);
    _error.message = "the key \"" + Quote(k) + "\" is written twice in one object";
    return false;
  }

  J& _root;
  std::string_view _text;
  const char* const* _readUpTo;
  JsonError& _error;
  KeyPlaces* _places;
  std::vector<Open> _open;
  J* _element = nullptr;
  bool _failed = false;
};

// Follows the parser's events to the value at a path and stops there.
class Locator {
 public:
  using J = nlohmann::json;
  Locator(std::string_view text, const char* const* readUpTo, const std::vector<JsonPathStep>& path)
      : _text(text), _readUpTo(readUpTo), _path(path) {}

  std::optional<JsonPlace> found;

  bool null() { return Begin(); }
  bool boolean(bool) { return Begin(); }
  bool number_integer(J::number_integer_t) { return Begin(); }
  bool number_unsigned(J::number_unsigned_t) { return Begin(); }
  bool number_float(J::number_float_t, const J::string_t&) { return Begin(); }
  bool string(J::string_t&) { return Begin(); }
  bool binary(J::binary_t&) { return Begin(); }
  bool start_object(std::size_t) { return Open(false); }
  bool start_array(std::size_t) { return Open(true); }
  bool end_object() { return Close(); }
  bool end_array() { return Close(); }
  bool key(J::string_t& k) {
    const Frame& top = _open.back();
    const size_t step = _open.size() - 1;
    _keyMatched = top.matched && step < _path.size() && _path[step].index < 0 && _path[step].key == k;
    if (_keyMatched && _open.size() == _path.size())
      return Found(KeyStartBefore(_text, static_cast<size_t>(*_readUpTo - _text.data())));
    return true;
  }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) { return false; }

 private:
  struct Frame {
    bool array;
    size_t count;  // elements begun so far (arrays)
    bool matched;  // this container is the value at the path's first steps
  };

  // Every value starts here: is it on the path, and is it the end of it?
  bool Begin(bool* matchedOut = nullptr) {
    bool matched = true;  // the root
    if (!_open.empty()) {
      Frame& top = _open.back();
      const size_t step = _open.size() - 1;
      if (top.array) {
        const long index = static_cast<long>(top.count++);
        matched = top.matched && step < _path.size() && _path[step].index == index;
      } else {
        matched = _keyMatched;
      }
    }
    _keyMatched = false;
    if (matchedOut) *matchedOut = matched;
    if (matched && _open.size() == _path.size()) {
      const size_t read = static_cast<size_t>(*_readUpTo - _text.data());
      return Found(read == 0 ? 0 : read - 1);
    }
    return true;
  }
  bool Open(bool array) {
    bool matched = false;
    if (!Begin(&matched)) return false;
    _open.push_back(Frame{array, 0, matched});
    return true;
  }
  bool Close() {
    _open.pop_back();
    return true;
  }
  bool Found(size_t offset) {
    JsonError at;
    Place(_text, offset, at);
    found = JsonPlace{at.line, at.column};
    return false;
  }

  std::string_view _text;
  const char* const* _readUpTo;
  const std::vector<JsonPathStep>& _path;
  std::vector<Frame> _open;
  bool _keyMatched = false;
};

template <class J>
std::optional<J> ParseAs(std::string_view text, const std::string& file, JsonError* error,
                         KeyPlaces* places = nullptr) {
  JsonError e;
  e.file = file;
  const char* readUpTo = text.data();
  J root;
  Builder<J> builder(root, text, &readUpTo, e, places);
  CountingIterator first{text.data(), &readUpTo};
  CountingIterator last{text.data() + text.size(), &readUpTo};
  bool ok = J::sax_parse(first, last, &builder) && !builder.failed();
  if (!ok) {
    if (e.message.empty()) e.message = "not valid JSON";
    if (error) *error = std::move(e);
    return std::nullopt;
  }
  return root;
}

template <class J>
std::optional<J> ReadAs(const std::string& path, JsonError* error) {
  Files::ReadError readError;
  std::optional<std::string> text = Files::ReadText(path, &readError);
  if (!text) {
    if (error) *error = JsonError{path, 0, 0, readError.reason, readError.missing};
    return std::nullopt;
  }
  return ParseAs<J>(*text, path, error);
}

}  // namespace

std::string Quote(std::string_view text) { return CutTo(text, kQuoteChars); }

std::optional<JsonPlace> Locate(std::string_view text, const std::vector<JsonPathStep>& path) {
  const char* readUpTo = text.data();
  Locator locator(text, &readUpTo, path);
  CountingIterator first{text.data(), &readUpTo};
  CountingIterator last{text.data() + text.size(), &readUpTo};
  nlohmann::json::sax_parse(first, last, &locator);
  return locator.found;
}

std::string KeyAt(const std::string& file, const KeyPlaces& places, const std::string& key) {
  auto at = places.find(key);
  std::string place = at == places.end()
                          ? ""
                          : ": line " + std::to_string(at->second.line) + ", column " + std::to_string(at->second.column);
  return file + place + ": key \"" + Quote(key) + "\"";
}

std::optional<nlohmann::json> Parse(std::string_view text, const std::string& file, JsonError* error) {
  return ParseAs<nlohmann::json>(text, file, error);
}
std::optional<nlohmann::json> Parse(std::string_view text, const std::string& file, JsonError* error,
                                    KeyPlaces* places) {
  return ParseAs<nlohmann::json>(text, file, error, places);
}
std::optional<nlohmann::ordered_json> ParseOrdered(std::string_view text, const std::string& file, JsonError* error) {
  return ParseAs<nlohmann::ordered_json>(text, file, error);
}
std::optional<nlohmann::json> Read(const std::string& path, JsonError* error) {
  return ReadAs<nlohmann::json>(path, error);
}
std::optional<nlohmann::ordered_json> ReadOrdered(const std::string& path, JsonError* error) {
  return ReadAs<nlohmann::ordered_json>(path, error);
}

}  // namespace JsonFile
}  // namespace rr
