// What the .NET runtime's binary serializer writes beyond the bare record format: the names of
// its core types, the way it numbers objects, the way it reuses class metadata, and the layout
// of its generic Dictionary<K,V> (members "Version", "Comparer", "HashSize", "KeyValuePairs";
// an array of KeyValuePair`2 records with "key" and "value"; a comparer object shared by the
// dictionaries with the same key type; enumeration keys as records of the enumeration class
// holding "value__").
//
// Writing with these helpers gives the bytes the runtime itself writes for the same graph, so
// files round-trip both ways. Reading goes through the Document and is lenient: any library
// names, members found by name, entries in any order.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/nrbf/NrbfDocument.h"
#include "platform/nrbf/NrbfWriter.h"

namespace rr::nrbf {

/// The core library as the runtime names it in assembly-qualified type names.
inline constexpr std::string_view kCoreLibrary =
    "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";

/// "System.Int32" for Int32, and so on; empty for the kinds without a core type.
std::string_view SystemTypeName(PrimitiveType p);
/// "System.Int32, mscorlib, Version=4.0.0.0, ..." (the form used inside generic arguments).
std::string QualifiedSystemTypeName(PrimitiveType p);

/// Hands out object ids the way the runtime's writer does: one counter for every object it
/// visits by reference (a reference to an object already numbered still uses up a number,
/// except when it names the same object as the visit just before), and negative numbers for
/// value-type records written inline. Objects are known by a key whose text must outlive this.
class ObjectIds {
 public:
  /// Id of the object known by `key`; `isNew` tells whether this is its first visit.
  int32_t Reference(std::string_view key, bool* isNew);
  /// Id of an object visited once only (nothing else will refer to it).
  int32_t Fresh();
  /// A negative id for a value-type record written inline (a key/value pair, a boxed enum).
  int32_t Inline();

 private:
  int32_t _counter = 0;
  std::vector<std::pair<std::string_view, int32_t>> _ids;  // a few dozen at most
  std::string_view _previous;
  int32_t _previousId = 0;
};

/// Class metadata already written, by class name. A later object of the same class with the
/// same members and member types reuses it (ClassWithId); otherwise a full record is written
/// and takes over the name. The ClassInfo given must outlive the table.
class MetadataTable {
 public:
  /// Writes the class record of object `objectId` (ClassWithId when metadata can be reused).
  /// Returns the id of the record that holds the metadata.
  int32_t WriteClass(Writer& out, int32_t objectId, const ClassInfo& info);

 private:
  struct Seen {
    std::string_view name;
    int32_t id;
    const ClassInfo* info;
  };
  std::vector<Seen> _seen;
};

/// One generic dictionary type: its key and value types and, worked out once, the names and
/// class metadata of the records the runtime writes for it.
struct DictionaryType {
  std::string keyQualified;    // "PlayerMovementType, Assembly-CSharp, ..." or a core type's
  std::string valueQualified;  // qualified name of the value type
  MemberType keyType;          // Class(enumeration, library) or Primitive
  MemberType valueType;        // Primitive
  bool enumKey = false;        // keys are enumeration values: EnumEqualityComparer, boxed keys

  std::string dictionaryName;  // System.Collections.Generic.Dictionary`2[[K],[V]]
  std::string pairName;        // System.Collections.Generic.KeyValuePair`2[[K],[V]]
  std::string comparerName;    // ...EnumEqualityComparer`1[[K]] / GenericEqualityComparer`1[[K]]
  ClassInfo dictionaryInfo;    // "Version", "Comparer", "HashSize", "KeyValuePairs"
  ClassInfo emptyInfo;         // the same without "KeyValuePairs" (an empty dictionary)
  ClassInfo pairInfo;          // "key", "value"
  ClassInfo boxedKeyInfo;      // the enumeration's "value__" (enumKey only)
  ClassInfo comparerInfo;      // no members
};

/// A dictionary keyed by an enumeration of class `enumClass` in library `libraryId`
/// (`libraryName` is that library's full name), with primitive values.
DictionaryType EnumKeyDictionary(std::string_view enumClass, int32_t libraryId, std::string_view libraryName,
                                 PrimitiveType value);
/// A dictionary with primitive keys and values.
DictionaryType PrimitiveDictionary(PrimitiveType key, PrimitiveType value);

/// The bucket count the runtime's dictionary reaches after `count` insertions into an empty one
/// (0 for an empty dictionary); written as "HashSize".
int32_t DictionaryHashSize(size_t count);

/// Lays out dictionaries as the runtime does: the dictionary record first, its comparer and
/// pair array as references that are written later, in the order they were first referenced
/// (FlushPending). Keys and values are raw 32-bit integers or floats stored in Values.
class DictionaryWriter {
 public:
  DictionaryWriter(Writer& out, ObjectIds& ids, MetadataTable& metadata) : _out(out), _ids(ids), _meta(metadata) {}

  /// Writes the dictionary record `objectId` holding `entries` (key, value) in order.
  /// `version` is the runtime's modification count (the entry count for a freshly built one).
  /// `type` must outlive FlushPending.
  void Write(int32_t objectId, const DictionaryType& type, std::vector<std::pair<Value, Value>> entries,
             int32_t version);
  /// Writes the comparers and pair arrays referenced so far.
  void FlushPending();

 private:
  struct Pending {
    int32_t id;
    bool isArray;  // false: a comparer
    const DictionaryType* type;
    std::vector<std::pair<Value, Value>> entries;
  };
  void WritePrimitive(const Value& v, PrimitiveType p);
  void WritePairs(const Pending& p);


  Writer& _out;
  ObjectIds& _ids;
  MetadataTable& _meta;
  std::vector<Pending> _pending;
};

/// One (key, value) entry of a dictionary read back from a stream, enumeration keys unboxed.
struct DictionaryEntry {
  Value key;
  Value value;
};

/// The entries of a runtime dictionary object, in stream order. A dictionary without a
/// "KeyValuePairs" member (or with a null one) is empty. Throws FormatError (offset 0) when
/// the object is not laid out like a dictionary.
std::vector<DictionaryEntry> ReadDictionary(const Document& doc, const Object& dictionary);

/// The primitive a value stands for: the value itself, or the "value__" member of an
/// enumeration record. nullptr for anything else.
const Value* Unbox(const Document& doc, const Value& v);

}  // namespace rr::nrbf
