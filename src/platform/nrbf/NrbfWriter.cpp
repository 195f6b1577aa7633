/*
 * Appends every record to one growing byte buffer, so the order of calls is the order of the
 * stream. A record method puts down its type byte and then its fields in the order the format
 * fixes; class and array records share the helpers for names and types. Those records stop at
 * their metadata: the caller must follow them with as many member values or elements as they
 * announce. Counts go out before the contents and are not patched later, so they have to be right
 * when passed.
 */
#include "platform/nrbf/NrbfWriter.h"

#include <bit>
#include <cstring>

namespace rr::nrbf {

// Raw copies numbers straight from memory, so on a big-endian host every multi-byte field would
// come out reversed.
static_assert(std::endian::native == std::endian::little, "the wire format is little-endian");

void Writer::Raw(const void* p, size_t n) {
  const auto* b = static_cast<const uint8_t*>(p);
  _out.insert(_out.end(), b, b + n);
}

void Writer::String(std::string_view text) {
  auto n = static_cast<uint32_t>(text.size());
  // Seven bits per byte, lowest first, with the top bit set while more follow: length 300 gives AC
  // 02. The do-while makes an empty text still write its single 0 length byte.
  do {
    uint8_t b = n & 0x7F;
    n >>= 7;
    if (n) b |= 0x80;
    _out.push_back(b);
  } while (n);
  Raw(text.data(), text.size());
}

void Writer::Header(int32_t rootId, int32_t headerId, int32_t major, int32_t minor) {
  Record(RecordType::SerializedStreamHeader);
  Int32(rootId);
  Int32(headerId);
  Int32(major);
  Int32(minor);
}

void Writer::Library(int32_t libraryId, std::string_view name) {
  Record(RecordType::BinaryLibrary);
  Int32(libraryId);
  String(name);
}

void Writer::Info(int32_t objectId, const ClassInfo& info) {
  Int32(objectId);
  String(info.name);
  Int32(static_cast<int32_t>(info.memberNames.size()));
  for (const auto& m : info.memberNames) String(m);
}

// Kinds in the default branch are fully described by their kind byte and add nothing here.
void Writer::TypeInfo(const MemberType& t) {
  switch (t.binaryType) {
    case BinaryType::Primitive:
    case BinaryType::PrimitiveArray: Byte(static_cast<uint8_t>(t.primitive)); break;
    case BinaryType::SystemClass: String(t.className); break;
    case BinaryType::Class:
      String(t.className);
      Int32(t.libraryId);
      break;
    default: break;
  }
}

void Writer::Types(const std::vector<MemberType>& types) {
  // Two passes because the format wants all kind bytes before any additional information: an Int32
  // member followed by a string member gives 00 01 08, not 00 08 01.
  for (const auto& t : types) Byte(static_cast<uint8_t>(t.binaryType));
  for (const auto& t : types) TypeInfo(t);
}

void Writer::ClassWithMembersAndTypes(int32_t objectId, const ClassInfo& info) {
  Record(info.system ? RecordType::SystemClassWithMembersAndTypes : RecordType::ClassWithMembersAndTypes);
  Info(objectId, info);
  // The type count is not written; a reader takes it from the name count in Info, so memberTypes
  // must have one entry per name, in the same order.
  Types(info.memberTypes);
  if (!info.system) Int32(info.libraryId);
}

void Writer::ClassWithMembers(int32_t objectId, const ClassInfo& info) {
  Record(info.system ? RecordType::SystemClassWithMembers : RecordType::ClassWithMembers);
  Info(objectId, info);
  if (!info.system) Int32(info.libraryId);
}

void Writer::ClassWithId(int32_t objectId, int32_t metadataId) {
  Record(RecordType::ClassWithId);
  Int32(objectId);
  Int32(metadataId);
}

void Writer::ObjectString(int32_t objectId, std::string_view text) {
  Record(RecordType::BinaryObjectString);
  Int32(objectId);
  String(text);
}

void Writer::MemberReference(int32_t idRef) {
  Record(RecordType::MemberReference);
  Int32(idRef);
}

void Writer::ObjectNull() { Record(RecordType::ObjectNull); }

void Writer::ObjectNullMultiple(int32_t count) {
  if (count <= 0) return;
  // 255 nulls take two bytes (0D FF), 256 take five (0E 00 01 00 00). A count of zero or less
  // writes no record at all.
  if (count <= 255) {
    Record(RecordType::ObjectNullMultiple256);
    Byte(static_cast<uint8_t>(count));
  } else {
    Record(RecordType::ObjectNullMultiple);
    Int32(count);
  }
}

void Writer::MemberPrimitiveTyped(PrimitiveType type) {
  Record(RecordType::MemberPrimitiveTyped);
  Byte(static_cast<uint8_t>(type));
}

void Writer::BinaryArray(int32_t objectId, BinaryArrayType arrayType, int32_t length, const MemberType& element) {
  Record(RecordType::BinaryArray);
  Int32(objectId);
  Byte(static_cast<uint8_t>(arrayType));
  Int32(1);  // rank
  Int32(length);
  Byte(static_cast<uint8_t>(element.binaryType));
  TypeInfo(element);
}

void Writer::ArraySinglePrimitive(int32_t objectId, int32_t length, PrimitiveType type) {
  Record(RecordType::ArraySinglePrimitive);
  Int32(objectId);
  Int32(length);
  Byte(static_cast<uint8_t>(type));
}

void Writer::ArraySingleObject(int32_t objectId, int32_t length) {
  Record(RecordType::ArraySingleObject);
  Int32(objectId);
  Int32(length);
}

void Writer::ArraySingleString(int32_t objectId, int32_t length) {
  Record(RecordType::ArraySingleString);
  Int32(objectId);
  Int32(length);
}

void Writer::MessageEnd() { Record(RecordType::MessageEnd); }

}  // namespace rr::nrbf
