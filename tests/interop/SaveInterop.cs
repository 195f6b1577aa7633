// The save record as the .NET runtime sees it, for checking that our save files and the
// runtime's BinaryFormatter understand each other. Compiled with mcs into an assembly named
// like the game's code library ("Assembly-CSharp"), so the type names in the stream match.
//
//   mono Assembly-CSharp.exe write default|busy OUT   serialize a record
//   mono Assembly-CSharp.exe json default|busy        print the record as JSON
//   mono Assembly-CSharp.exe dump FILE                 deserialize FILE and print it as JSON
//   mono Assembly-CSharp.exe bench ITERATIONS          time encode + decode of a 50-level record
using System;
using System.Collections.Generic;
using System.Globalization;
using System.IO;
using System.Runtime.Serialization.Formatters.Binary;
using System.Text;

public enum PlayerMovementType { Classic = 0, Dash = 1, Ghost = 2, Teleport = 3, Hop = 4, Reverse = 5, Triple = 6, Unimplemented = 7 }
public enum PlayerAttackType { Classic = 0, GutterWhale = 1, EnergyLaser = 2, Baseball = 3, Flurry = 4, Juggle = 5, Reload = 6, Unimplemented = 7 }

[Serializable]
public class PlayerData {
  public int _dmgDoneTotal;
  public int _dmgTakenTotal;
  public int _lastLevelAttemptedIndex = 1;
  public int _lastLevelAttemptedIndexNotTutorial = 1;
  public int MAX_RENT = 5;
  public bool _isRenting;
  public int _rentCount;
  public int _rentType;
  public bool _hasSeenPrivacyPolicy;
  public bool _hasAcceptedPrivacyPolicy;
  public bool AutoSave = true;
  public float musicVolume = 0.8f;
  public float sfxVolume = 1.0f;
  public string language = "zh-CN";
  public float _timePlayed;
  public int ability;
  public int attack;
  public bool firstTimeFlag;
  public Dictionary<PlayerMovementType, bool> unlockedMovements = new Dictionary<PlayerMovementType, bool>();
  public Dictionary<PlayerAttackType, bool> unlockedAttacks = new Dictionary<PlayerAttackType, bool>();
  public Dictionary<PlayerMovementType, int> timesUsedMovement = new Dictionary<PlayerMovementType, int>();
  public Dictionary<PlayerAttackType, int> timesUsedAttack = new Dictionary<PlayerAttackType, int>();
  public Dictionary<PlayerMovementType, bool> everSelectedMovement = new Dictionary<PlayerMovementType, bool>();
  public Dictionary<PlayerAttackType, bool> everSelectedAttack = new Dictionary<PlayerAttackType, bool>();
  public bool hasSeenModuleTutorial;
  public bool hasSeenCredits;
  public Dictionary<int, bool> unlockedSections = new Dictionary<int, bool>();
  public Dictionary<int, float> _levelTime = new Dictionary<int, float>();
  public Dictionary<int, int> _levelDeaths = new Dictionary<int, int>();
  public int paletteId = 5;
  public bool backgroundNoise = true;

  static readonly PlayerMovementType[] Movements = { PlayerMovementType.Classic, PlayerMovementType.Dash,
    PlayerMovementType.Ghost, PlayerMovementType.Reverse, PlayerMovementType.Triple, PlayerMovementType.Unimplemented };
  static readonly PlayerAttackType[] Attacks = { PlayerAttackType.Classic, PlayerAttackType.GutterWhale,
    PlayerAttackType.Baseball, PlayerAttackType.EnergyLaser, PlayerAttackType.Flurry, PlayerAttackType.Reload,
    PlayerAttackType.Juggle, PlayerAttackType.Unimplemented };

  public static PlayerData Default() {
    var d = new PlayerData();
    foreach (var m in Movements) {
      d.unlockedMovements[m] = m == PlayerMovementType.Classic;
      d.timesUsedMovement[m] = 0;
      d.everSelectedMovement[m] = m == PlayerMovementType.Classic;
    }
    foreach (var a in Attacks) {
      d.unlockedAttacks[a] = a == PlayerAttackType.Classic;
      d.timesUsedAttack[a] = 0;
      d.everSelectedAttack[a] = a == PlayerAttackType.Classic;
    }
    for (int s = 1; s <= 4; s++) d.unlockedSections[s] = false;
    return d;
  }

  // Completed, uncompleted and locked levels, deaths, a Triple entry, another language,
  // non-default volumes. `levels` completed levels 1..levels, then one uncompleted and one locked.
  public static PlayerData Busy(int levels) {
    var d = Default();
    d._dmgDoneTotal = 123456;
    d._lastLevelAttemptedIndex = 0;
    d._lastLevelAttemptedIndexNotTutorial = 7;
    d._isRenting = true;
    d._rentCount = 3;
    d._rentType = 2;
    d._hasSeenPrivacyPolicy = true;
    d._hasAcceptedPrivacyPolicy = true;
    d.musicVolume = 0.25f;
    d.sfxVolume = 0.5f;
    d.language = "en";
    d._timePlayed = 1234.5f;
    d.ability = (int)PlayerMovementType.Triple;
    d.attack = (int)PlayerAttackType.Juggle;
    d.firstTimeFlag = true;
    d.unlockedMovements[PlayerMovementType.Dash] = true;
    d.unlockedMovements[PlayerMovementType.Triple] = true;
    d.unlockedAttacks[PlayerAttackType.Juggle] = true;
    d.timesUsedMovement[PlayerMovementType.Triple] = 9;
    d.timesUsedMovement[PlayerMovementType.Classic] = 41;
    d.timesUsedAttack[PlayerAttackType.Juggle] = 4;
    d.timesUsedAttack[PlayerAttackType.Reload] = -2;
    d.everSelectedMovement[PlayerMovementType.Triple] = true;
    d.everSelectedAttack[PlayerAttackType.Juggle] = true;
    d.hasSeenModuleTutorial = true;
    d.hasSeenCredits = true;
    d.unlockedSections[2] = true;
    d.unlockedSections[3] = true;
    for (int i = 1; i <= levels; i++) {
      d._levelTime[i] = 20.0f + i * 0.25f;
      d._levelDeaths[i] = i * 3;
    }
    d._levelTime[0] = 12.75f;
    d._levelTime[levels + 1] = 0.0f;
    d._levelTime[levels + 2] = -1.0f;
    d._levelDeaths[levels + 1] = 1;
    d.paletteId = 2;
    d.backgroundNoise = false;
    return d;
  }

  // JSON with the layout of "rimrider save dump": numbers the way nlohmann-json prints them.
  static string Num(float f) {
    string s = f.ToString("R", CultureInfo.InvariantCulture);
    if (s.IndexOf('.') < 0 && s.IndexOf('E') < 0) s += ".0";
    return s;
  }
  static string Map<K, V>(Dictionary<K, V> m, Func<K, string> key, Func<V, string> val) {
    var parts = new List<string>();
    foreach (var kv in m) parts.Add("\"" + key(kv.Key) + "\":" + val(kv.Value));
    return "{" + string.Join(",", parts) + "}";
  }
  static string B(bool b) { return b ? "true" : "false"; }
  static string I(int i) { return i.ToString(CultureInfo.InvariantCulture); }

  public string ToJson() {
    var f = new List<string>();
    f.Add("\"_dmgDoneTotal\":" + I(_dmgDoneTotal));
    f.Add("\"_dmgTakenTotal\":" + I(_dmgTakenTotal));
    f.Add("\"_lastLevelAttemptedIndex\":" + I(_lastLevelAttemptedIndex));
    f.Add("\"_lastLevelAttemptedIndexNotTutorial\":" + I(_lastLevelAttemptedIndexNotTutorial));
    f.Add("\"MAX_RENT\":" + I(MAX_RENT));
    f.Add("\"_isRenting\":" + B(_isRenting));
    f.Add("\"_rentCount\":" + I(_rentCount));
    f.Add("\"_rentType\":" + I(_rentType));
    f.Add("\"_hasSeenPrivacyPolicy\":" + B(_hasSeenPrivacyPolicy));
    f.Add("\"_hasAcceptedPrivacyPolicy\":" + B(_hasAcceptedPrivacyPolicy));
    f.Add("\"AutoSave\":" + B(AutoSave));
    f.Add("\"musicVolume\":" + Num(musicVolume));
    f.Add("\"sfxVolume\":" + Num(sfxVolume));
    f.Add("\"language\":\"" + language + "\"");
    f.Add("\"_timePlayed\":" + Num(_timePlayed));
    f.Add("\"ability\":" + I(ability));
    f.Add("\"attack\":" + I(attack));
    f.Add("\"firstTimeFlag\":" + B(firstTimeFlag));
    f.Add("\"unlockedMovements\":" + Map(unlockedMovements, k => k.ToString(), B));
    f.Add("\"unlockedAttacks\":" + Map(unlockedAttacks, k => k.ToString(), B));
    f.Add("\"timesUsedMovement\":" + Map(timesUsedMovement, k => k.ToString(), I));
    f.Add("\"timesUsedAttack\":" + Map(timesUsedAttack, k => k.ToString(), I));
    f.Add("\"everSelectedMovement\":" + Map(everSelectedMovement, k => k.ToString(), B));
    f.Add("\"everSelectedAttack\":" + Map(everSelectedAttack, k => k.ToString(), B));
    f.Add("\"hasSeenModuleTutorial\":" + B(hasSeenModuleTutorial));
    f.Add("\"hasSeenCredits\":" + B(hasSeenCredits));
    f.Add("\"unlockedSections\":" + Map(unlockedSections, I, B));
    f.Add("\"_levelTime\":" + Map(_levelTime, I, Num));
    f.Add("\"_levelDeaths\":" + Map(_levelDeaths, I, I));
    f.Add("\"paletteId\":" + I(paletteId));
    f.Add("\"backgroundNoise\":" + B(backgroundNoise));
    return "{" + string.Join(",", f) + "}";
  }
}

public static class SaveInterop {
  static PlayerData Make(string kind) {
    if (kind == "default") return PlayerData.Default();
    if (kind == "busy") return PlayerData.Busy(4);
    if (kind == "busy50") return PlayerData.Busy(50);
    throw new ArgumentException("unknown record kind: " + kind);
  }

  public static int Main(string[] args) {
    try {
      if (args.Length == 3 && args[0] == "write") {
        using (var s = File.Create(args[2])) new BinaryFormatter().Serialize(s, Make(args[1]));
        return 0;
      }
      if (args.Length == 2 && args[0] == "json") {
        Console.WriteLine(Make(args[1]).ToJson());
        return 0;
      }
      if (args.Length == 2 && args[0] == "dump") {
        using (var s = File.OpenRead(args[1])) Console.WriteLine(((PlayerData)new BinaryFormatter().Deserialize(s)).ToJson());
        return 0;
      }
      if (args.Length == 2 && args[0] == "bench") {
        int n = int.Parse(args[1], CultureInfo.InvariantCulture);
        var record = PlayerData.Busy(50);
        var formatter = new BinaryFormatter();
        var buffer = new MemoryStream();
        for (int i = 0; i < n / 10 + 1; i++) {  // warm-up (JIT, caches)
          buffer.SetLength(0);
          formatter.Serialize(buffer, record);
          buffer.Position = 0;
          formatter.Deserialize(buffer);
        }
        var watch = System.Diagnostics.Stopwatch.StartNew();
        for (int i = 0; i < n; i++) {
          buffer.SetLength(0);
          formatter.Serialize(buffer, record);
          buffer.Position = 0;
          formatter.Deserialize(buffer);
        }
        watch.Stop();
        Console.WriteLine((watch.Elapsed.TotalMilliseconds * 1000.0 / n).ToString("F2", CultureInfo.InvariantCulture));
        return 0;
      }
      Console.Error.WriteLine("usage: write KIND OUT | json KIND | dump FILE | bench N");
      return 2;
    } catch (Exception e) {
      Console.Error.WriteLine(e.ToString());
      return 1;
    }
  }
}
