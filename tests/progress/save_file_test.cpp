// The save file: round trips, the reader's tolerance (any library, members by name, unknown and
// missing members, entries and records in any order), malformed and truncated files, and the
// crash-safe write with its backup.
#include <gtest/gtest.h>

#include "platform/base/Files.h"
#include "platform/base/Log.h"
#include "platform/core/Random.h"
#include "platform/nrbf/NrbfDotNet.h"
#include "platform/nrbf/NrbfWriter.h"
#include "progress/SaveFile.h"
#include "progress/SaveTestKit.h"

namespace rr {
namespace {

using nrbf::MemberType;
using nrbf::PrimitiveType;

// Tests the save codec in memory first, then on disk. Encode and Decode are paired for round
// trips; streams the encoder would not produce are built by hand with nrbf::Writer in
// ForeignStream and OneMember, or made by patching encoded bytes. Input that cannot be read must
// surface as SaveFile::Error, which the truncation and random damage tests try at many places. The
// SaveFileOnDisk tests then follow the main file, its backup and the temporary file through
// successive writes.
TEST(SaveFile, BusyRecordRoundTrips) {
  PlayerData busy = test::BusyRecord(50);
  busy._dmgTakenTotal = 77;  // the codec keeps what it is given; the save rules live above it
  EXPECT_EQ(SaveFile::Decode(SaveFile::Encode(busy)), busy);
  PlayerData fresh;
  fresh.LoadDefaultSettings();
  EXPECT_EQ(SaveFile::Decode(SaveFile::Encode(fresh)), fresh);
}

TEST(SaveFile, EmptyMapsRoundTrip) {
  PlayerData d;  // the constructor's record: every map empty
  d.language = "";
  // Decode fills members that are not in the stream with a new player's values, so a map written
  // as empty has to come back empty and not be mistaken for a missing one.
  EXPECT_EQ(SaveFile::Decode(SaveFile::Encode(d)), d);
}

// A stream laid out unlike ours: another library name, members in another order, an unknown
// member, most members missing, a forward reference to the string, the dictionary's members
// shuffled and its pairs in an ArraySingleObject, keys out of order.
std::vector<uint8_t> ForeignStream() {
  // The root is object 1, the number given to the header, and its values follow in the order of
  // memberNames. References 20, 30 and 31 are used before their records appear, so the reader can
  // resolve them only after reading further.
  nrbf::Writer w;
  w.Header(1);
  w.Library(7, "Game.Scripts, Version=2.1.0.0, Culture=en-GB, PublicKeyToken=0123456789abcdef");
  nrbf::ClassInfo root;
  root.name = "Game.PlayerData";
  root.hasTypes = true;
  root.libraryId = 7;
  root.memberNames = {"paletteId", "mystery", "language", "_levelTime", "unlockedAttacks"};
  root.memberTypes = {MemberType::Primitive(PrimitiveType::Int32), MemberType::Primitive(PrimitiveType::Double),
                      MemberType::String(), MemberType::Object(), MemberType::Object()};
  w.ClassWithMembersAndTypes(1, root);
  w.Int32(3);
  // The value of "mystery", a member the record does not have. The reader must still consume its
  // eight bytes, or each later value would be read from the wrong place.
  w.Double(2.5);
  w.MemberReference(20);
  w.MemberReference(30);
  w.ObjectNull();  // a null map keeps a new player's entries
  nrbf::ClassInfo dict;
  dict.system = true;
  dict.hasTypes = true;
  dict.name = "System.Collections.Generic.Dictionary`2[[System.Int32],[System.Single]]";
  dict.memberNames = {"KeyValuePairs", "HashSize", "Comparer", "Version"};
  dict.memberTypes = {MemberType::Object(), MemberType::Primitive(PrimitiveType::Int32), MemberType::Object(),
                      MemberType::Primitive(PrimitiveType::Int32)};
  w.ClassWithMembersAndTypes(30, dict);
  w.MemberReference(31);
  // This is HashSize, and it differs from the two pairs that follow. The decoded map has two
  // entries all the same.
  w.Int32(3);
  w.ObjectNull();
  w.Int32(99);
  w.ObjectString(20, "fr");
  w.ArraySingleObject(31, 2);
  nrbf::ClassInfo pair;
  pair.system = true;
  pair.name = "System.Collections.Generic.KeyValuePair`2[[System.Int32],[System.Single]]";
  // The value is listed before the key, so each pair below writes its float first: 40 then 9 gives
  // the entry 9 to 40, and 0 then 2 gives 2 to 0.
  pair.memberNames = {"value", "key"};
  // Without member types every value is a record of its own.
  w.ClassWithMembers(-5, pair);
  w.MemberPrimitiveTyped(PrimitiveType::Single);
  w.Single(40.0f);
  w.MemberPrimitiveTyped(PrimitiveType::Int32);
  w.Int32(9);
  // Object -6 reuses the class description of object -5, so no names are repeated and only its
  // values follow.
  w.ClassWithId(-6, -5);
  w.MemberPrimitiveTyped(PrimitiveType::Single);
  w.Single(0.0f);
  w.MemberPrimitiveTyped(PrimitiveType::Int32);
  w.Int32(2);
  w.MessageEnd();
  return w.Take();
}

TEST(SaveFile, ReaderFindsMembersByNameAndKeepsDefaultsForTheRest) {
  PlayerData d = SaveFile::Decode(ForeignStream());
  EXPECT_EQ(d.paletteId, 3);
  EXPECT_EQ(d.language, "fr");
  // The entries keep the order of the stream, 9 before 2.
  EXPECT_EQ(d._levelTime, (OrderedMap<int32_t, float>{{9, 40.0f}, {2, 0.0f}}));
  PlayerData expected;
  expected.LoadDefaultSettings();
  expected.paletteId = 3;
  expected.language = "fr";
  // The map was checked on its own above. Taking it over lets the full comparison show that the
  // rest, including the null unlockedAttacks, still equals a new player's record.
  expected._levelTime = d._levelTime;
  EXPECT_EQ(d, expected);
}

// A minimal stream whose root has one member, to check what the reader refuses.
std::vector<uint8_t> OneMember(const char* className, const char* member, MemberType type,
                               const std::function<void(nrbf::Writer&)>& value) {
  nrbf::Writer w;
  w.Header(1);
  w.Library(2, "x");
  nrbf::ClassInfo c;
  c.name = className;
  c.hasTypes = true;
  c.libraryId = 2;
  c.memberNames = {member};
  c.memberTypes = {type};
  w.ClassWithMembersAndTypes(1, c);
  // Member values come straight after the class record, so the callback has to run here and write
  // one value in the form that type declares.
  value(w);
  w.MessageEnd();
  return w.Take();
}

TEST(SaveFile, ReaderRefusesWrongTypesDuplicateKeysAndOtherClasses) {
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    const char* message;
  };
  // Two attempt entries, 4 and 5, then the second key rewritten to 4.
  PlayerData d;
  d.LoadDefaultSettings();
  d._levelDeaths.Set(4, 1);
  d._levelDeaths.Set(5, 1);
  std::vector<uint8_t> duplicate = SaveFile::Encode(d);
  // An entry's bytes as two little-endian 32-bit integers: key 5, then 1 attempt. Changing the
  // first byte to 4 repeats the key of the entry before it. The bytes are patched because setting
  // key 4 again in the map would not give a second entry.
  const uint8_t five[] = {5, 0, 0, 0, 1, 0, 0, 0};
  auto at = std::search(duplicate.begin(), duplicate.end(), std::begin(five), std::end(five));
  // Stops the test if the pattern was not found, since the next line writes through the iterator.
  ASSERT_NE(at, duplicate.end());
  *at = 4;
  const Case cases[] = {
      {"int as float", OneMember("PlayerData", "paletteId", MemberType::Primitive(PrimitiveType::Single),
                                 [](nrbf::Writer& w) { w.Single(1); }),
       "member paletteId is not of type Int32"},
      {"string as int", OneMember("PlayerData", "language", MemberType::Primitive(PrimitiveType::Int32),
                                  [](nrbf::Writer& w) { w.Int32(1); }),
       "member language is not a string"},
      {"map as string", OneMember("PlayerData", "_levelTime", MemberType::String(),
                                  [](nrbf::Writer& w) { w.ObjectString(3, "x"); }),
       "member _levelTime: a dictionary is not a class record"},
      {"other class", OneMember("Settings", "paletteId", MemberType::Primitive(PrimitiveType::Int32),
                                [](nrbf::Writer& w) { w.Int32(1); }),
       "holds a Settings, not a PlayerData"},
      {"duplicate key", duplicate, "member _levelDeaths: the key 4 appears twice"},
  };
  for (const Case& c : cases) {
    try {
      SaveFile::Decode(c.bytes);
      // Reached only when Decode returned, which none of these rows may do.
      ADD_FAILURE() << c.name << ": decoded";
    } catch (const SaveFile::Error& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.name << ": " << e.what();
    }
  }
}

TEST(SaveFile, EveryTruncationOfARealSaveFailsCleanly) {
  std::vector<uint8_t> bytes = SaveFile::Encode(test::BusyRecord(6));
  // Runs from an empty stream to one that lacks only its last byte. Even that one must be refused,
  // although nearly all the data is there.
  for (size_t n = 0; n < bytes.size(); ++n) {
    EXPECT_THROW(SaveFile::Decode(std::span(bytes.data(), n)), SaveFile::Error) << "length " << n;
  }
}

TEST(SaveFile, CorruptedBytesNeverCrashTheReader) {
  const std::vector<uint8_t> good = SaveFile::Encode(test::BusyRecord(3));
  // A fixed seed makes the same damage in each run, so a failing round can be repeated.
  Random::Seed(6);
  int failures = 0;
  for (int round = 0; round < 3000; ++round) {
    std::vector<uint8_t> bytes = good;
    // The upper bound is left out, as the index into bytes below also needs, so each round changes
    // one to three bytes. A change may also write the value already there.
    int flips = Random::Range(1, 4);
    for (int i = 0; i < flips; ++i)
      bytes[static_cast<size_t>(Random::Range(0, static_cast<int>(bytes.size())))] =
          static_cast<uint8_t>(Random::Range(0, 256));
    // Both outcomes are accepted, because damage inside a plain number can still give a readable
    // record. An exception of another type is not caught here and fails the test.
    try {
      SaveFile::Decode(bytes);
    } catch (const SaveFile::Error&) {
      ++failures;
    }
  }
  // Without at least one refusal the rounds would say nothing about how damage is reported.
  EXPECT_GT(failures, 0);
  std::vector<uint8_t> noise(4096);
  for (auto& b : noise) b = static_cast<uint8_t>(Random::Range(0, 256));
  EXPECT_THROW(SaveFile::Decode(noise), SaveFile::Error);
  EXPECT_THROW(SaveFile::Decode({}), SaveFile::Error);
}

class SaveFileOnDisk : public test::TempDataDir {};

TEST_F(SaveFileOnDisk, WriteKeepsThePreviousGoodSaveAsBackup) {
  PlayerData a = test::BusyRecord(1);
  PlayerData b = test::BusyRecord(2);
  ASSERT_TRUE(SaveFile::WriteFile(SavePath(), a));
  // The first write had no earlier save to keep, so no backup may appear yet.
  EXPECT_FALSE(Files::Exists(BackupPath()));
  ASSERT_TRUE(SaveFile::WriteFile(SavePath(), b));
  EXPECT_EQ(SaveFile::ReadFile(SavePath()), b);
  EXPECT_EQ(SaveFile::ReadFile(BackupPath()), a);
  // The temporary file must not outlive a successful write.
  EXPECT_FALSE(Files::Exists(SavePath() + ".tmp"));

  // A broken main file is replaced, but never pushes out the good backup.
  ASSERT_TRUE(Files::WriteAtomic(SavePath(), std::string_view("garbage")));
  ASSERT_TRUE(SaveFile::WriteFile(SavePath(), a));
  // This is still the record kept by the second write. Copying the main file without checking it
  // would have put the garbage here and lost the only good older save.
  EXPECT_EQ(SaveFile::ReadFile(BackupPath()), a);
}

TEST_F(SaveFileOnDisk, ABackupThatCannotBeWrittenStillLetsTheSaveThrough) {
  PlayerData a = test::BusyRecord(1);
  PlayerData b = test::BusyRecord(2);
  ASSERT_TRUE(SaveFile::WriteFile(SavePath(), a));
  std::filesystem::create_directory(BackupPath());  // something in the backup's way
  LogCapture log;
  std::string error;
  // Losing the backup is only worth a warning: the new save still goes through and the call
  // returns true.
  ASSERT_TRUE(SaveFile::WriteFile(SavePath(), b, &error)) << error;
  EXPECT_EQ(SaveFile::ReadFile(SavePath()), b);
  EXPECT_TRUE(log.Has(LogLevel::Warning, "Cannot keep the previous save as a backup: " + BackupPath() +
                                             ": is a folder, not a regular file; not replacing it"));
  // The folder in the way is left as it was, not deleted to make room.
  EXPECT_TRUE(std::filesystem::is_directory(BackupPath()));
}

TEST_F(SaveFileOnDisk, ReadingSomethingThatIsNotASaveFileNamesIt) {
  std::filesystem::create_directory(dir / "folder.save");
  const std::pair<std::string, std::string> cases[] = {
      {(dir / "folder.save").string(), ": is a folder, not a file"},
      {"/dev/zero", ": is a device, not a file"},
      {(dir / "missing.save").string(), ": no such file"},
  };
  // The whole message is compared, path and reason. As /dev/zero has no end, its kind must be
  // found out before anything is read.
  for (const auto& [path, why] : cases) {
    try {
      SaveFile::ReadFile(path);
      ADD_FAILURE() << path;
    } catch (const SaveFile::Error& e) {
      EXPECT_EQ(std::string(e.what()), path + why);
    }
  }
}

TEST_F(SaveFileOnDisk, WriteIntoAMissingFolderFailsAndSaysWhy) {
  std::string error;
  // Missing parent folders are not created. The write reports this by returning false and filling
  // error, where ReadFile throws.
  EXPECT_FALSE(SaveFile::WriteFile(dir.string() + "/no/such/gamedata.save", test::BusyRecord(), &error));
  EXPECT_NE(error.find("cannot create"), std::string::npos) << error;
}

}  // namespace
}  // namespace rr
