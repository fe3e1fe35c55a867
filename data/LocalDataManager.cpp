/*
 * Turns a name into a path under the data folder and moves text between memory and the sealed
 * files there. Reading and writing both pass through FilePath, EnsureFolder and GetKeys before the
 * cipher runs, and a failure in one of them ends the call with an empty text or false. The
 * preserved dictionaries sit on top: the first use loads one through the same path, getters then
 * answer from memory, and a change writes the whole dictionary back. The number and date helpers
 * at the end supply the texts for the Serealize and Deserealize templates of the header.
 */
#include "data/LocalDataManager.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <utility>

#include "engine/storage/DeviceId.h"
#include "engine/storage/JsonText.h"
#include "engine/storage/StoragePaths.h"

namespace {

// Relative to the root of files_. It has to stay equal to Prefix() + "Data", from which PathData
// builds the same folder for display and logging.
constexpr const char* kFolder = "skeinData";

// An empty data root gives an empty id, which GetKeys treats as a failure, so no id is created
// without a folder to keep it in.
std::string InstallationDeviceId() {
    const std::string root = engine::StoragePaths::DataRoot();
    if (root.empty())
        return {};
    return engine::DeviceId::LoadOrCreate(engine::ConfinedFiles(root));
}

} // namespace

// The id function is handed over uncalled; GetKeys runs it when a key is first needed.
LocalDataManager::LocalDataManager() : LocalDataManager(engine::StoragePaths::DataRoot(), InstallationDeviceId) {}

LocalDataManager::LocalDataManager(std::string dataRoot, DeviceIdProvider deviceId)
    : files_(std::move(dataRoot)), deviceId_(std::move(deviceId)) {}

std::string LocalDataManager::PathData() const {
    return (files_.Root() / (Prefix() + "Data")).string();
}

// ---- preserved values ----

int LocalDataManager::GetInt(const std::string& key, int defaultValue) {
    const auto& dict = Dictionary(_dictInt, _KEY_DICT_INT);
    const auto it = dict.find(key);
    return it != dict.end() ? it->second : defaultValue;
}

// An unchanged value costs no file write. The test needs the key to be present as well, so storing
// 0 under a new key still adds it and writes.
void LocalDataManager::SetPreserveInt(const std::string& key, int value) {
    auto& dict = Dictionary(_dictInt, _KEY_DICT_INT);
    const auto it = dict.find(key);
    if (it != dict.end() && it->second == value)
        return;
    dict[key] = value;
    PreserveInt();
}

// Dictionary loads the stored entries first when none are in memory, so a call before the first
// GetInt writes those entries back and not an empty set.
void LocalDataManager::PreserveInt() {
    SaveDictionary(Dictionary(_dictInt, _KEY_DICT_INT), _KEY_DICT_INT);
}

// Works on memory alone and does not trigger a load: before the first use of the dictionary the
// value is dropped, and a later load takes what the file holds.
void LocalDataManager::RefreshInt(const std::string& key, int value) {
    if (!_dictInt)
        return;
    if (const auto it = _dictInt->find(key); it != _dictInt->end())
        it->second = value;
}

float LocalDataManager::GetFloat(const std::string& key, float defaultValue) {
    const auto& dict = Dictionary(_dictFloat, _KEY_DICT_FLOAT);
    const auto it = dict.find(key);
    return it != dict.end() ? it->second : defaultValue;
}

void LocalDataManager::SetPreserveFloat(const std::string& key, float value) {
    Dictionary(_dictFloat, _KEY_DICT_FLOAT)[key] = value;
    PreserveFloat();
}

void LocalDataManager::PreserveFloat() {
    SaveDictionary(Dictionary(_dictFloat, _KEY_DICT_FLOAT), _KEY_DICT_FLOAT);
}

void LocalDataManager::RefreshFloat(const std::string& key, float value) {
    if (!_dictFloat)
        return;
    if (const auto it = _dictFloat->find(key); it != _dictFloat->end())
        it->second = value;
}

std::string LocalDataManager::GetString(const std::string& key, const std::string& defaultValue) {
    const auto& dict = Dictionary(_dictString, _KEY_DICT_STR);
    const auto it = dict.find(key);
    return it != dict.end() ? it->second : defaultValue;
}

void LocalDataManager::SetPreserveString(const std::string& key, const std::string& value) {
    Dictionary(_dictString, _KEY_DICT_STR)[key] = value;
    PreserveString();
}

void LocalDataManager::PreserveString() {
    SaveDictionary(Dictionary(_dictString, _KEY_DICT_STR), _KEY_DICT_STR);
}

void LocalDataManager::RefreshString(const std::string& key, const std::string& value) {
    if (!_dictString)
        return;
    if (const auto it = _dictString->find(key); it != _dictString->end())
        it->second = value;
}

// Shares the int dictionary, so the bool "sound" and the int "bool_sound" are the same entry.
void LocalDataManager::SetPreserveBool(const std::string& key, bool value) {
    SetPreserveInt("bool_" + key, value ? 1 : 0);
}

// The default travels through the same 1 or 0 form. A stored 2 reads as false even when the
// default is true.
bool LocalDataManager::GetBool(const std::string& key, bool defaultValue) {
    return GetInt("bool_" + key, defaultValue ? 1 : 0) == 1;
}

// ---- files ----

std::optional<std::string> LocalDataManager::FilePath(std::string_view name) const {
    if (name.empty()) {
        AppConfig::LogError("LocalDataManager: an empty name has no file; refused");
        return std::nullopt;
    }
    // Base64 turns 3 bytes into 4 characters, so a 186-byte name gives 248 and fits, while a
    // 189-byte name gives 252 and is refused.
    const std::string fileName = CryptographyManager::ToBase64(name);
    if (fileName.size() > kMaxFileNameLength) {
        AppConfig::LogError("LocalDataManager: the file name of a " + std::to_string(name.size()) +
                            "-byte name would be " + std::to_string(fileName.size()) + " bytes (at most " +
                            std::to_string(kMaxFileNameLength) + "); refused");
        return std::nullopt;
    }
    return std::string(kFolder) + "/" + fileName;
}

bool LocalDataManager::EnsureFolder() const {
    if (files_.Root().empty()) {
        AppConfig::LogError("LocalDataManager: there is no data folder");
        return false;
    }
    if (files_.CreateFolder(kFolder))
        return true;
    AppConfig::LogError("LocalDataManager: the folder " + PathData() + " cannot be created");
    return false;
}

// Either outcome of the first attempt is remembered, in keys_ or keysFailed_, so the provider is
// asked once per object. The pointer refers to the member keys_ and must not outlive this object.
const CryptographyManager::Keys* LocalDataManager::GetKeys() {
    if (keys_)
        return &*keys_;
    if (keysFailed_)
        return nullptr;
    const std::string id = deviceId_ ? deviceId_() : std::string();
    if (id.empty()) {
        AppConfig::LogError("LocalDataManager: no device id; the store is unavailable this run");
        keysFailed_ = true;
        return nullptr;
    }
    keys_ = CryptographyManager::instance().DeriveKeys(id);
    keysFailed_ = !keys_;
    return keys_ ? &*keys_ : nullptr;
}

// Reads and unseals the whole file, so it costs as much as ReadTextFile; a file holding an empty
// text counts as absent.
bool LocalDataManager::HasKey(std::string_view name) {
    return !ReadTextFile(name).empty();
}

std::string LocalDataManager::ReadTextFile(std::string_view name) {
    const auto path = FilePath(name);
    // A missing file returns here without a warning and before any key is derived, since absence
    // is an ordinary case.
    if (!path || !EnsureFolder() || !files_.IsFile(*path))
        return {};
    const CryptographyManager::Keys* keys = GetKeys();
    if (keys == nullptr)
        return {};
    const auto sealed = files_.ReadText(*path);
    // A failed read and a failed check both leave plain empty and share the one warning below.
    auto plain = sealed ? CryptographyManager::Unseal(*keys, *sealed) : std::nullopt;
    if (!plain) {
        AppConfig::LogWarning("LocalDataManager: the file " + *path +
                              " was changed or sealed on another device; read as absent");
        return {};
    }
    // The move takes the string out of the optional; returning *plain alone would copy it.
    return std::move(*plain);
}

bool LocalDataManager::WriteFile(std::string_view text, std::string_view name) {
    const auto path = FilePath(name);
    if (!path || !EnsureFolder())
        return false;
    const CryptographyManager::Keys* keys = GetKeys();
    if (keys == nullptr)
        return false;
    const std::string sealed = CryptographyManager::Seal(*keys, text);
    // An empty sealed text stands for failure, and returning before WriteText leaves the existing
    // file as it was.
    if (sealed.empty())
        return false;
    if (!files_.WriteText(*path, sealed)) {
        AppConfig::LogError("LocalDataManager: the file " + *path + " cannot be written");
        return false;
    }
    return true;
}

// ---- texts ----

void LocalDataManager::WarnDictionary(const std::string& fault) {
    AppConfig::LogWarning("LocalDataManager: a stored dictionary " + fault + "; read as empty");
}

std::string LocalDataManager::DoubleText(double value) {
    if (std::isnan(value))
        return "NaN";
    // Infinity has to be caught before FormatDouble because JSON numbers have no form for it; the
    // sign picks the word.
    if (std::isinf(value))
        return value > 0 ? "Infinity" : "-Infinity";
    return engine::JsonText::FormatDouble(value);
}

double LocalDataManager::ParseDouble(std::string_view text) {
    if (text.empty())
        return 0.0;
    if (text == "NaN")
        return std::numeric_limits<double>::quiet_NaN();
    if (text == "Infinity" || text == "-Infinity")
        return text[0] == '-' ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be consumed: "1.5x" stops at the "x" and gives 0.0, not 1.5.
    if (error != std::errc() || end != text.data() + text.size()) {
        AppConfig::LogTog("Can't parse to double: " + std::string(text));
        return 0.0;
    }
    return value;
}

std::string LocalDataManager::DateText(const engine::DateTime& value) {
    // Seven fraction digits keep steps of 100 nanoseconds; the quoted separators are literal
    // characters.
    std::string text = value.ToString("yyyy'-'MM'-'dd'T'HH':'mm':'ss'.'fffffff");
    if (value.Kind() == engine::DateTimeKind::Utc)
        text.push_back('Z');
    return text;
}

engine::DateTime LocalDataManager::ParseDateTime(std::string_view text) {
    // An absent file arrives here as empty text, so this case gives the minimum date without a log
    // line.
    if (text.empty())
        return engine::DateTime::MinValue();
    const auto wrapper = engine::JsonUtility::FromJson<WrapperPrimitive<std::string>>(text);
    if (wrapper) {
        if (const auto date = engine::DateTime::TryParse(wrapper->value))
            return *date;
    }
    AppConfig::LogTog("Can't parse to DateTime: " + std::string(text));
    return engine::DateTime::MinValue();
}
