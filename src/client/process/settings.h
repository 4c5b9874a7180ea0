// The client settings record: one process-wide instance with the built-in values, written to
// the settings store at every start as the text of a JSON object.
#pragma once

#include <cstdint>
#include <string>

inline constexpr const char* client_settings_key = "client_settings";
inline constexpr const char* app_version = "v0.1";

class ClientSettings {
 public:
  // Written under client_settings_key.
  void save() const;
  // The record stored under the key, or one with the built-in values when the store has none.
  static ClientSettings try_to_load();
  // The record as the JSON writer writes it, members in declaration order.
  std::string to_json() const;
  // Reads the members back from that text; members missing keep their built-in values.
  static ClientSettings from_json(const std::string& text);

  bool show_hints = true;
  std::int64_t resolution_x = 1920;  // the window's size, read once when it opens
  std::int64_t resolution_y = 1080;
  std::int64_t sound_fx_level = 50;
};

// Sys::settings.
ClientSettings& settings();

// Writes objects as the store keeps them: "__kind", "__id" (from 0 for each writer, in the order
// objects are met) and "__class" first, then one member per attribute.
class JsonWriter {
 public:
  void begin_object(const std::string& class_name);
  void member(const std::string& name, bool value);
  void member(const std::string& name, std::int64_t value);
  void end_object();
  const std::string& text() const { return text_; }

 private:
  void name(const std::string& member_name);
  std::string text_;
  std::int64_t next_id_ = 0;
};
