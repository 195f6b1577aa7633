/*
 * Turns .NET generic dictionaries into stream records and back. EnumKeyDictionary and
 * PrimitiveDictionary prepare a DictionaryType once, through Finish; DictionaryWriter::Write then
 * emits the dictionary record and queues its comparer and pair array, and FlushPending emits that
 * queue. Writers share an ObjectIds and a MetadataTable by reference, so each id drawn and each
 * class record written changes what later calls put out: the order of calls is part of the format.
 * ReadDictionary and Unbox work the other way, on a finished Document, and need none of that
 * state.
 */
#include "platform/nrbf/NrbfDotNet.h"

#include <array>
#include <optional>

namespace rr::nrbf {

// The views point at string literals, so they stay valid for the whole run. A kind without a case
// gives an empty view.
std::string_view SystemTypeName(PrimitiveType p) {
  switch (p) {
    case PrimitiveType::Boolean: return "System.Boolean";
    case PrimitiveType::Byte: return "System.Byte";
    case PrimitiveType::Char: return "System.Char";
    case PrimitiveType::Decimal: return "System.Decimal";
    case PrimitiveType::Double: return "System.Double";
    case PrimitiveType::Int16: return "System.Int16";
    case PrimitiveType::Int32: return "System.Int32";
    case PrimitiveType::Int64: return "System.Int64";
    case PrimitiveType::SByte: return "System.SByte";
    case PrimitiveType::Single: return "System.Single";
    case PrimitiveType::TimeSpan: return "System.TimeSpan";
    case PrimitiveType::DateTime: return "System.DateTime";
    case PrimitiveType::UInt16: return "System.UInt16";
    case PrimitiveType::UInt32: return "System.UInt32";
    case PrimitiveType::UInt64: return "System.UInt64";
    case PrimitiveType::String: return "System.String";
    default: return {};
  }
}

// For a kind SystemTypeName does not name, the result is just the comma and the library.
std::string QualifiedSystemTypeName(PrimitiveType p) {
  return std::string(SystemTypeName(p)) + ", " + std::string(kCoreLibrary);
}

// ---------------------------------------------------------------------------------------------
// Object ids

int32_t ObjectIds::Reference(std::string_view key, bool* isNew) {
  // An empty _previous means there is no last visit to compare with, so a key must not be empty if
  // this shortcut is to work for it.
  if (!_previous.empty() && key == _previous) {
    *isNew = false;
    return _previousId;
  }
  // The number is used up before the lookup, even if the key turns out to be known. From a fresh
  // counter, the visits A, A, B, A give 1, 1, 2, 1 and leave the counter at 3, so the next new
  // object gets 4.
  ++_counter;
  int32_t id = _counter;
  *isNew = true;
  for (const auto& [k, known] : _ids)
    if (k == key) {
      id = known;
      *isNew = false;
      break;
    }
  // Stores only the view, not the text, as does _previous below; the key's characters must stay
  // where they are.
  if (*isNew) _ids.emplace_back(key, id);
  _previous = key;
  _previousId = id;
  return id;
}

int32_t ObjectIds::Fresh() {
  // The object visited last is now an unnamed one, so a following Reference to the earlier key
  // must use up a number again.
  _previous = {};
  return ++_counter;
}

// Negative ids come from the same counter: after 10, Inline gives -11 and the next Fresh gives 12.
// _previous is left alone, so an inline record does not count as a visit.
int32_t ObjectIds::Inline() { return -++_counter; }

// ---------------------------------------------------------------------------------------------
// Metadata reuse

static bool SameMembers(const ClassInfo& a, const ClassInfo& b) {
  // The sizes are compared first because the loop below indexes both lists by the length of a. The
  // class name is not compared here; WriteClass has matched it already.
  if (a.memberNames != b.memberNames || a.memberTypes.size() != b.memberTypes.size() || a.libraryId != b.libraryId)
    return false;
  for (size_t i = 0; i < a.memberTypes.size(); ++i) {
    const MemberType& x = a.memberTypes[i];
    const MemberType& y = b.memberTypes[i];
    if (x.binaryType != y.binaryType || x.primitive != y.primitive || x.className != y.className ||
        x.libraryId != y.libraryId)
      return false;
  }
  return true;
}

int32_t MetadataTable::WriteClass(Writer& out, int32_t objectId, const ClassInfo& info) {
  // Holds at most one entry per class name, so the first match by name settles the call. The
  // search is linear.
  for (Seen& seen : _seen) {
    if (seen.name != info.name) continue;
    // The pointer test spares the member comparison when the very same ClassInfo comes back, as it
    // does for every use of one DictionaryType.
    if (seen.info == &info || SameMembers(*seen.info, info)) {
      out.ClassWithId(objectId, seen.id);
      return seen.id;
    }
    out.ClassWithMembersAndTypes(objectId, info);
    // Later objects of this name now refer to the newest layout. This happens with dictionaries:
    // emptyInfo and dictionaryInfo share a name but differ in members, so an empty dictionary
    // followed by a filled one of the same type writes two full records.
    seen = {info.name, objectId, &info};
    return objectId;
  }
  out.ClassWithMembersAndTypes(objectId, info);
  // Keeps a view of info.name and a pointer to info. A DictionaryType must therefore not be moved
  // or changed once one of its records has been written.
  _seen.push_back({info.name, objectId, &info});
  return objectId;
}

// ---------------------------------------------------------------------------------------------
// Dictionary type names

static constexpr std::string_view kGeneric = "System.Collections.Generic.";

// Library id stays at its default, since system classes carry none in the stream.
static ClassInfo SystemClass(std::string name, std::vector<std::string> members, std::vector<MemberType> types) {
  ClassInfo c;
  c.system = true;
  c.hasTypes = true;
  c.name = std::move(name);
  c.memberNames = std::move(members);
  c.memberTypes = std::move(types);
  return c;
}

// Works out the names and class metadata of a dictionary type's records.
static DictionaryType Finish(DictionaryType t, std::string_view keyClass, int32_t keyLibrary) {
  // Each argument gets its own brackets because an assembly-qualified name contains commas itself.
  const std::string args = "[[" + t.keyQualified + "],[" + t.valueQualified + "]]";
  t.dictionaryName = std::string(kGeneric) + "Dictionary`2" + args;
  t.pairName = std::string(kGeneric) + "KeyValuePair`2" + args;
  t.comparerName = std::string(kGeneric) + (t.enumKey ? "EnumEqualityComparer`1[[" : "GenericEqualityComparer`1[[") +
                   t.keyQualified + "]]";
  const MemberType int32 = MemberType::Primitive(PrimitiveType::Int32);
  // The member order here is the order in which DictionaryWriter::Write puts out the values;
  // change both together.
  t.emptyInfo = SystemClass(t.dictionaryName, {"Version", "Comparer", "HashSize"},
                            {int32, MemberType::SystemClass(t.comparerName), int32});
  t.dictionaryInfo = t.emptyInfo;
  // The pair array is the last member, so the empty form is simply the same list cut short by one.
  t.dictionaryInfo.memberNames.push_back("KeyValuePairs");
  t.dictionaryInfo.memberTypes.push_back(MemberType::SystemClass(t.pairName + "[]"));
  t.pairInfo = SystemClass(t.pairName, {"key", "value"}, {t.keyType, t.valueType});
  t.comparerInfo = SystemClass(t.comparerName, {}, {});
  // Only enumeration keys become records of their own; primitive keys are written bare inside the
  // pair and need no boxed class.
  if (t.enumKey) {
    t.boxedKeyInfo.hasTypes = true;
    t.boxedKeyInfo.name = std::string(keyClass);
    t.boxedKeyInfo.libraryId = keyLibrary;
    t.boxedKeyInfo.memberNames = {"value__"};
    t.boxedKeyInfo.memberTypes = {int32};
  }
  return t;
}

DictionaryType EnumKeyDictionary(std::string_view enumClass, int32_t libraryId, std::string_view libraryName,
                                 PrimitiveType value) {
  DictionaryType t;
  t.keyQualified = std::string(enumClass) + ", " + std::string(libraryName);
  t.valueQualified = QualifiedSystemTypeName(value);
  // Typing the key as a class, not as a primitive, is what makes a reader expect a record in the
  // key's place.
  t.keyType = MemberType::Class(std::string(enumClass), libraryId);
  t.valueType = MemberType::Primitive(value);
  t.enumKey = true;
  return Finish(std::move(t), enumClass, libraryId);
}

DictionaryType PrimitiveDictionary(PrimitiveType key, PrimitiveType value) {
  DictionaryType t;
  t.keyQualified = QualifiedSystemTypeName(key);
  t.valueQualified = QualifiedSystemTypeName(value);
  t.keyType = MemberType::Primitive(key);
  t.valueType = MemberType::Primitive(value);
  // The empty key class and library 0 are not used, because enumKey stays false and Finish then
  // skips the boxed key.
  return Finish(std::move(t), {}, 0);
}

// The runtime sizes its buckets from a fixed table of primes; it starts at 3 on the first
// insertion and, when full, grows to the smallest tabled prime at least twice the old size.
static constexpr std::array<int32_t, 72> kPrimes = {
    3,       7,       11,      17,      23,      29,      37,      47,      59,      71,      89,      107,
    131,     163,     197,     239,     293,     353,     431,     521,     631,     761,     919,     1103,
    1327,    1597,    1931,    2333,    2801,    3371,    4049,    4861,    5839,    7013,    8419,    10103,
    12143,   14591,   17519,   21023,   25229,   30293,   36353,   43627,   52361,   62851,   75431,   90523,
    108631,  130363,  156437,  187751,  225307,  270371,  324449,  389357,  467237,  560689,  672827,  807403,
    968897,  1162687, 1395263, 1674319, 2009191, 2411033, 2893249, 3471899, 4166287, 4999559, 5999471, 7199369};

// Returns the smallest tabled prime that is at least min, and searches upwards by itself only
// beyond the end of the table.
static int64_t GetPrime(int64_t min) {
  for (int32_t p : kPrimes)
    if (p >= min) return p;
  // Starts at an odd number and steps by 2, so trying odd divisors is enough.
  for (int64_t n = min | 1;; n += 2) {
    bool prime = true;
    for (int64_t d = 3; d * d <= n; d += 2)
      if (n % d == 0) {
        prime = false;
        break;
      }
    // A prime that is one more than a multiple of 101 is passed over, so the result may be larger
    // than the next prime.
    if (prime && (n - 1) % 101 != 0) return n;
  }
}

// Replays the growth instead of asking for the next prime above count, as the two differ: for 10
// entries the size goes 3, 7, 17, while the smallest tabled prime from 10 up is 11.
int32_t DictionaryHashSize(size_t count) {
  if (count == 0) return 0;
  int64_t size = 3;
  while (static_cast<int64_t>(count) > size) size = GetPrime(2 * size);
  return static_cast<int32_t>(size);
}

// ---------------------------------------------------------------------------------------------
// Dictionary writing

void DictionaryWriter::Write(int32_t objectId, const DictionaryType& type, std::vector<std::pair<Value, Value>> entries,
                             int32_t version) {
  const bool hasPairs = !entries.empty();
  // The record type depends on whether there are entries: an empty dictionary has three members
  // and must not write a pair array reference.
  _meta.WriteClass(_out, objectId, hasPairs ? type.dictionaryInfo : type.emptyInfo);
  _out.Int32(version);
  bool isNew = false;
  // The comparer is visited before the array gets its id, which fixes both the numbering and the
  // order in the queue. Dictionaries with the same comparerName share one comparer, and only the
  // first visit queues a record for it.
  int32_t comparer = _ids.Reference(type.comparerName, &isNew);
  _out.MemberReference(comparer);
  if (isNew) _pending.push_back({comparer, false, &type, {}});
  _out.Int32(DictionaryHashSize(entries.size()));
  if (hasPairs) {
    int32_t array = _ids.Fresh();
    _out.MemberReference(array);
    // Entries are moved away here, so their count has to be read before this.
    _pending.push_back({array, true, &type, std::move(entries)});
  }
}

// Values go out bare, without a record header, since the class metadata already states their type.
// A kind without a case throws, by which time part of the record has been written.
void DictionaryWriter::WritePrimitive(const Value& v, PrimitiveType p) {
  switch (p) {
    case PrimitiveType::Boolean: _out.Boolean(v.i != 0); break;
    case PrimitiveType::Int32: _out.Int32(static_cast<int32_t>(v.i)); break;
    case PrimitiveType::Single: _out.Single(static_cast<float>(v.d)); break;
    case PrimitiveType::Double: _out.Double(v.d); break;
    case PrimitiveType::Int64: _out.Int64(v.i); break;
    default: throw std::logic_error("DictionaryWriter: unsupported primitive");
  }
}

void DictionaryWriter::WritePairs(const Pending& p) {
  const DictionaryType& type = *p.type;
  _out.BinaryArray(p.id, BinaryArrayType::Single, static_cast<int32_t>(p.entries.size()),
                   MemberType::SystemClass(type.pairName));
  // The metadata is looked up once per array; every later entry refers to it directly.
  std::optional<int32_t> pairMeta, boxedMeta;
  for (const auto& [key, value] : p.entries) {
    // The pair takes its id before its key does. With the counter at 20, two pairs with
    // enumeration keys get -21 and -23, and their keys -22 and -24.
    const int32_t pairId = _ids.Inline();
    if (pairMeta) {
      _out.ClassWithId(pairId, *pairMeta);
    } else {
      pairMeta = _meta.WriteClass(_out, pairId, type.pairInfo);
    }
    if (type.enumKey) {
      const int32_t keyId = _ids.Inline();
      if (boxedMeta) {
        _out.ClassWithId(keyId, *boxedMeta);
      } else {
        boxedMeta = _meta.WriteClass(_out, keyId, type.boxedKeyInfo);
      }
      // The one member of the boxed key, value__, typed as Int32 in boxedKeyInfo.
      _out.Int32(static_cast<int32_t>(key.i));
    } else {
      WritePrimitive(key, type.keyType.primitive);
    }
    WritePrimitive(value, type.valueType.primitive);
  }
}

void DictionaryWriter::FlushPending() {
  // Nothing called in this loop adds to _pending, so the iteration stays valid. Inline ids are
  // drawn here, after the ids of everything queued.
  for (const Pending& p : _pending) {
    if (p.isArray) {
      WritePairs(p);
    } else {
      _meta.WriteClass(_out, p.id, p.type->comparerInfo);
    }
  }
  _pending.clear();
}

// ---------------------------------------------------------------------------------------------
// Dictionary reading

const Value* Unbox(const Document& doc, const Value& v) {
  // A primitive is handed back as the caller's own Value, so the result lives only as long as v;
  // otherwise it points into the document.
  if (v.kind == ValueKind::Primitive) return &v;
  const Object* o = doc.Resolve(v);
  if (!o || o->kind != ObjectKind::Class) return nullptr;
  const Value* inner = doc.Member(*o, "value__");
  return inner && inner->kind == ValueKind::Primitive ? inner : nullptr;
}

std::vector<DictionaryEntry> ReadDictionary(const Document& doc, const Object& dictionary) {
  if (dictionary.kind != ObjectKind::Class) throw FormatError("a dictionary is not a class record", 0);
  std::vector<DictionaryEntry> entries;
  const Value* pairs = doc.Member(dictionary, "KeyValuePairs");
  // A missing member is how an empty dictionary is normally written, so it is not an error.
  if (!pairs || pairs->isNull()) return entries;
  const Object* array = doc.Resolve(*pairs);
  if (!array || array->kind != ObjectKind::Array || array->lengths.size() != 1)
    throw FormatError("the dictionary's KeyValuePairs is not an array", 0);
  entries.reserve(array->values.size());
  // The pairs (and the boxed keys) share their class: find the members once per class.
  int32_t pairClass = -1, keyClass = -1;
  int keyAt = -1, valueAt = -1, boxedAt = -1;
  // Does the work of Unbox but remembers where value__ sits for the last class seen, which saves a
  // search by name for each entry.
  auto unbox = [&](const Value& v) -> const Value* {
    if (v.kind == ValueKind::Primitive) return &v;
    const Object* o = doc.Resolve(v);
    if (!o || o->kind != ObjectKind::Class) return nullptr;
    if (o->classIndex != keyClass) {
      keyClass = o->classIndex;
      boxedAt = doc.ClassOf(*o)->Find("value__");
    }
    if (boxedAt < 0) return nullptr;
    const Value* inner = &doc.members[o->firstMember + static_cast<uint32_t>(boxedAt)];
    return inner->kind == ValueKind::Primitive ? inner : nullptr;
  };
  for (const Value& element : array->values) {
    const Object* pair = doc.Resolve(element);
    if (!pair || pair->kind != ObjectKind::Class) throw FormatError("a dictionary entry is not a key/value record", 0);
    // A stream may describe the pair class more than once, so the positions are looked up again
    // whenever the class index changes.
    if (pair->classIndex != pairClass) {
      pairClass = pair->classIndex;
      const ClassInfo* c = doc.ClassOf(*pair);
      keyAt = c->Find("key");
      valueAt = c->Find("value");
    }
    if (keyAt < 0 || valueAt < 0) throw FormatError("a dictionary entry lacks its key or value", 0);
    // Both sides go through unbox, so enumeration values are accepted as well as enumeration keys.
    const Value* k = unbox(doc.members[pair->firstMember + static_cast<uint32_t>(keyAt)]);
    const Value* v = unbox(doc.members[pair->firstMember + static_cast<uint32_t>(valueAt)]);
    // Null keys, null values, strings and nested objects all end up here, because only primitives
    // count as plain values.
    if (!k || !v) throw FormatError("a dictionary entry's key or value is not a plain value", 0);
    entries.push_back({*k, *v});
  }
  return entries;
}

}  // namespace rr::nrbf
