/*
 * Holds the one process-wide client settings record and moves it to and from the data store as
 * JSON text. to_json writes the members through JsonWriter, save stores that text under
 * client_settings_key, and try_to_load reads it back. from_json takes each member out with its own
 * regular expression, so a member missing from the text keeps its built-in value.
 */
#include "client/process/settings.h"

#include <cstdlib>
#include <regex>

#include "client/process/data_store.h"

ClientSettings& settings() {
  // Made once with new and never deleted, so no static destructor takes the record away while the
  // program ends.
  static ClientSettings* instance = new ClientSettings();
  return *instance;
}

void JsonWriter::begin_object(const std::string& class_name) {
  // The id counts from 0 for each writer, so the first object reads {"__kind": "obj", "__id": 0,
  // "__class": "ClientSettings". The brace is left open, and each member adds its own leading
  // comma through name.
  text_ += "{\"__kind\": \"obj\", \"__id\": " + std::to_string(next_id_++) + ", \"__class\": \"" + class_name + "\"";
}

void JsonWriter::name(const std::string& member_name) { text_ += ", \"" + member_name + "\": "; }

void JsonWriter::member(const std::string& member_name, bool value) {
  name(member_name);
  text_ += value ? "true" : "false";
}

void JsonWriter::member(const std::string& member_name, std::int64_t value) {
  name(member_name);
  text_ += std::to_string(value);
}

void JsonWriter::end_object() { text_ += "}"; }

std::string ClientSettings::to_json() const {
  JsonWriter writer;
  writer.begin_object("ClientSettings");
  writer.member("show_hints", show_hints);
  writer.member("resolution_x", resolution_x);
  writer.member("resolution_y", resolution_y);
  writer.member("sound_fx_level", sound_fx_level);
  writer.end_object();
  return writer.text();
}

// The store is opened again for each save; a store that cannot be opened makes the write do
// nothing.
void ClientSettings::save() const { DataStore::open_default().write(client_settings_key, to_json()); }

ClientSettings ClientSettings::from_json(const std::string& text) {
  ClientSettings record;
  std::smatch match;
  auto find = [&](const char* member, const char* value_pattern) {
    // Captures the value after the quoted name, a colon and any blanks: "resolution_x": 1920 puts
    // 1920 in match[1]. The match is shared, so each if must read it right after its own find.
    return std::regex_search(text, match, std::regex(std::string("\"") + member + "\": *(" + value_pattern + ")"));
  };
  if (find("show_hints", "true|false")) record.show_hints = match[1] == "true";
  if (find("resolution_x", "-?[0-9]+")) record.resolution_x = std::strtoll(match[1].str().c_str(), nullptr, 10);
  if (find("resolution_y", "-?[0-9]+")) record.resolution_y = std::strtoll(match[1].str().c_str(), nullptr, 10);
  if (find("sound_fx_level", "-?[0-9]+")) record.sound_fx_level = std::strtoll(match[1].str().c_str(), nullptr, 10);
  return record;
}

ClientSettings ClientSettings::try_to_load() {
  std::optional<std::string> stored = DataStore::open_default().read(client_settings_key);
  // No stored text, or a text without this class marker, gives the built-in values instead of a
  // parse.
  if (!stored || stored->find("\"__class\": \"ClientSettings\"") == std::string::npos) return ClientSettings();
  return from_json(*stored);
}
