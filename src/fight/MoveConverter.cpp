#include "fight/MoveConverter.h"

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/base/Files.h"
#include "platform/base/Format.h"
#include "platform/base/JsonFile.h"
#include "platform/base/Log.h"

namespace rr {

using nlohmann::json;
using namespace JsonObjects;

namespace {

// The text of a JSON value's kind, for messages ("found text", "found an array").
std::string KindOf(const json& v) {
  switch (v.type()) {
    case json::value_t::null: return "null";
    case json::value_t::object: return "an object";
    case json::value_t::array: return "a list";
    case json::value_t::string: return "text";
    case json::value_t::boolean: return "a bool";
    case json::value_t::number_integer:
    case json::value_t::number_unsigned:
    case json::value_t::number_float: return "a number";
    default: return "an unknown value";
  }
}

std::string NumberText(const json& v) {
  if (v.is_number_integer()) return v.is_number_unsigned() ? std::to_string(v.get<uint64_t>()) : std::to_string(v.get<int64_t>());
  return DoubleToString(v.get<double>());
}

// Each conversion returns an empty string on success, or what is wrong.
std::string ToFloat(const json& v, float& out) {
  if (v.is_number_integer()) {
    out = v.is_number_unsigned() ? static_cast<float>(v.get<uint64_t>()) : static_cast<float>(v.get<int64_t>());
    return {};
  }
  if (v.is_number_float()) {
    double d = v.get<double>();
    // Decimals round to the nearest float; only what would round to infinity has no float value.
    // 3.4028235e38 (the largest float as usually written) lies a little above FLT_MAX and rounds to it.
    constexpr double kOverflow = 0x1.ffffffp+127;  // FLT_MAX + half an ulp
    if (!std::isfinite(d) || std::fabs(d) >= kOverflow) return "value " + NumberText(v) + " does not fit a 32-bit float";
    out = std::fabs(d) > static_cast<double>(FLT_MAX) ? (d > 0 ? FLT_MAX : -FLT_MAX)
                                                       : static_cast<float>(d);
    return {};
  }
  return "expected a number, found " + KindOf(v);
}

std::string ToInt(const json& v, int& out) {
  if (v.is_number_unsigned()) {
    uint64_t u = v.get<uint64_t>();
    if (u > static_cast<uint64_t>(INT32_MAX)) return "value " + NumberText(v) + " does not fit a 32-bit integer";
    out = static_cast<int>(u);
    return {};
  }
  if (v.is_number_integer()) {
    int64_t i = v.get<int64_t>();
    if (i < INT32_MIN || i > INT32_MAX) return "value " + NumberText(v) + " does not fit a 32-bit integer";
    out = static_cast<int>(i);
    return {};
  }
  if (v.is_number_float()) {
    // 3.0 or 1e2 are whole numbers written as decimals: accepted; 2.5 is not an integer.
    double d = v.get<double>();
    if (!std::isfinite(d) || d != std::floor(d)) return "expected a whole number, found " + NumberText(v);
    if (d < INT32_MIN || d > INT32_MAX) return "value " + NumberText(v) + " does not fit a 32-bit integer";
    out = static_cast<int>(d);
    return {};
  }
  return "expected a whole number, found " + KindOf(v);
}

std::string ToBool(const json& v, bool& out) {
  if (!v.is_boolean()) return "expected true or false, found " + KindOf(v);
  out = v.get<bool>();
  return {};
}

std::string ToTextValue(const json& v, std::string& out) {
  if (v.is_null()) {
    out.clear();
    return {};
  }
  if (!v.is_string()) return "expected text, found " + KindOf(v);
  out = v.get_ref<const json::string_t&>();
  return {};
}

}  // namespace

// ---- MoveKeys -----------------------------------------------------------------------------

MoveKeys::MoveKeys(const json& obj, const std::string& file, int index) : _obj(obj), _file(file), _index(index) {}

void MoveKeys::Fail(std::string_view key, std::string message) const {
  throw MoveReadException(MoveReadError{_file, _index, std::string(_type), std::string(key), std::move(message)});
}

const json* MoveKeys::Find(const char* key) const {
  auto it = _obj.find(key);
  return it == _obj.end() ? nullptr : &*it;
}

bool MoveKeys::Has(const char* key) const { return Find(key) != nullptr; }

template <class V, class Conv>
V MoveKeys::Required(const char* key, const char* kind, Conv conv) const {
  const json* v = Find(key);
  if (!v) Fail(key, std::string("required ") + kind + " is missing");
  V out{};
  if (std::string e = conv(*v, out); !e.empty()) Fail(key, e);
  return out;
}

template <class V, class Conv>
V MoveKeys::Optional(const char* key, V fallback, Conv conv) const {
  const json* v = Find(key);
  if (!v) return fallback;
  V out{};
  if (std::string e = conv(*v, out); !e.empty()) Fail(key, e);
  return out;
}

float MoveKeys::F(const char* key) const { return Required<float>(key, "number", ToFloat); }
float MoveKeys::F(const char* key, float fallback) const { return Optional<float>(key, fallback, ToFloat); }
int MoveKeys::I(const char* key) const { return Required<int>(key, "whole number", ToInt); }
int MoveKeys::I(const char* key, int fallback) const { return Optional<int>(key, fallback, ToInt); }
bool MoveKeys::B(const char* key) const { return Required<bool>(key, "bool", ToBool); }
bool MoveKeys::B(const char* key, bool fallback) const { return Optional<bool>(key, fallback, ToBool); }
std::string MoveKeys::T(const char* key) const { return Optional<std::string>(key, std::string(), ToTextValue); }

void MoveKeys::Points(const char* key, std::vector<Vector2>& out) const {
  const json* pts = Find(key);
  if (!pts || pts->is_null()) return;
  if (!pts->is_array()) Fail(key, "expected a list of points, found " + KindOf(*pts));
  out.reserve(pts->size());
  for (size_t i = 0; i < pts->size(); ++i) {
    const json& p = (*pts)[i];
    std::string where = std::string(key) + Format("[{0}]", i);
    if (!p.is_object()) Fail(where, "expected a point {\"X\": .., \"Y\": ..}, found " + KindOf(p));
    Vector2 v;
    for (auto [axis, field] : {std::pair{"X", &v.x}, std::pair{"Y", &v.y}}) {
      auto it = p.find(axis);
      if (it == p.end()) Fail(where + "." + axis, "required number is missing");
      if (std::string e = ToFloat(*it, *field); !e.empty()) Fail(where + "." + axis, e);
    }
    out.push_back(v);
  }
}

namespace {

using Reader = std::unique_ptr<MoveObj> (*)(const MoveKeys&);

// A fresh record of kind I (every field zero, false or empty, or its default), filled by the
// row's reader.
template <std::size_t I>
std::unique_ptr<MoveObj> ReadRecord(const MoveKeys& k) {
  constexpr auto read = std::get<I>(MoveTable::kRows).read;  // a constant: called directly, inlined
  auto record = std::make_unique<MoveTable::RecordAt<I>>();
  read(k, *record);
  return record;
}

// The readers, indexed by MoveKind.
constexpr auto kReaders = []<std::size_t... I>(std::index_sequence<I...>) {
  return std::array<Reader, MoveTable::kKindCount>{&ReadRecord<I>...};
}(std::make_index_sequence<MoveTable::kKindCount>{});

const std::unordered_map<std::string_view, MoveKind>& KindsByName() {
  static const auto map = [] {
    std::unordered_map<std::string_view, MoveKind> m;
    for (int i = 0; i < MOVE_KIND_COUNT; ++i) m.emplace(MoveTypes()[i], static_cast<MoveKind>(i));
    return m;
  }();
  return map;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

}  // namespace

std::string MoveReadError::ToString() const {
  std::string s = file.empty() ? std::string("<level script>") : file;
  if (line > 0) s += Format(": line {0}, column {1}", line, column);
  if (moveIndex >= 0) {
    s += Format(": move {0}", moveIndex);
    if (!moveType.empty()) s += " (" + moveType + ")";
  }
  // "FILE, key" reads on from a file's name, "PLACE: key" from a place.
  if (!key.empty()) s += (moveIndex < 0 && line > 0 ? ": key \"" : ", key \"") + key + "\"";
  s += ": " + message;
  return s;
}

std::unique_ptr<MoveObj> MoveConverter::ReadJson(const json& move, const std::string& file, int moveIndex) {
  MoveKeys keys(move, file, moveIndex);
  if (!move.is_object()) keys.Fail("", "a move must be an object {\"Tick\": .., \"Type\": ..}, found " + KindOf(move));

  const json* typeValue = keys.Find("Type");
  if (!typeValue) keys.Fail("Type", "the move has no \"Type\"");
  // A "Type" that is not text cannot name any kind: it is an unknown type like a misspelt one.
  std::string_view type = typeValue->is_string() ? std::string_view(typeValue->get_ref<const json::string_t&>())
                                                 : std::string_view();
  auto found = KindsByName().find(type);
  if (!typeValue->is_string() || found == KindsByName().end()) {
    Log::Error("Missing reference in MoveConverter");
    if (typeValue->is_string())
      keys.Fail("Type", "Missing reference in MoveConverter: unknown move type " + JsonFile::Quote(type));
    keys.Fail("Type", "Missing reference in MoveConverter: the type must be text, found " + KindOf(*typeValue));
  }
  keys.SetType(type);

  MoveKind kind = found->second;
  std::unique_ptr<MoveObj> record = kReaders[static_cast<size_t>(kind)](keys);
  record->Tick = keys.F("Tick");
  record->Type = std::string(type);
  record->kind = kind;
  return record;
}

void MoveConverter::WriteJson(const MoveObj&) { throw std::logic_error("not implemented"); }

std::optional<MoveListObj> ReadMoveList(std::string_view text, const std::string& file, MoveReadError* error) {
  std::string movesKey;
  auto fail = [&](MoveReadError e) -> std::optional<MoveListObj> {
    if (!error) return std::nullopt;
    // The place is looked up only now, so that reading a good file costs nothing for it: the key
    // at fault, or the move (or the file's member) when the key is not written.
    std::optional<JsonPlace> at;
    if (e.moveIndex >= 0) {
      std::vector<JsonPathStep> move = {{movesKey}, {{}, e.moveIndex}};
      if (!e.key.empty()) {
        std::vector<JsonPathStep> key = move;
        key.push_back({e.key});
        at = JsonFile::Locate(text, key);
      }
      if (!at) at = JsonFile::Locate(text, move);
    } else if (!e.key.empty()) {
      at = JsonFile::Locate(text, {{e.key}});
    }
    if (at) {
      e.line = at->line;
      e.column = at->column;
    }
    *error = std::move(e);
    return std::nullopt;
  };
  JsonError jsonError;
  std::optional<json> parsed = JsonFile::Parse(text, file, &jsonError);
  if (!parsed) return fail({file, -1, {}, {}, jsonError.Detail()});
  json doc = std::move(*parsed);
  if (!doc.is_object()) return fail({file, -1, {}, {}, "a level script must be an object {\"Moves\": [...]}, found " + KindOf(doc)});

  // The envelope's one member is matched without regard to letter case. Two spellings of it in
  // one file ("Moves" and "moves") are ambiguous: refused rather than one silently dropped.
  const json* moves = nullptr;
  for (auto it = doc.begin(); it != doc.end(); ++it) {
    if (!EqualsIgnoreCase(it.key(), "Moves")) continue;
    if (moves) return fail({file, -1, {}, "Moves", "written twice (\"" + movesKey + "\" and \"" + it.key() + "\")"});
    moves = &it.value();
    movesKey = it.key();
  }
  if (!moves) return fail({file, -1, {}, "Moves", "the file has no \"Moves\" list"});
  if (!moves->is_array()) return fail({file, -1, {}, movesKey, "expected a list of moves, found " + KindOf(*moves)});

  MoveListObj list;
  list.Moves.reserve(moves->size());
  try {
    int index = 0;
    for (const json& move : *moves) list.Moves.push_back(MoveConverter::ReadJson(move, file, index++));
  } catch (const MoveReadException& e) {
    return fail(e.error);
  }
  return list;
}

std::optional<MoveListObj> ReadMoveListFile(const std::string& path, MoveReadError* error, const std::string& shownName) {
  const std::string& name = shownName.empty() ? path : shownName;
  Files::ReadError readError;
  std::optional<std::string> text = Files::ReadText(path, &readError);
  if (!text) {
    if (error) *error = MoveReadError{name, -1, {}, {}, readError.reason};
    return std::nullopt;
  }
  return ReadMoveList(*text, name, error);
}

}  // namespace rr
