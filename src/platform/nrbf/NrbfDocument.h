// The object graph of one MS-NRBF stream as the reader leaves it: every object (class instance,
// array, string) in a table by object id, member and element values that are either nulls,
// primitives or object ids, the class metadata, and the library names.
//
// References are kept as ids, never chased while reading, so cycles and forward references in a
// stream cost nothing; a consumer resolves a value with Resolve() one step at a time.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <algorithm>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/nrbf/NrbfTypes.h"

namespace rr::nrbf {

enum class ValueKind : uint8_t { Null, Primitive, Object };

/// A member or element value. Char and Decimal primitives keep their text in Document::texts.
struct Value {
  ValueKind kind = ValueKind::Null;
  PrimitiveType primitive = PrimitiveType::None;
  int32_t id = 0;  // Object: the object id (inline or referenced); Char/Decimal: index into texts
  union {
    int64_t i;   // Boolean (0/1), signed integers, TimeSpan, DateTime (raw 64 bits)
    uint64_t u;  // unsigned integers
    double d;    // Single, Double
  };
  Value() : i(0) {}

  static Value Int32(int32_t v) { return Make(PrimitiveType::Int32, [&](Value& x) { x.i = v; }); }
  static Value Boolean(bool v) { return Make(PrimitiveType::Boolean, [&](Value& x) { x.i = v ? 1 : 0; }); }
  static Value Single(float v) { return Make(PrimitiveType::Single, [&](Value& x) { x.d = v; }); }

  bool isNull() const { return kind == ValueKind::Null; }
  bool Is(PrimitiveType p) const { return kind == ValueKind::Primitive && primitive == p; }

 private:
  template <class F>
  static Value Make(PrimitiveType p, F set) {
    Value v;
    v.kind = ValueKind::Primitive;
    v.primitive = p;
    set(v);
    return v;
  }
};

enum class ObjectKind : uint8_t { Class, Array, String };

struct Object {
  ObjectKind kind = ObjectKind::Class;
  int32_t id = 0;
  int32_t classIndex = -1;    // Class: index into Document::classes
  uint32_t firstMember = 0;   // Class: its members, in metadata order, in Document::members
  uint32_t memberCount = 0;
  std::vector<Value> values;  // Array: elements (row-major)
  std::string text;           // String
  MemberType elementType;     // Array
  std::vector<int32_t> lengths;  // Array: one per dimension
};

struct Document {
  int32_t rootId = 0;
  int32_t headerId = 0;
  int32_t majorVersion = 0;
  int32_t minorVersion = 0;
  std::unordered_map<int32_t, std::string> libraries;
  std::vector<ClassInfo> classes;
  std::vector<Object> objects;  // in the order their records end
  std::vector<Value> members;   // the member values of every class object, object by object
  std::vector<std::string> texts;
  std::vector<std::pair<int32_t, uint32_t>> byId;  // (object id, index into objects), sorted by id

  const Object* Find(int32_t id) const {
    auto it = std::lower_bound(byId.begin(), byId.end(), std::pair<int32_t, uint32_t>(id, 0));
    return it != byId.end() && it->first == id ? &objects[it->second] : nullptr;
  }
  const Object* root() const { return Find(rootId); }
  /// The object a value stands for (inline or referenced); nullptr for nulls, primitives and
  /// dangling references.
  const Object* Resolve(const Value& v) const { return v.kind == ValueKind::Object ? Find(v.id) : nullptr; }
  const ClassInfo* ClassOf(const Object& o) const {
    return o.kind == ObjectKind::Class && o.classIndex >= 0 ? &classes[static_cast<size_t>(o.classIndex)] : nullptr;
  }
  /// The value of member `name` of a class object, or nullptr when it has no such member.
  const Value* Member(const Object& o, std::string_view name) const {
    const ClassInfo* c = ClassOf(o);
    if (!c) return nullptr;
    int i = c->Find(name);
    return i < 0 ? nullptr : &members[o.firstMember + static_cast<uint32_t>(i)];
  }
};

}  // namespace rr::nrbf
