// The vocabulary of the .NET Remoting Binary Format (MS-NRBF): record kinds, member type kinds,
// primitive kinds, and the class metadata (name, member names, member types) that class records
// carry. Shared by NrbfWriter and NrbfReader; knows nothing of what the records mean to a game.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace rr::nrbf {

/// RecordTypeEnumeration: the first byte of every record.
enum class RecordType : uint8_t {
  SerializedStreamHeader = 0,
  ClassWithId = 1,
  SystemClassWithMembers = 2,
  ClassWithMembers = 3,
  SystemClassWithMembersAndTypes = 4,
  ClassWithMembersAndTypes = 5,
  BinaryObjectString = 6,
  BinaryArray = 7,
  MemberPrimitiveTyped = 8,
  MemberReference = 9,
  ObjectNull = 10,
  MessageEnd = 11,
  BinaryLibrary = 12,
  ObjectNullMultiple256 = 13,
  ObjectNullMultiple = 14,
  ArraySinglePrimitive = 15,
  ArraySingleObject = 16,
  ArraySingleString = 17,
  MethodCall = 21,
  MethodReturn = 22,
};

/// BinaryTypeEnumeration: how a member (or array element) is typed.
enum class BinaryType : uint8_t {
  Primitive = 0,
  String = 1,
  Object = 2,
  SystemClass = 3,
  Class = 4,
  ObjectArray = 5,
  StringArray = 6,
  PrimitiveArray = 7,
};

/// PrimitiveTypeEnumeration. 4 is unused by the format.
enum class PrimitiveType : uint8_t {
  None = 0,
  Boolean = 1,
  Byte = 2,
  Char = 3,
  Decimal = 5,
  Double = 6,
  Int16 = 7,
  Int32 = 8,
  Int64 = 9,
  SByte = 10,
  Single = 11,
  TimeSpan = 12,
  DateTime = 13,
  UInt16 = 14,
  UInt32 = 15,
  UInt64 = 16,
  Null = 17,
  String = 18,
};

/// BinaryArrayTypeEnumeration.
enum class BinaryArrayType : uint8_t {
  Single = 0,
  Jagged = 1,
  Rectangular = 2,
  SingleOffset = 3,
  JaggedOffset = 4,
  RectangularOffset = 5,
};

/// One member's (or an array's element) type: the kind plus its additional information.
struct MemberType {
  BinaryType binaryType = BinaryType::Object;
  PrimitiveType primitive = PrimitiveType::None;  // Primitive and PrimitiveArray
  std::string className;                          // SystemClass and Class
  int32_t libraryId = 0;                          // Class

  static MemberType Primitive(PrimitiveType p) { return {BinaryType::Primitive, p, {}, 0}; }
  static MemberType string() { return {BinaryType::String, PrimitiveType::None, {}, 0}; }
  static MemberType object() { return {BinaryType::Object, PrimitiveType::None, {}, 0}; }
  static MemberType SystemClass(std::string name) { return {BinaryType::SystemClass, PrimitiveType::None, std::move(name), 0}; }
  static MemberType Class(std::string name, int32_t library) { return {BinaryType::Class, PrimitiveType::None, std::move(name), library}; }
};

/// The metadata of a class record: ClassInfo plus, when the record carries them, the member types.
struct ClassInfo {
  std::string name;
  std::vector<std::string> memberNames;
  std::vector<MemberType> memberTypes;  // empty for the records without types
  int32_t libraryId = 0;                // 0 for system classes (no library record)
  bool hasTypes = false;
  bool system = false;

  /// Index of the member called `member`, or -1.
  int Find(std::string_view member) const {
    for (size_t i = 0; i < memberNames.size(); ++i)
      if (memberNames[i] == member) return static_cast<int>(i);
    return -1;
  }
};

/// A stream that breaks the format: what is wrong, and the byte offset where it was noticed.
class FormatError : public std::runtime_error {
 public:
  FormatError(const std::string& what, size_t offset)
      : std::runtime_error(what + " (at byte " + std::to_string(offset) + ")"), _offset(offset) {}
  size_t offset() const { return _offset; }

 private:
  size_t _offset;
};

/// Size in bytes of a fixed-size primitive, 0 for the variable-size ones (Char, Decimal, String, Null).
constexpr int PrimitiveSize(PrimitiveType p) {
  switch (p) {
    case PrimitiveType::Boolean:
    case PrimitiveType::Byte:
    case PrimitiveType::SByte: return 1;
    case PrimitiveType::Int16:
    case PrimitiveType::UInt16: return 2;
    case PrimitiveType::Int32:
    case PrimitiveType::UInt32:
    case PrimitiveType::Single: return 4;
    case PrimitiveType::Int64:
    case PrimitiveType::UInt64:
    case PrimitiveType::Double:
    case PrimitiveType::TimeSpan:
    case PrimitiveType::DateTime: return 8;
    default: return 0;
  }
}

}  // namespace rr::nrbf
