// Writes MS-NRBF records into a byte buffer, one call per record (or per raw member value).
//
// The writer is a thin layer over the wire format: it does not track which objects were written
// or check that references resolve; the caller lays out the object graph (ids, metadata reuse,
// inline values). Values of members typed as primitives are written raw with the Write* calls
// that name the primitive; members typed otherwise take a record (string, reference, null,
// class, array).
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/nrbf/NrbfTypes.h"

namespace rr::nrbf {

class Writer {
 public:
  // records
  void Header(int32_t rootId, int32_t headerId = -1, int32_t major = 1, int32_t minor = 0);
  void Library(int32_t libraryId, std::string_view name);
  /// ClassWithMembersAndTypes (library class) or SystemClassWithMembersAndTypes (`info.system`).
  void ClassWithMembersAndTypes(int32_t objectId, const ClassInfo& info);
  /// ClassWithMembers / SystemClassWithMembers: metadata without the member types.
  void ClassWithMembers(int32_t objectId, const ClassInfo& info);
  /// An object that reuses the metadata of the class record written with id `metadataId`.
  void ClassWithId(int32_t objectId, int32_t metadataId);
  void ObjectString(int32_t objectId, std::string_view text);
  void MemberReference(int32_t idRef);
  void ObjectNull();
  /// `count` nulls in an array, as ObjectNullMultiple256 when it fits in a byte.
  void ObjectNullMultiple(int32_t count);
  void MemberPrimitiveTyped(PrimitiveType type);  // followed by the raw value
  /// BinaryArray of rank 1 without lower bounds (Single / Jagged).
  void BinaryArray(int32_t objectId, BinaryArrayType arrayType, int32_t length, const MemberType& element);
  void ArraySinglePrimitive(int32_t objectId, int32_t length, PrimitiveType type);  // followed by raw values
  void ArraySingleObject(int32_t objectId, int32_t length);                        // followed by records
  void ArraySingleString(int32_t objectId, int32_t length);                        // followed by records
  void MessageEnd();

  // raw values
  void Boolean(bool v) { Byte(v ? 1 : 0); }
  void Byte(uint8_t v) { _out.push_back(v); }
  void Int16(int16_t v) { Raw(&v, 2); }
  void Int32(int32_t v) { Raw(&v, 4); }
  void Int64(int64_t v) { Raw(&v, 8); }
  void UInt16(uint16_t v) { Raw(&v, 2); }
  void UInt32(uint32_t v) { Raw(&v, 4); }
  void UInt64(uint64_t v) { Raw(&v, 8); }
  void Single(float v) { Raw(&v, 4); }
  void Double(double v) { Raw(&v, 8); }
  /// LengthPrefixedString: 7-bit encoded byte length, then UTF-8 bytes.
  void String(std::string_view text);

  const std::vector<uint8_t>& bytes() const { return _out; }
  std::vector<uint8_t> Take() { return std::move(_out); }
  void Reserve(size_t n) { _out.reserve(n); }

 private:
  void Record(RecordType t) { _out.push_back(static_cast<uint8_t>(t)); }
  void Raw(const void* p, size_t n);  // little-endian host assumed (checked in the .cpp)
  void Info(int32_t objectId, const ClassInfo& info);
  void Types(const std::vector<MemberType>& types);
  void TypeInfo(const MemberType& type);

  std::vector<uint8_t> _out;
};

}  // namespace rr::nrbf
