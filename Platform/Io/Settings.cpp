/*
 * Keeps one JSON object in memory as the settings store, and goes to the file only to load and to
 * save. Getters and setters reach it through LoadedStore, which reads the file once, so a damaged
 * file is dealt with before the first value is read or changed. Changes that make a difference
 * mark the store dirty, and Save writes only then. Reload resets the whole store, which makes the
 * next access load again.
 */
#include "Platform/Io/Settings.h"

#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "Platform/Io/DataFolder.h"

namespace Platform::Io {
namespace {

using Json = nlohmann::json;

struct Store {
  bool loaded = false;
  bool dirty = false;
  bool damagedFileInPlace = false;  // could not be moved aside yet
  Json values = Json::object();
};

Store& RawStore() {
  // The one stored settings file of the data folder, as the machine keeps it.
  static Store store;
  return store;
}

// Valid JSON is not enough: an array or a bare number at the top is refused as well, since keys
// are looked up in an object.
std::optional<Json> ParseObject(const std::string& text) {
  Json parsed = Json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (parsed.is_discarded() || !parsed.is_object()) return std::nullopt;
  return parsed;
}

bool KeepDamagedFileAside() { return DataFolder::KeepAside(Settings::FileName).has_value(); }

// A missing file just means an empty store, with nothing to move aside. After a damaged one the
// store is empty but not dirty, so Save leaves the disk alone until a value changes.
void LoadFromFile(Store& store) {
  store.values = Json::object();
  store.dirty = false;
  if (!DataFolder::Exists(Settings::FileName)) return;
  const auto text = DataFolder::ReadJsonText(Settings::FileName);
  if (auto parsed = text ? ParseObject(*text) : std::nullopt) {
    store.values = std::move(*parsed);
    return;
  }
  store.damagedFileInPlace = !KeepDamagedFileAside();
}

Store& LoadedStore() {
  Store& store = RawStore();
  if (!store.loaded) {
    LoadFromFile(store);
    store.loaded = true;
  }
  return store;
}

const Json* Find(std::string_view key) {
  const Json& values = LoadedStore().values;
  const auto it = values.find(std::string(key));
  return it == values.end() ? nullptr : &*it;
}

void Put(std::string_view key, Json value) {
  Store& store = LoadedStore();
  // A new key gets a null here, which equals no number or string, so the first value put under it
  // is always stored.
  Json& slot = store.values[std::string(key)];
  // JSON calls 3 and 3.0 equal, but they read back as different types.
  if (slot == value && slot.is_number_float() == value.is_number_float()) return;
  slot = std::move(value);
  store.dirty = true;
}

}  // namespace

int Settings::GetInt(std::string_view key, int defaultValue) {
  const Json* value = Find(key);
  if (value == nullptr) return defaultValue;
  // Comes first because is_number_integer also holds for unsigned numbers. The parser makes
  // 3000000000 unsigned; it is above 2147483647, so the default is returned rather than a wrapped
  // number.
  if (value->is_number_unsigned()) {
    const auto number = value->get<std::uint64_t>();
    if (number > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return defaultValue;
    return static_cast<int>(number);
  }
  if (value->is_number_integer()) {
    const auto number = value->get<std::int64_t>();
    if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) {
      return defaultValue;
    }
    return static_cast<int>(number);
  }
  return defaultValue;
}

void Settings::SetInt(std::string_view key, int value) { Put(key, Json(value)); }

float Settings::GetFloat(std::string_view key, float defaultValue) {
  const Json* value = Find(key);
  if (value == nullptr || !value->is_number()) return defaultValue;
  const double number = value->get<double>();
  // A double such as 1e39 is finite but beyond float's range, so it gives the default too.
  if (!std::isfinite(number) || std::abs(number) > std::numeric_limits<float>::max()) { return defaultValue; }
  return static_cast<float>(number);
}

void Settings::SetFloat(std::string_view key, float value) {
  if (!std::isfinite(value)) {
    DeleteKey(key);
    return;
  }
  // Stored as a JSON float even when the value is whole, so that it is read
  // back as a float.
  Put(key, Json(static_cast<double>(value)));
}

std::string Settings::GetString(std::string_view key, std::string_view defaultValue) {
  const Json* value = Find(key);
  if (value == nullptr || !value->is_string()) return std::string(defaultValue);
  return value->get<std::string>();
}

void Settings::SetString(std::string_view key, std::string_view value) { Put(key, Json(std::string(value))); }

bool Settings::HasKey(std::string_view key) { return Find(key) != nullptr; }

void Settings::DeleteKey(std::string_view key) {
  Store& store = LoadedStore();
  if (store.values.erase(std::string(key)) > 0) store.dirty = true;
}

void Settings::DeleteAll() {
  Store& store = LoadedStore();
  if (store.values.empty()) return;
  store.values = Json::object();
  store.dirty = true;
}

bool Settings::Save() {
  Store& store = LoadedStore();
  if (!store.dirty) return true;
  // The move is tried again at each save with changes, as whatever blocked it may be gone.
  if (store.damagedFileInPlace) store.damagedFileInPlace = !KeepDamagedFileAside();
  if (store.damagedFileInPlace) {
    DataFolder::NoteFailedWrite(FileName, "a damaged settings file could not be moved aside");
    return false;
  }
  // Bytes that are not UTF-8 would make the writer throw; they are stored as
  // replacement characters instead.
  const std::string text = store.values.dump(-1, ' ', false, Json::error_handler_t::replace);
  if (!DataFolder::WriteText(FileName, text)) return false;
  store.dirty = false;
  return true;
}

void Settings::Reload() { RawStore() = Store{}; }

}  // namespace Platform::Io
