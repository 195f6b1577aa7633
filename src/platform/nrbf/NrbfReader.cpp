/*
 * Decodes a stream into a Document in a single forward pass. Read hands the bytes to a Parser,
 * whose Run takes the header and then one top-level record after another until the end marker.
 * ReadObject handles one object record and passes its contents to ReadMembers or ReadElements,
 * which call ReadValueRecord, which may call ReadObject again for a nested record. All of them
 * advance the shared _pos and append to _doc; the index by id is sorted only at the end, so Find
 * must not be used before that. Malformed input throws FormatError with an offset.
 */
#include "platform/nrbf/NrbfReader.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace rr::nrbf {
namespace {

// Reads the stream front to back. Object records nest (a member value may be an inline class or
// array record); each nesting level is one call deeper, bounded by kMaxDepth. Allocation stays
// within a small multiple of the input: every count is checked against the bytes left before
// anything is reserved, and the nulls that run-length records stand for (the one way a few bytes
// can stand for many values) draw on a budget proportional to the input size.
class Parser {
 public:
  // The budget covers all runs of nulls in the stream together: a 100-byte input may stand for 100
  // * 4 + 65536 = 65936 of them. The constant part lets small streams hold sparse arrays.
  explicit Parser(std::span<const uint8_t> in) : _in(in), _nullBudget(static_cast<int64_t>(in.size()) * 4 + 65536) {
    // A guess from the size of typical streams (about 60 bytes per object), never more than
    // the input could hold.
    const size_t guess = in.size() / 64 + 4;
    _doc.objects.reserve(guess);
    _doc.byId.reserve(guess);
    _recordAt.reserve(guess);
    _doc.members.reserve(guess * 2);
  }

  Document Run() {
    if (Byte() != static_cast<uint8_t>(RecordType::SerializedStreamHeader))
      Fail("the stream does not start with a serialization header", 0);
    _doc.rootId = Int32();
    _doc.headerId = Int32();
    _doc.majorVersion = Int32();
    _doc.minorVersion = Int32();
    for (;;) {
      size_t at = _pos;
      auto type = static_cast<RecordType>(Byte());
      // Bytes after the end marker are not looked at.
      if (type == RecordType::MessageEnd) break;
      if (type == RecordType::BinaryLibrary) {
        ReadLibrary();
      } else if (IsObjectRecord(type)) {
        // Top-level records start at depth 1, and each nested one adds 1.
        ReadObject(type, at, 1);
      } else {
        Fail("unexpected record type " + std::to_string(static_cast<int>(type)) + " at top level", at);
      }
    }
    // Index the objects by id; two records with one id break the stream.
    std::sort(_doc.byId.begin(), _doc.byId.end());
    // After sorting, equal ids are neighbours, so one pass finds every duplicate. The offset
    // reported belongs to whichever of the two records was finished later.
    for (size_t i = 1; i < _doc.byId.size(); ++i)
      if (_doc.byId[i].first == _doc.byId[i - 1].first)
        Fail("object id " + std::to_string(_doc.byId[i].first) + " is used twice",
             _recordAt[std::max(_doc.byId[i].second, _doc.byId[i - 1].second)]);
    // Find does a binary search and relies on the sort above.
    if (!_doc.Find(_doc.rootId)) Fail("the root object " + std::to_string(_doc.rootId) + " is missing", _pos);
    // Moves the result out, so a Parser is good for one Run.
    return std::move(_doc);
  }

 private:
  [[noreturn]] static void Fail(const std::string& what, size_t at) { throw FormatError(what, at); }

  // Cannot wrap below zero: every advance of _pos is preceded by a Need for the same number of
  // bytes.
  size_t Left() const { return _in.size() - _pos; }
  // Compares with what is left instead of adding n to _pos, so a huge n cannot overflow the sum.
  void Need(size_t n) {
    if (n > Left()) Fail("unexpected end of data", _pos);
  }
  uint8_t Byte() {
    Need(1);
    return _in[_pos++];
  }
  template <class T>
  T Fixed() {
    Need(sizeof(T));
    T v;
    // Copying works at any alignment. The bytes are taken in the machine's own order, which
    // matches the stream's little-endian numbers on a little-endian host.
    std::memcpy(&v, _in.data() + _pos, sizeof(T));
    _pos += sizeof(T);
    return v;
  }
  int32_t Int32() { return Fixed<int32_t>(); }
  /// A count (member count, array length, rank): non-negative and no larger than the bytes left
  /// divided by the smallest size one item takes.
  int32_t Count(const char* what, size_t minItemSize) {
    size_t at = _pos;
    int32_t n = Int32();
    if (n < 0) Fail(std::string("negative ") + what, at);
    // Dividing avoids an overflowing product: with 19 bytes left and items of at least 4, up to 4
    // items pass. A minItemSize of 0 skips this test, which array lengths need because a short run
    // record can stand for many elements.
    if (minItemSize > 0 && static_cast<size_t>(n) > Left() / minItemSize)
      Fail(std::string(what) + " " + std::to_string(n) + " is larger than the data left", at);
    return n;
  }

  // The length comes first, 7 bits per byte with the lowest bits first, and the top bit says that
  // another byte follows. The bytes AC 02 give 44 + 2 * 128 = 300.
  std::string String() {
    size_t at = _pos;
    uint32_t length = 0;
    for (int shift = 0;; shift += 7) {
      uint8_t b = Byte();
      // The fifth byte may only add bits 28 to 30, which keeps the length below 2^31. The mask
      // also covers the continuation bit, so the loop ends here at the latest and the shift never
      // passes 28.
      if (shift == 28 && (b & 0xF8)) Fail("string length out of range", at);
      length |= static_cast<uint32_t>(b & 0x7F) << shift;
      if (!(b & 0x80)) break;
    }
    // Checked before the string is built, so a false length cannot cause a large allocation.
    Need(length);
    std::string s(reinterpret_cast<const char*>(_in.data() + _pos), length);
    _pos += length;
    return s;
  }

  // Lists the records that define an object with an id. ReadObject must have a case for each type
  // named here, since both of its callers use this test to decide whether to call it.
  static bool IsObjectRecord(RecordType t) {
    switch (t) {
      case RecordType::ClassWithId:
      case RecordType::SystemClassWithMembers:
      case RecordType::ClassWithMembers:
      case RecordType::SystemClassWithMembersAndTypes:
      case RecordType::ClassWithMembersAndTypes:
      case RecordType::BinaryObjectString:
      case RecordType::BinaryArray:
      case RecordType::ArraySinglePrimitive:
      case RecordType::ArraySingleObject:
      case RecordType::ArraySingleString: return true;
      default: return false;
    }
  }

  void ReadLibrary() {
    int32_t id = Int32();
    _doc.libraries[id] = String();
  }

  PrimitiveType Primitive(bool allowString) {
    size_t at = _pos;
    // The byte is checked before the cast, so the rest of the parser deals only with kinds that
    // were let through here.
    uint8_t b = Byte();
    bool ok = (b >= 1 && b <= 16 && b != 4) || (allowString && b == 18);
    if (!ok) Fail("invalid primitive type " + std::to_string(b), at);
    return static_cast<PrimitiveType>(b);
  }

  // Reads what follows a member type: a primitive kind, a class name, or a class name with its
  // library id. The remaining types have nothing more in the stream.
  MemberType TypeInfo(uint8_t binaryType) {
    MemberType t;
    t.binaryType = static_cast<BinaryType>(binaryType);
    switch (t.binaryType) {
      case BinaryType::Primitive:
      case BinaryType::PrimitiveArray: t.primitive = Primitive(false); break;
      case BinaryType::SystemClass: t.className = String(); break;
      case BinaryType::Class:
        t.className = String();
        t.libraryId = Int32();
        break;
      default: break;
    }
    return t;
  }

  uint8_t BinaryTypeByte() {
    size_t at = _pos;
    uint8_t b = Byte();
    if (b > static_cast<uint8_t>(BinaryType::PrimitiveArray)) Fail("invalid member type " + std::to_string(b), at);
    return b;
  }

  Value ReadPrimitive(PrimitiveType p) {
    Value v;
    v.kind = ValueKind::Primitive;
    v.primitive = p;
    switch (p) {
      // Any non-zero byte becomes 1, so Boolean values can be compared directly.
      case PrimitiveType::Boolean: v.i = Byte() != 0; break;
      case PrimitiveType::Byte: v.u = Byte(); break;
      // The cast keeps the sign: byte FF becomes -1, not 255.
      case PrimitiveType::SByte: v.i = static_cast<int8_t>(Byte()); break;
      case PrimitiveType::Int16: v.i = Fixed<int16_t>(); break;
      case PrimitiveType::UInt16: v.u = Fixed<uint16_t>(); break;
      case PrimitiveType::Int32: v.i = Fixed<int32_t>(); break;
      case PrimitiveType::UInt32: v.u = Fixed<uint32_t>(); break;
      case PrimitiveType::Int64:
      case PrimitiveType::TimeSpan:
      case PrimitiveType::DateTime: v.i = Fixed<int64_t>(); break;
      case PrimitiveType::UInt64: v.u = Fixed<uint64_t>(); break;
      case PrimitiveType::Single: v.d = Fixed<float>(); break;
      case PrimitiveType::Double: v.d = Fixed<double>(); break;
      case PrimitiveType::Char: {
        // One UTF-8 encoded character: the lead byte gives the length.
        size_t at = _pos;
        uint8_t lead = Byte();
        // Counts the bytes after the lead byte, with 99 marking a byte that cannot start a
        // character. For E2 the top four bits are 1110, so n is 2 and the text stored below is 3
        // bytes long.
        size_t n = lead < 0x80 ? 0 : (lead >> 5) == 0x6 ? 1 : (lead >> 4) == 0xE ? 2 : (lead >> 3) == 0x1E ? 3 : 99;
        if (n == 99) Fail("invalid UTF-8 character", at);
        Need(n);
        v.id = static_cast<int32_t>(_doc.texts.size());
        // Begins at the lead byte, which has been consumed already, hence n + 1 bytes here but an
        // advance of only n.
        _doc.texts.emplace_back(reinterpret_cast<const char*>(_in.data() + at), n + 1);
        _pos += n;
        break;
      }
      case PrimitiveType::Decimal:
        v.id = static_cast<int32_t>(_doc.texts.size());
        _doc.texts.push_back(String());
        break;
      default: Fail("invalid primitive type " + std::to_string(static_cast<int>(p)), _pos);
    }
    return v;
  }

  // Keeps byId, _recordAt and objects in step: the index noted is the place the object is about to
  // take. An object is added when its record ends, so nested objects come before the one that
  // holds them.
  void Add(Object&& o, size_t at) {
    _doc.byId.emplace_back(o.id, static_cast<uint32_t>(_doc.objects.size()));
    _recordAt.push_back(at);
    _doc.objects.push_back(std::move(o));
  }

  static Value ObjectValue(int32_t id) {
    Value v;
    v.kind = ValueKind::Object;
    v.id = id;
    return v;
  }

  // A value written as a record: a member not typed as a primitive, or an element of an array
  // of objects. `nullRun` (arrays only) receives the count of a null-multiple record.
  Value ReadValueRecord(int depth, int64_t* nullRun) {
    for (;;) {
      size_t at = _pos;
      auto type = static_cast<RecordType>(Byte());
      switch (type) {
        // A library record may stand in front of the value it belongs to; it is stored, and the
        // loop goes on to the value itself.
        case RecordType::BinaryLibrary: ReadLibrary(); continue;
        case RecordType::ObjectNull: return Value();
        case RecordType::ObjectNullMultiple256:
        case RecordType::ObjectNullMultiple: {
          // A class member takes exactly one value, so ReadMembers passes no place for a run and a
          // run there is an error.
          if (!nullRun) Fail("a run of nulls outside an array", at);
          int64_t n = type == RecordType::ObjectNullMultiple256 ? Byte() : Int32();
          // Refusing zero lets ReadElements read a count of 0 as a single value; it also catches
          // negative 32-bit counts.
          if (n <= 0) Fail("empty run of nulls", at);
          *nullRun = n;
          return Value();
        }
        // The id is not looked up, because the object may come later in the stream. One that never
        // comes leaves a value that Resolve answers with nullptr.
        case RecordType::MemberReference: return ObjectValue(Int32());
        case RecordType::MemberPrimitiveTyped: return ReadPrimitive(Primitive(false));
        default:
          if (!IsObjectRecord(type)) Fail("unexpected record type " + std::to_string(static_cast<int>(type)), at);
          return ObjectValue(ReadObject(type, at, depth + 1));
      }
    }
  }

  int32_t ReadObject(RecordType type, size_t at, int depth) {
    // Each level uses up call stack, so this limit is what stops a deeply nested stream from
    // overflowing it.
    if (depth > kMaxDepth) Fail("records nested too deeply", at);
    switch (type) {
      case RecordType::BinaryObjectString: {
        Object o;
        o.kind = ObjectKind::String;
        o.id = Int32();
        o.text = String();
        int32_t id = o.id;
        Add(std::move(o), at);
        return id;
      }
      case RecordType::ClassWithId: {
        int32_t id = Int32();
        size_t metaAt = _pos;
        int32_t metadataId = Int32();
        // Metadata is known by the id of the object whose record first carried it, not by class
        // name.
        auto it = _metaById.find(metadataId);
        if (it == _metaById.end()) Fail("class metadata " + std::to_string(metadataId) + " not seen before", metaAt);
        return ReadMembers(id, it->second, at, depth);
      }
      case RecordType::SystemClassWithMembers:
      case RecordType::ClassWithMembers:
      case RecordType::SystemClassWithMembersAndTypes:
      case RecordType::ClassWithMembersAndTypes: {
        ClassInfo info;
        info.system = type == RecordType::SystemClassWithMembers || type == RecordType::SystemClassWithMembersAndTypes;
        info.hasTypes = type == RecordType::SystemClassWithMembersAndTypes || type == RecordType::ClassWithMembersAndTypes;
        int32_t id = Int32();
        info.name = String();
        int32_t count = Count("member count", 1);
        info.memberNames.reserve(static_cast<size_t>(count));
        for (int32_t i = 0; i < count; ++i) info.memberNames.push_back(String());
        if (info.hasTypes) {
          // Every member has one type byte, so this bounds the reservations that follow.
          Need(static_cast<size_t>(count));
          // All type bytes come first and the extra details afterwards, in the same order, so the
          // bytes have to be held until the second loop.
          std::vector<uint8_t> kinds;
          kinds.reserve(static_cast<size_t>(count));
          for (int32_t i = 0; i < count; ++i) kinds.push_back(BinaryTypeByte());
          info.memberTypes.reserve(static_cast<size_t>(count));
          for (uint8_t k : kinds) info.memberTypes.push_back(TypeInfo(k));
        }
        if (!info.system) info.libraryId = Int32();
        size_t index = _doc.classes.size();
        _doc.classes.push_back(std::move(info));
        // Registered before the members are read, so that an object nested in this one can already
        // use the same metadata, as the nodes of a linked list do.
        if (!_metaById.emplace(id, index).second) Fail("object id " + std::to_string(id) + " is used twice", at);
        return ReadMembers(id, index, at, depth);
      }
      case RecordType::BinaryArray: {
        Object o;
        o.kind = ObjectKind::Array;
        o.id = Int32();
        size_t typeAt = _pos;
        uint8_t arrayType = Byte();
        if (arrayType > static_cast<uint8_t>(BinaryArrayType::RectangularOffset))
          Fail("invalid array type " + std::to_string(arrayType), typeAt);
        // Each dimension has a 4-byte length, which gives the smallest item size.
        int32_t rank = Count("array rank", 4);
        if (rank < 1 || rank > 32) Fail("array rank " + std::to_string(rank) + " out of range", typeAt);
        int64_t total = 1;
        for (int32_t r = 0; r < rank; ++r) {
          int32_t n = Count("array length", 0);
          o.lengths.push_back(n);
          const int64_t limit = static_cast<int64_t>(_in.size()) + _nullBudget;
          // An element either takes at least one byte or is a null from the budget, so a larger
          // product cannot be real. Dividing keeps total from overflowing: with a limit of 66000
          // and total at 1000, a next length of 100 fails because 1000 is more than 660. A zero
          // length makes total 0, and it stays 0.
          if (n > 0 && total > limit / n) Fail("array larger than the data can hold", typeAt);
          total *= n;
        }
        if (arrayType >= static_cast<uint8_t>(BinaryArrayType::SingleOffset)) {
          Need(static_cast<size_t>(rank) * 4);
          // Skipped, but still present in the stream, so the element type would be misread without
          // this step.
          _pos += static_cast<size_t>(rank) * 4;  // lower bounds: kept out of the model
        }
        o.elementType = TypeInfo(BinaryTypeByte());
        ReadElements(o, total, at, depth);
        int32_t id = o.id;
        Add(std::move(o), at);
        return id;
      }
      case RecordType::ArraySinglePrimitive:
      case RecordType::ArraySingleObject:
      case RecordType::ArraySingleString: {
        Object o;
        o.kind = ObjectKind::Array;
        o.id = Int32();
        // Only the sign is checked here; whether the length fits depends on the element type, and
        // ReadElements judges that.
        int32_t length = Count("array length", 0);
        o.lengths.push_back(length);
        if (type == RecordType::ArraySinglePrimitive)
          o.elementType = MemberType::Primitive(Primitive(false));
        else
          o.elementType = type == RecordType::ArraySingleString ? MemberType::string() : MemberType::object();
        ReadElements(o, length, at, depth);
        int32_t id = o.id;
        Add(std::move(o), at);
        return id;
      }
      default: Fail("unexpected record type " + std::to_string(static_cast<int>(type)), at);
    }
  }

  int32_t ReadMembers(int32_t id, size_t classIndex, size_t at, int depth) {
    Object o;
    o.kind = ObjectKind::Class;
    o.id = id;
    o.classIndex = static_cast<int32_t>(classIndex);
    // Copy what is needed: reading nested records may add classes and move the table.
    const size_t count = _doc.classes[classIndex].memberNames.size();
    const bool typed = _doc.classes[classIndex].hasTypes;
    // Every member value takes at least one byte, so this reservation is bounded by the input.
    // The object's slots come first; records nested in its members append theirs after them.
    if (count > Left()) Fail("class has more members than the data left", at);
    // Positions are kept as numbers because nested records make the members table grow and may
    // move it.
    const size_t first = _doc.members.size();
    _doc.members.resize(first + count);
    o.firstMember = static_cast<uint32_t>(first);
    o.memberCount = static_cast<uint32_t>(count);
    for (size_t i = 0; i < count; ++i) {
      // None means the value was written as a full record. That holds for members that are not
      // primitives and for every member of a class without type information.
      PrimitiveType raw = PrimitiveType::None;
      if (typed) {
        const MemberType& t = _doc.classes[classIndex].memberTypes[i];
        if (t.binaryType == BinaryType::Primitive) raw = t.primitive;
      }
      Value v = raw != PrimitiveType::None ? ReadPrimitive(raw) : ReadValueRecord(depth, nullptr);
      // Stored through the index only after the value is complete, since reading it may have moved
      // the table.
      _doc.members[first + i] = v;
    }
    Add(std::move(o), at);
    return id;
  }

  void ReadElements(Object& o, int64_t total, size_t at, int depth) {
    if (o.elementType.binaryType == BinaryType::Primitive) {
      int size = PrimitiveSize(o.elementType.primitive);
      // Primitives have no run records, so each one must be present in the data. A size that is
      // not positive counts as 1 byte, the least a primitive can take.
      if (total > static_cast<int64_t>(Left()) / (size > 0 ? size : 1)) Fail("array larger than the data left", at);
      o.values.reserve(static_cast<size_t>(total));
      for (int64_t i = 0; i < total; ++i) o.values.push_back(ReadPrimitive(o.elementType.primitive));
      return;
    }
    // Capped by the bytes left, so a large claimed length reserves little. Runs of nulls may take
    // the array past this, and the vector then grows as they arrive.
    o.values.reserve(static_cast<size_t>(std::min<int64_t>(total, static_cast<int64_t>(Left()))));
    for (int64_t i = 0; i < total;) {
      size_t elementAt = _pos;
      int64_t run = 0;
      Value v = ReadValueRecord(depth, &run);
      if (run > 0) {
        // With 7 of 10 elements read, a run of 3 fits and a run of 4 fails.
        if (run > total - i) Fail("run of nulls longer than the array", elementAt);
        // Taken off and checked before the insertion, so an excessive run fails before any memory
        // is spent on it.
        _nullBudget -= run;
        if (_nullBudget < 0) Fail("more nulls than the data can hold", elementAt);
        o.values.insert(o.values.end(), static_cast<size_t>(run), Value());
        i += run;
      } else {
        o.values.push_back(v);
        ++i;
      }
    }
  }

  std::span<const uint8_t> _in;
  size_t _pos = 0;
  // Nulls that run records may still stand for. It is never refilled, so all arrays of the stream
  // draw on the same amount.
  int64_t _nullBudget;
  Document _doc;
  std::unordered_map<int32_t, size_t> _metaById;  // class record object id -> index into classes
  std::vector<size_t> _recordAt;                   // per object: where its record starts
};

}  // namespace

// The document holds copies of all text and values, so the bytes are needed only during the call.
Document Read(std::span<const uint8_t> bytes) { return Parser(bytes).Run(); }

}  // namespace rr::nrbf
