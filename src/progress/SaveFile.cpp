#include "progress/SaveFile.h"

#include <algorithm>
#include <type_traits>

#include "platform/base/Files.h"
#include "platform/base/Log.h"
#include "platform/base/Paths.h"
#include "platform/nrbf/NrbfDotNet.h"
#include "platform/nrbf/NrbfReader.h"
#include "platform/nrbf/NrbfWriter.h"

namespace rr::SaveFile {
namespace {

using nrbf::MemberType;
using nrbf::PrimitiveType;
using nrbf::Value;

// Encode takes the library's id from its id counter, not from here. The two agree only while it
// asks for the root first and the library second.
constexpr int32_t kLibraryId = 2;  // the runtime numbers the library right after the root
constexpr std::string_view kMovementType = "PlayerMovementType";
constexpr std::string_view kAttackType = "PlayerAttackType";

// The 31 members in file order, with their kinds.
enum class Kind { Int32, Boolean, Single, String, MovementBool, AttackBool, MovementInt, AttackInt, IntBool, IntFloat, IntInt };

// The name is both what Encode writes and what Decode looks up, so renaming an entry makes older
// saves fall back to the default for that member.
struct Field {
  const char* name;
  Kind kind;
};

// Other code addresses members by position: unlockedMovements is 18 and everSelectedMovement is
// 22. Moving or inserting an entry means renumbering SlotsOf, MapEntries and the position tests in
// ReadMember.
constexpr Field kFields[] = {
    {"_dmgDoneTotal", Kind::Int32},
    {"_dmgTakenTotal", Kind::Int32},
    {"_lastLevelAttemptedIndex", Kind::Int32},
    {"_lastLevelAttemptedIndexNotTutorial", Kind::Int32},
    {"MAX_RENT", Kind::Int32},
    {"_isRenting", Kind::Boolean},
    {"_rentCount", Kind::Int32},
    {"_rentType", Kind::Int32},
    {"_hasSeenPrivacyPolicy", Kind::Boolean},
    {"_hasAcceptedPrivacyPolicy", Kind::Boolean},
    {"AutoSave", Kind::Boolean},
    {"musicVolume", Kind::Single},
    {"sfxVolume", Kind::Single},
    {"language", Kind::String},
    {"_timePlayed", Kind::Single},
    {"ability", Kind::Int32},
    {"attack", Kind::Int32},
    {"firstTimeFlag", Kind::Boolean},
    {"unlockedMovements", Kind::MovementBool},
    {"unlockedAttacks", Kind::AttackBool},
    {"timesUsedMovement", Kind::MovementInt},
    {"timesUsedAttack", Kind::AttackInt},
    {"everSelectedMovement", Kind::MovementBool},
    {"everSelectedAttack", Kind::AttackBool},
    {"hasSeenModuleTutorial", Kind::Boolean},
    {"hasSeenCredits", Kind::Boolean},
    {"unlockedSections", Kind::IntBool},
    {"_levelTime", Kind::IntFloat},
    {"_levelDeaths", Kind::IntInt},
    {"paletteId", Kind::Int32},
    {"backgroundNoise", Kind::Boolean},
};
// This guards the count only; two entries swapped by mistake still compile.
static_assert(std::size(kFields) == 31);

// Where each member lives in the record, by position in kFields.
template <class D>
struct SlotsOf {
  // Encode works on a const record and Decode on a mutable one; this alias lets one table of slots
  // serve both.
  template <class T>
  using Ptr = std::conditional_t<std::is_const_v<D>, const T*, T*>;
  // A plain member has a pointer in exactly one of these arrays. The string (13) and the maps (18
  // to 23 and 26 to 28) have none and are handled by name elsewhere.
  Ptr<int32_t> ints[31] = {};
  Ptr<bool> bools[31] = {};
  Ptr<float> floats[31] = {};
  explicit SlotsOf(D& d);
};
using Slots = SlotsOf<PlayerData>;

// The slots point into `d`, so the record must stay alive and in place while they are used. Each
// position must sit in the array that matches its Kind, because Encode dereferences the slot
// without a null test.
template <class D>
SlotsOf<D>::SlotsOf(D& d) {
  auto& s = *this;
  s.ints[0] = &d._dmgDoneTotal;
  s.ints[1] = &d._dmgTakenTotal;
  s.ints[2] = &d._lastLevelAttemptedIndex;
  s.ints[3] = &d._lastLevelAttemptedIndexNotTutorial;
  s.ints[4] = &d.MAX_RENT;
  s.bools[5] = &d._isRenting;
  s.ints[6] = &d._rentCount;
  s.ints[7] = &d._rentType;
  s.bools[8] = &d._hasSeenPrivacyPolicy;
  s.bools[9] = &d._hasAcceptedPrivacyPolicy;
  s.bools[10] = &d.AutoSave;
  s.floats[11] = &d.musicVolume;
  s.floats[12] = &d.sfxVolume;
  s.floats[14] = &d._timePlayed;
  s.ints[15] = &d.ability;
  s.ints[16] = &d.attack;
  s.bools[17] = &d.firstTimeFlag;
  s.bools[24] = &d.hasSeenModuleTutorial;
  s.bools[25] = &d.hasSeenCredits;
  s.ints[29] = &d.paletteId;
  s.bools[30] = &d.backgroundNoise;
}

MemberType MemberTypeOf(Kind k, const nrbf::DictionaryType* dict) {
  switch (k) {
    case Kind::Int32: return MemberType::Primitive(PrimitiveType::Int32);
    case Kind::Boolean: return MemberType::Primitive(PrimitiveType::Boolean);
    case Kind::Single: return MemberType::Primitive(PrimitiveType::Single);
    case Kind::String: return MemberType::string();
    default: return MemberType::SystemClass(dict->dictionaryName);
  }
}

// Enum keys carry the library id and name because their type belongs to the game's library, while
// int keys are described by primitive types alone.
nrbf::DictionaryType DictionaryTypeOf(Kind k) {
  switch (k) {
    case Kind::MovementBool: return nrbf::EnumKeyDictionary(kMovementType, kLibraryId, LIBRARY_NAME, PrimitiveType::Boolean);
    case Kind::AttackBool: return nrbf::EnumKeyDictionary(kAttackType, kLibraryId, LIBRARY_NAME, PrimitiveType::Boolean);
    case Kind::MovementInt: return nrbf::EnumKeyDictionary(kMovementType, kLibraryId, LIBRARY_NAME, PrimitiveType::Int32);
    case Kind::AttackInt: return nrbf::EnumKeyDictionary(kAttackType, kLibraryId, LIBRARY_NAME, PrimitiveType::Int32);
    case Kind::IntBool: return nrbf::PrimitiveDictionary(PrimitiveType::Int32, PrimitiveType::Boolean);
    case Kind::IntFloat: return nrbf::PrimitiveDictionary(PrimitiveType::Int32, PrimitiveType::Single);
    case Kind::IntInt: return nrbf::PrimitiveDictionary(PrimitiveType::Int32, PrimitiveType::Int32);
    default: return {};
  }
}

// Maps are recognised by exclusion, so a new plain kind must be added here or it would be treated
// as a dictionary.
bool IsMap(Kind k) { return k != Kind::Int32 && k != Kind::Boolean && k != Kind::Single && k != Kind::String; }

Value ToValue(int32_t v) { return Value::Int32(v); }
Value ToValue(bool v) { return Value::Boolean(v); }
Value ToValue(float v) { return Value::Single(v); }
// Enum keys are stored as their 32-bit number, which is why ReadMap expects Int32 keys for every
// map.
Value ToValue(PlayerMovementType v) { return Value::Int32(static_cast<int32_t>(v)); }
Value ToValue(PlayerAttackType v) { return Value::Int32(static_cast<int32_t>(v)); }

template <class K, class V>
std::vector<std::pair<Value, Value>> Entries(const OrderedMap<K, V>& map) {
  std::vector<std::pair<Value, Value>> out;
  out.reserve(map.size());
  for (const auto& [k, v] : map) out.emplace_back(ToValue(k), ToValue(v));
  return out;
}

// A map position without a case here would be saved as an empty dictionary, with no error.
std::vector<std::pair<Value, Value>> MapEntries(const PlayerData& d, size_t field) {
  switch (field) {
    case 18: return Entries(d.unlockedMovements);
    case 19: return Entries(d.unlockedAttacks);
    case 20: return Entries(d.timesUsedMovement);
    case 21: return Entries(d.timesUsedAttack);
    case 22: return Entries(d.everSelectedMovement);
    case 23: return Entries(d.everSelectedAttack);
    case 26: return Entries(d.unlockedSections);
    case 27: return Entries(d._levelTime);
    case 28: return Entries(d._levelDeaths);
    default: return {};
  }
}

// ---------------------------------------------------------------------------------------------
// Reading

[[noreturn]] void Fail(const std::string& what) { throw Error(what); }

// None tells ReadMember that the member is a string or a map and needs its own handling.
PrimitiveType PrimitiveOf(Kind k) {
  switch (k) {
    case Kind::Int32: return PrimitiveType::Int32;
    case Kind::Boolean: return PrimitiveType::Boolean;
    case Kind::Single: return PrimitiveType::Single;
    default: return PrimitiveType::None;
  }
}

const char* PrimitiveName(PrimitiveType p) {
  switch (p) {
    case PrimitiveType::Int32: return "Int32";
    case PrimitiveType::Boolean: return "Boolean";
    case PrimitiveType::Single: return "Single";
    default: return "?";
  }
}

// These three convert without checking; ReadMap and ReadMember test the value's type before
// calling them.
int32_t IntOf(const Value& v) { return static_cast<int32_t>(v.i); }
bool BoolOf(const Value& v) { return v.i != 0; }
float FloatOf(const Value& v) { return static_cast<float>(v.d); }

template <class K, class V>
void ReadMap(const nrbf::Document& doc, const Value& member, const char* name, PrimitiveType valueType,
             OrderedMap<K, V>& out, V (*convert)(const Value&)) {
  if (member.isNull()) return;  // a null map keeps the new player's entries
  const nrbf::Object* dict = doc.Resolve(member);
  if (!dict) Fail(std::string("member ") + name + " refers to a missing object");
  std::vector<nrbf::DictionaryEntry> entries;
  try {
    entries = nrbf::ReadDictionary(doc, *dict);
  } catch (const nrbf::FormatError& e) {
    Fail(std::string("member ") + name + ": " + e.what());
  }
  OrderedMap<K, V> map;
  map.Reserve(entries.size());
  std::vector<int32_t> keys;
  keys.reserve(entries.size());
  for (const auto& e : entries) {
    if (!e.key.Is(PrimitiveType::Int32)) Fail(std::string("member ") + name + ": a key is not a 32-bit integer");
    if (!e.value.Is(valueType))
      Fail(std::string("member ") + name + ": a value is not of type " + PrimitiveName(valueType));
    keys.push_back(IntOf(e.key));
    map.AppendNew(static_cast<K>(IntOf(e.key)), convert(e.value));
  }
  // The runtime refuses a dictionary with a key twice; so do we.
  std::sort(keys.begin(), keys.end());
  auto twice = std::adjacent_find(keys.begin(), keys.end());
  if (twice != keys.end()) Fail(std::string("member ") + name + ": the key " + std::to_string(*twice) + " appears twice");
  out = std::move(map);
}

void ReadMember(const nrbf::Document& doc, PlayerData& d, Slots& slots, size_t field, const Value& v) {
  const Field& f = kFields[field];
  PrimitiveType p = PrimitiveOf(f.kind);
  if (p != PrimitiveType::None) {
    if (!v.Is(p)) Fail(std::string("member ") + f.name + " is not of type " + PrimitiveName(p));
    if (slots.ints[field]) *slots.ints[field] = IntOf(v);
    if (slots.bools[field]) *slots.bools[field] = BoolOf(v);
    if (slots.floats[field]) *slots.floats[field] = FloatOf(v);
    return;
  }
  switch (f.kind) {
    case Kind::String: {
      if (v.isNull()) return;
      const nrbf::Object* s = doc.Resolve(v);
      if (!s || s->kind != nrbf::ObjectKind::String) Fail(std::string("member ") + f.name + " is not a string");
      d.language = s->text;
      return;
    }
    case Kind::MovementBool:
      ReadMap(doc, v, f.name, PrimitiveType::Boolean, field == 18 ? d.unlockedMovements : d.everSelectedMovement, BoolOf);
      return;
    case Kind::AttackBool:
      ReadMap(doc, v, f.name, PrimitiveType::Boolean, field == 19 ? d.unlockedAttacks : d.everSelectedAttack, BoolOf);
      return;
    case Kind::MovementInt: ReadMap(doc, v, f.name, PrimitiveType::Int32, d.timesUsedMovement, IntOf); return;
    case Kind::AttackInt: ReadMap(doc, v, f.name, PrimitiveType::Int32, d.timesUsedAttack, IntOf); return;
    case Kind::IntBool: ReadMap(doc, v, f.name, PrimitiveType::Boolean, d.unlockedSections, BoolOf); return;
    case Kind::IntFloat: ReadMap(doc, v, f.name, PrimitiveType::Single, d._levelTime, FloatOf); return;
    case Kind::IntInt: ReadMap(doc, v, f.name, PrimitiveType::Int32, d._levelDeaths, IntOf); return;
    default: return;
  }
}

// Accepts the bare name or one behind a namespace. "Game.PlayerData" passes because the character
// before the suffix, at 15 - 10 - 1 = 4, is a dot; "MyPlayerData" fails on its 'y'. The size test
// keeps that index from going below zero.
bool IsPlayerDataClass(std::string_view name) {
  constexpr std::string_view kName = "PlayerData";
  if (name == kName) return true;
  return name.size() > kName.size() && name.ends_with(kName) && name[name.size() - kName.size() - 1] == '.';
}


// The record's class metadata and its dictionary types: the same for every save, built once.
struct Layout {
  nrbf::DictionaryType dictTypes[31];
  nrbf::ClassInfo root;

  Layout() {
    root.name = "PlayerData";
    root.hasTypes = true;
    root.libraryId = kLibraryId;
    for (size_t i = 0; i < 31; ++i) {
      // The dictionary type has to be filled before MemberTypeOf reads its name two lines down.
      if (IsMap(kFields[i].kind)) dictTypes[i] = DictionaryTypeOf(kFields[i].kind);
      root.memberNames.emplace_back(kFields[i].name);
      root.memberTypes.push_back(MemberTypeOf(kFields[i].kind, &dictTypes[i]));
    }
  }
  static const Layout& Get() {
    static const Layout layout;
    return layout;
  }
};

}  // namespace

std::string Path() { return Paths::PersistentDataDir() + std::string(FILE_NAME); }
std::string BackupPath(const std::string& path) { return path + std::string(BACKUP_SUFFIX); }

std::vector<uint8_t> Encode(const PlayerData& data) {
  const Layout& layout = Layout::Get();
  nrbf::Writer out;
  // Only a size hint: 50 times and 50 attempt counters ask for 4096 + 40 * 100 = 8096.
  out.Reserve(4096 + 40 * (data._levelTime.size() + data._levelDeaths.size()));
  nrbf::ObjectIds ids;
  nrbf::MetadataTable metadata;
  bool isNew = false;
  const int32_t root = ids.Reference("root", &isNew);
  out.Header(root);
  const int32_t library = ids.Reference("library", &isNew);
  out.Library(library, LIBRARY_NAME);
  metadata.WriteClass(out, root, layout.root);

  SlotsOf<const PlayerData> slots(data);
  int32_t dictIds[31] = {};
  // Values carry no names of their own, so they must follow in the same order as the member names
  // in the layout.
  for (size_t i = 0; i < 31; ++i) {
    switch (kFields[i].kind) {
      case Kind::Int32: out.Int32(*slots.ints[i]); break;
      case Kind::Boolean: out.Boolean(*slots.bools[i]); break;
      case Kind::Single: out.Single(*slots.floats[i]); break;
      case Kind::String: out.ObjectString(ids.Reference("language", &isNew), data.language); break;
      default:
        // The id is set aside now and kept in dictIds, so that the dictionary written later
        // carries the id this reference names.
        dictIds[i] = ids.Reference(kFields[i].name, &isNew);
        out.MemberReference(dictIds[i]);
        break;
    }
  }

  nrbf::DictionaryWriter dictionaries(out, ids, metadata);
  for (size_t i = 0; i < 31; ++i) {
    if (!IsMap(kFields[i].kind)) continue;
    auto entries = MapEntries(data, i);
    // The version equals the number of entries, as if each had been added once to an empty
    // dictionary.
    const auto version = static_cast<int32_t>(entries.size());
    dictionaries.Write(dictIds[i], layout.dictTypes[i], std::move(entries), version);
  }
  // Anything the dictionary writer still holds back has to go out before the end marker.
  dictionaries.FlushPending();
  out.MessageEnd();
  return out.Take();
}

PlayerData Decode(std::span<const uint8_t> bytes) {
  nrbf::Document doc;
  try {
    doc = nrbf::Read(bytes);
  } catch (const nrbf::FormatError& e) {
    Fail(std::string("the save file is malformed: ") + e.what());
  }
  const nrbf::Object* root = doc.root();
  const nrbf::ClassInfo* cls = root ? doc.ClassOf(*root) : nullptr;
  if (!cls) Fail("the save file's root object is not a class record");
  if (!IsPlayerDataClass(cls->name)) Fail("the save file holds a " + cls->name + ", not a PlayerData");

  PlayerData d;
  d.LoadDefaultSettings();
  Slots slots(d);
  for (size_t i = 0; i < 31; ++i) {
    const Value* v = doc.Member(*root, kFields[i].name);
    if (v) ReadMember(doc, d, slots, i, *v);
  }
  return d;
}

PlayerData ReadFile(const std::string& path) {
  Files::ReadError error;
  auto bytes = Files::ReadBytes(path, &error);
  // This message is passed on as it came from Files; only decoding errors get the path put in
  // front here.
  if (!bytes) Fail(error.message);
  try {
    return Decode(*bytes);
  } catch (const Error& e) {
    Fail(path + ": " + e.what());
  }
}

bool WriteFile(const std::string& path, const PlayerData& data, std::string* error) {
  // Keep the file about to be replaced as the backup, but only when it is a good save: a
  // broken file must never push out the last good copy.
  if (auto old = Files::ReadBytes(path)) {
    bool good = true;
    try {
      Decode(*old);
    } catch (const Error&) {
      good = false;
    }
    // The backup is a safety net: when it cannot be written, the session's progress is still saved.
    std::string backupError;
    if (good && !Files::WriteAtomic(BackupPath(path), old->data(), old->size(), &backupError))
      Log::Warning("Cannot keep the previous save as a backup: " + backupError);
  }
  std::vector<uint8_t> bytes = Encode(data);
  return Files::WriteAtomic(Files::ResolveLinks(path), bytes.data(), bytes.size(), error);
}

std::string KeepBroken(const std::string& path, std::string* error) {
  const std::string target = Files::ResolveLinks(path);
  if (!Files::IsRegularFile(target)) return "";
  const std::string broken = target + std::string(BROKEN_SUFFIX);
  return Files::Rename(target, broken, error) ? broken : "";
}

}  // namespace rr::SaveFile
