// "rimrider save dump FILE": prints the player data read from a save file as one JSON object.
// "rimrider save write JSON OUT": writes a save file from JSON of that layout, with the rules a
// game save follows (the damage taken written as 0, MAX_RENT 5).
#include <iostream>

#include "app/Commands.h"
#include "platform/base/Files.h"
#include "progress/SaveFile.h"
#include "progress/SaveJson.h"

namespace rr::app {

namespace {

constexpr const char* kUsage =
    "usage: rimrider save dump FILE\n"
    "       rimrider save write JSON OUT\n"
    "  dump prints the save file's player data as JSON; write builds a save file from such JSON\n";

int Usage() {
  std::cerr << kUsage;
  return 2;
}

int Dump(const std::string& file) {
  try {
    PlayerData data = SaveFile::ReadFile(file);
    std::cout << SaveJson::ToJson(data) << "\n";
    return 0;
  } catch (const SaveFile::Error& e) {
    std::cerr << e.what() << "\n";  // names the file
    return 1;
  }
}

int Write(const std::string& jsonFile, const std::string& out) {
  Files::ReadError readError;
  auto text = Files::ReadText(jsonFile, &readError);
  if (!text) {
    std::cerr << readError.message << "\n";
    return 1;
  }
  std::string error;
  auto data = SaveJson::FromJson(*text, &error);
  if (!data) {
    std::cerr << jsonFile << ": " << error << "\n";
    return 1;
  }
  PlayerData saved;  // the damage taken stays 0 and MAX_RENT 5, as in a game save
  saved.CopySavedFields(*data);
  std::vector<uint8_t> bytes = SaveFile::Encode(saved);
  if (!Files::WriteAtomic(out, bytes.data(), bytes.size(), &error)) {
    std::cerr << error << "\n";
    return 1;
  }
  return 0;
}

}  // namespace

int SaveCommand(const std::vector<std::string>& args) {
  if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
    std::cout << kUsage;
    return 0;
  }
  if (args.size() == 2 && args[0] == "dump") return Dump(args[1]);
  if (args.size() == 3 && args[0] == "write") return Write(args[1], args[2]);
  return Usage();
}

}  // namespace rr::app
