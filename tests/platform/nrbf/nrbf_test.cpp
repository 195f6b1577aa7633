// The MS-NRBF codec on its own: records the save file does not use (runs of nulls, primitive
// arrays, untyped class records, multi-dimensional arrays), the runtime's object numbering and
// dictionary sizes, and hostile input (lengths beyond the data, deep nesting, reused ids).
#include <gtest/gtest.h>

#include "platform/nrbf/NrbfDotNet.h"
#include "platform/nrbf/NrbfReader.h"
#include "platform/nrbf/NrbfWriter.h"

namespace rr::nrbf {
namespace {

// Turns a FormatError into its message so that cases can compare text. Input that is accepted
// gives "(no error)", which matches none of the expected messages; other exception types pass
// through to gtest.
std::string ReadError(const std::vector<uint8_t>& bytes) {
  try {
    Read(bytes);
  } catch (const FormatError& e) {
    return e.what();
  }
  return "(no error)";
}

TEST(Nrbf, ObjectArrayWithRunsOfNullsAndAPrimitiveArray) {
  Writer w;
  w.Header(1);
  // The records below have to fill exactly 300 slots: 1 string + 3 nulls + 1 reference + 294 nulls
  // + 1 null.
  w.ArraySingleObject(1, 300);
  w.ObjectString(2, "first");
  w.ObjectNullMultiple(3);    // the short form
  w.MemberReference(3);       // forward reference
  w.ObjectNullMultiple(294);  // the long form
  w.ObjectNull();
  // The array that slot 4 refers to comes only after the root array is full, so the reference can
  // be resolved only once its target has been read.
  w.ArraySinglePrimitive(3, 3, PrimitiveType::Int16);
  w.Int16(-1);
  w.Int16(2);
  w.Int16(300);
  w.MessageEnd();
  Document d = Read(w.bytes());
  const Object* root = d.root();
  ASSERT_NE(root, nullptr);
  ASSERT_EQ(root->values.size(), 300u);
  EXPECT_EQ(d.Resolve(root->values[0])->text, "first");
  EXPECT_TRUE(root->values[1].isNull() && root->values[3].isNull());
  const Object* shorts = d.Resolve(root->values[4]);
  ASSERT_NE(shorts, nullptr);
  // The 16-bit value has to be sign-extended: -1, not 65535.
  EXPECT_EQ(shorts->values[0].i, -1);
  EXPECT_EQ(shorts->values[2].i, 300);
  EXPECT_TRUE(root->values[299].isNull());
}

TEST(Nrbf, UntypedClassAndRectangularArray) {
  Writer w;
  w.Header(1);
  // hasTypes stays unset, so the class record names its members but not their types. The double
  // below therefore carries its own type tag.
  ClassInfo c;
  c.system = true;
  c.name = "Point";
  c.memberNames = {"x", "label"};
  w.ClassWithMembers(1, c);
  w.MemberPrimitiveTyped(PrimitiveType::Double);
  w.Double(1.5);
  w.ObjectString(2, "p");
  w.MessageEnd();
  Document d = Read(w.bytes());
  const Value* x = d.Member(*d.root(), "x");
  ASSERT_TRUE(x && x->Is(PrimitiveType::Double));
  EXPECT_EQ(x->d, 1.5);
  EXPECT_EQ(d.Resolve(*d.Member(*d.root(), "label"))->text, "p");
  // Asking for a member the class does not have gives null, not an exception.
  EXPECT_EQ(d.Member(*d.root(), "y"), nullptr);

  // A 2 x 3 rectangular array of Int32, written by hand (the writer only makes rank 1).
  std::vector<uint8_t> b = {0, 1, 0, 0, 0, 0xff, 0xff, 0xff, 0xff, 1, 0, 0, 0, 0, 0, 0, 0,  // header
                            7, 1, 0, 0, 0, 2, 2, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0, 0, 8};  // array 2x3 Int32
  // Six little-endian Int32 elements with the values 0 to 5. They are read into one flat list with
  // the last index running fastest, so element [1][2] lands at 1 * 3 + 2 = 5.
  for (int i = 0; i < 6; ++i) b.insert(b.end(), {static_cast<uint8_t>(i), 0, 0, 0});
  b.push_back(11);
  Document r = Read(b);
  EXPECT_EQ(r.root()->lengths, (std::vector<int32_t>{2, 3}));
  EXPECT_EQ(r.root()->values[5].i, 5);
}

TEST(Nrbf, HostileInputFailsWithAMessage) {
  auto header = [] {
    Writer w;
    w.Header(1);
    return w;
  };
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    const char* message;
  };
  std::vector<Case> cases;
  cases.push_back({"empty", {}, "unexpected end of data"});
  cases.push_back({"not a header", {7, 0, 0}, "does not start with a serialization header"});
  {
    Writer w = header();
    w.ArraySingleObject(1, 2000000000);
    // The end record stands where the first element should be, which is why the expected error
    // names record type 11.
    w.MessageEnd();
    cases.push_back({"huge array", w.Take(), "unexpected record type 11"});  // fails on the data, nothing reserved up front
  }
  {
    Writer w = header();
    // Written byte by byte, because the length has to be one that no real string would produce.
    w.Byte(static_cast<uint8_t>(RecordType::BinaryObjectString));
    w.Int32(1);
    w.Byte(0xff);
    w.Byte(0xff);
    w.Byte(0xff);
    w.Byte(0xff);
    // The length holds seven bits per byte, low bits first. Four bytes give 28 bits, so a fifth
    // may add only 3 more before a signed 32-bit length overflows; 0x7f adds 7.
    w.Byte(0x7f);
    cases.push_back({"string length overflow", w.Take(), "string length out of range"});
  }
  {
    Writer w = header();
    w.Byte(static_cast<uint8_t>(RecordType::BinaryObjectString));
    w.Int32(1);
    // Promises 100 bytes, but only one follows.
    w.Byte(100);
    w.Byte('a');
    cases.push_back({"short string", w.Take(), "unexpected end of data"});
  }
  {
    Writer w = header();
    w.ObjectString(1, "a");
    w.ObjectString(1, "b");
    w.MessageEnd();
    cases.push_back({"reused id", w.Take(), "object id 1 is used twice"});
  }
  {
    Writer w = header();
    // The header names object 1 as the root, while the only object in the stream has id 2.
    w.ObjectString(2, "a");
    w.MessageEnd();
    cases.push_back({"no root", w.Take(), "the root object 1 is missing"});
  }
  {
    Writer w = header();
    w.ClassWithId(1, 5);
    cases.push_back({"unknown metadata", w.Take(), "class metadata 5 not seen before"});
  }
  {
    // Object arrays nested in object arrays, deeper than the reader allows.
    Writer w = header();
    // Each array has a single slot, filled by the next array, so every level is still open when
    // the next begins. The depth limit has to trip before the reader runs out of data.
    for (int i = 0; i < 200; ++i) w.ArraySingleObject(i + 1, 1);
    cases.push_back({"deep nesting", w.Take(), "records nested too deeply"});
  }
  {
    Writer w = header();
    w.ArraySingleObject(1, 2);
    w.ObjectNullMultiple(5);
    cases.push_back({"null run past the end", w.Take(), "run of nulls longer than the array"});
  }
  {
    Writer w = header();
    w.Byte(99);
    cases.push_back({"unknown record", w.Take(), "unexpected record type 99"});
  }
  // Looks for the expected text anywhere in the message, so the reader may add details around it.
  for (const Case& c : cases) EXPECT_NE(ReadError(c.bytes).find(c.message), std::string::npos) << c.name << ": " << ReadError(c.bytes);
}

TEST(NrbfDotNet, ObjectIdsFollowTheRuntime) {
  ObjectIds ids;
  bool isNew = false;
  EXPECT_EQ(ids.Reference("a", &isNew), 1);
  EXPECT_TRUE(isNew);
  EXPECT_EQ(ids.Reference("b", &isNew), 2);
  EXPECT_EQ(ids.Reference("a", &isNew), 1);  // uses up 3
  EXPECT_FALSE(isNew);
  EXPECT_EQ(ids.Reference("a", &isNew), 1);  // same object as just before: nothing used up
  // The earlier return to "a" used up 3, so the next new object gets 4.
  EXPECT_EQ(ids.Reference("c", &isNew), 4);
  // Inline ids come from the same counter but are negative: after 4 come -5 and -6.
  EXPECT_EQ(ids.Inline(), -5);
  EXPECT_EQ(ids.Inline(), -6);
}

TEST(NrbfDotNet, DictionaryHashSizeGrowsLikeTheRuntime) {
  // The sizes climb 3, 7, 17, 37, 89, 197, and the first that holds the count is the answer: 18
  // entries no longer fit in 17, so they give 37.
  const std::pair<size_t, int32_t> cases[] = {{0, 0}, {1, 3}, {3, 3}, {4, 7}, {7, 7}, {8, 17}, {18, 37}, {53, 89}, {90, 197}};
  for (auto [count, size] : cases) EXPECT_EQ(DictionaryHashSize(count), size) << count;
}

TEST(NrbfDotNet, MetadataIsReusedOnlyForTheSameMembers) {
  Writer w;
  MetadataTable table;
  ClassInfo a;
  a.system = true;
  a.hasTypes = true;
  a.name = "T";
  a.memberNames = {"x"};
  a.memberTypes = {MemberType::Primitive(PrimitiveType::Int32)};
  table.WriteClass(w, 1, a);
  // The size before a write is the index of the next record's first byte, which holds its record
  // type.
  size_t full = w.bytes().size();
  table.WriteClass(w, 2, a);
  EXPECT_EQ(w.bytes()[full], static_cast<uint8_t>(RecordType::ClassWithId));
  ClassInfo b = a;
  // Same name and member names, but another member type: the earlier metadata no longer fits, so a
  // full class record has to be written again.
  b.memberTypes = {MemberType::Primitive(PrimitiveType::Boolean)};
  size_t before = w.bytes().size();
  table.WriteClass(w, 3, b);
  EXPECT_EQ(w.bytes()[before], static_cast<uint8_t>(RecordType::SystemClassWithMembersAndTypes));
}

}  // namespace
}  // namespace rr::nrbf
