#pragma once
// A typed key-value and file store: each value in its own sealed file (see CryptographyManager) under the data
// folder's "skeinData", plus three dictionaries of preserved ints, floats and strings ("skeinInt", "skeinFloat",
// "skeinStr") read on first use and written back on every change.
//
// Files are named by the Base64 of the name's UTF-8 bytes with "/" as "-"; a name whose file name would exceed 251
// bytes (so that the temporary file of an atomic write stays within the file system's 255) is refused with a log
// line. The keys are derived once, on first use, from the device id that the injected provider gives (the
// installation's stable id by default) and kept in memory only. A file that is missing reads as the empty text; one
// that fails its check (changed, cut, or sealed with another device id) reads the same, with a warning. No operation
// throws: unreadable text answers the default value, with a log line.
//
// Plain texts inside the files (compact JSON from the engine's JSON utility):
//   a value                {"value":V}
//   a list                 {"array":[...]}
//   a dictionary           {"array":[keys...]}-dict-{"array":[values...]}
//   a double               its shortest round-trip text ("0.1", "1e+300"), or "NaN", "Infinity", "-Infinity"
//   a date and time        {"value":"yyyy-MM-ddTHH:mm:ss.fffffff"}, with "Z" for a UTC date; any other date reads
//                          back with an unspecified kind
// Numbers and dates never depend on a culture.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include "data/CryptographyManager.h"
#include "engine/storage/ConfinedFiles.h"
#include "engine/storage/JsonParser.h"
#include "engine/storage/JsonUtility.h"
#include "engine/text/DateTime.h"
#include "foundation/AppConfig.h"
#include "foundation/SingletonBase.h"

class LocalDataManager : public SingletonBase<LocalDataManager> {
public:
    using DeviceIdProvider = std::function<std::string()>;

    static constexpr std::string_view DICTIONARY_DIVIDER = "-dict-";
    static constexpr const char* _KEY_DICT_INT = "skeinInt";
    static constexpr const char* _KEY_DICT_FLOAT = "skeinFloat";
    static constexpr const char* _KEY_DICT_STR = "skeinStr";
    // The file system's 255 bytes less the ".tmp" that the atomic write puts after the name of its temporary file.
    static constexpr std::size_t kMaxFileNameLength = 255 - 4;

    template <typename T> struct Wrapper {
        std::vector<T> array;
        static constexpr auto Fields() { return std::make_tuple(engine::JsonMember("array", &Wrapper::array)); }
    };
    template <typename T> struct WrapperPrimitive {
        T value{};
        static constexpr auto Fields() {
            return std::make_tuple(engine::JsonMember("value", &WrapperPrimitive::value));
        }
    };

    // The game's store: the data folder of StoragePaths and the installation's device id.
    LocalDataManager();
    LocalDataManager(std::string dataRoot, DeviceIdProvider deviceId);

    static std::string Prefix() { return "skein"; }
    // The folder of the files: the data folder joined with "skeinData".
    std::string PathData() const;

    int GetInt(const std::string& key, int defaultValue = 0);
    void SetPreserveInt(const std::string& key, int value);
    void PreserveInt();
    // Changes a key already held in memory; an absent key, or a dictionary not read yet, is left alone. Nothing is
    // written until the next Preserve or SetPreserve.
    void RefreshInt(const std::string& key, int value);
    float GetFloat(const std::string& key, float defaultValue = 0.0f);
    // Writes the file also when the value is unchanged.
    void SetPreserveFloat(const std::string& key, float value);
    void PreserveFloat();
    void RefreshFloat(const std::string& key, float value);
    std::string GetString(const std::string& key, const std::string& defaultValue = {});
    // Writes the file also when the value is unchanged.
    void SetPreserveString(const std::string& key, const std::string& value);
    void PreserveString();
    void RefreshString(const std::string& key, const std::string& value);
    // Kept as the int "bool_" + key: 1 for true, 0 for false; only 1 reads as true.
    void SetPreserveBool(const std::string& key, bool value);
    bool GetBool(const std::string& key, bool defaultValue = false);

    // The file exists, passes its check and holds a non-empty text.
    bool HasKey(std::string_view name);
    std::string ReadTextFile(std::string_view name);
    bool WriteFile(std::string_view text, std::string_view name);

    // A double as its text, a date as {"value":"..."}, anything else as {"value":V}.
    template <typename T> bool Save(const T& value, std::string_view name) { return WriteFile(Serealize(value), name); }
    // The stored value; the type's default (for a date its minimum) when absent or unreadable.
    template <typename T> T Load(std::string_view name) { return Deserealize<T>(ReadTextFile(name)); }
    double LoadDouble(std::string_view name) { return Load<double>(name); }
    engine::DateTime LoadDateTime(std::string_view name) { return Load<engine::DateTime>(name); }

    // A list as {"array":[...]}; SaveArray writes any other record as its own JSON.
    template <typename T> bool SaveArray(const T& value, std::string_view name) {
        if constexpr (IsList<T>())
            return WriteFile(SerealizeArray(value), name);
        else
            return WriteFile(engine::JsonUtility::ToJson(value), name);
    }
    template <typename T> std::vector<T> LoadArray(std::string_view name) {
        return DeserealizeArray<T>(ReadTextFile(name));
    }
    template <typename T> bool SaveList(const std::vector<T>& value, std::string_view name) {
        return WriteFile(SerealizeList(value), name);
    }
    template <typename T> std::vector<T> LoadList(std::string_view name) {
        return DeserealizeList<T>(ReadTextFile(name));
    }
    template <typename V> bool SaveDictionary(const std::map<std::string, V>& dict, std::string_view name) {
        return WriteFile(SerealizeDictionary(dict), name);
    }
    template <typename V> std::map<std::string, V> LoadDictionary(std::string_view name) {
        return DeserealizeDictionary<V>(ReadTextFile(name));
    }

    template <typename T> static constexpr bool IsList() { return IsVector<T>::value; }
    template <typename T> static constexpr bool IsDictionary() { return IsStringMap<T>::value; }

    // The plain-text forms, without the cipher.
    template <typename T> static std::string Serealize(const T& value) {
        if constexpr (std::is_same_v<T, double>)
            return DoubleText(value);
        else if constexpr (std::is_same_v<T, engine::DateTime>)
            return engine::JsonUtility::ToJson(WrapperPrimitive<std::string>{DateText(value)});
        else
            return engine::JsonUtility::ToJson(WrapperPrimitive<T>{value});
    }
    template <typename T> static T Deserealize(std::string_view text) {
        if constexpr (std::is_same_v<T, double>) {
            return ParseDouble(text);
        } else if constexpr (std::is_same_v<T, engine::DateTime>) {
            return ParseDateTime(text);
        } else {
            WrapperPrimitive<T> wrapper;
            if (!text.empty())
                ReadRecord(text, wrapper);
            return std::move(wrapper.value);
        }
    }
    template <typename T> static std::string SerealizeArray(const std::vector<T>& value) {
        return engine::JsonUtility::ToJson(Wrapper<T>{value});
    }
    template <typename T> static std::vector<T> DeserealizeArray(std::string_view text) {
        Wrapper<T> wrapper;
        if (!text.empty())
            ReadRecord(text, wrapper);
        return std::move(wrapper.array);
    }
    template <typename T> static std::string SerealizeList(const std::vector<T>& value) {
        return SerealizeArray(value);
    }
    template <typename T> static std::vector<T> DeserealizeList(std::string_view text) {
        return DeserealizeArray<T>(text);
    }
    template <typename V> static std::string SerealizeDictionary(const std::map<std::string, V>& dict) {
        Wrapper<std::string> keys;
        Wrapper<V> values;
        for (const auto& [key, value] : dict) {
            keys.array.push_back(key);
            values.array.push_back(value);
        }
        return engine::JsonUtility::ToJson(keys) + std::string(DICTIONARY_DIVIDER) +
               engine::JsonUtility::ToJson(values);
    }
    // Empty (with a warning) when the text lacks the divider, the two arrays differ in length, a key occurs twice,
    // or either side is not readable. The key array is read up to its end before the divider is looked for, so a
    // key may itself contain "-dict-".
    template <typename V> static std::map<std::string, V> DeserealizeDictionary(std::string_view text) {
        std::map<std::string, V> dict;
        if (text.empty())
            return dict;
        engine::JsonParseOptions options;
        options.allowTrailingText = true;
        std::size_t end = 0;
        auto keyText = engine::JsonParser::Parse(text, options, &end);
        if (!keyText || text.substr(end, DICTIONARY_DIVIDER.size()) != DICTIONARY_DIVIDER) {
            WarnDictionary("has no key array followed by \"-dict-\"");
            return dict;
        }
        Wrapper<std::string> keys;
        Wrapper<V> values;
        if (!ReadRecord(text.substr(0, end), keys) || !ReadRecord(text.substr(end + DICTIONARY_DIVIDER.size()), values))
            return dict;
        if (keys.array.size() != values.array.size()) {
            WarnDictionary("has key and value arrays of different lengths");
            return dict;
        }
        for (std::size_t i = 0; i < keys.array.size(); ++i) {
            if (!dict.emplace(keys.array[i], std::move(values.array[i])).second) {
                WarnDictionary("names the key \"" + keys.array[i] + "\" twice");
                return {};
            }
        }
        return dict;
    }

    static std::string DoubleText(double value);
    static double ParseDouble(std::string_view text);
    static std::string DateText(const engine::DateTime& value);
    // A stored {"value":"..."} date; the minimum date when empty or unreadable (the latter logged).
    static engine::DateTime ParseDateTime(std::string_view text);

private:
    template <typename T> struct IsVector : std::false_type {};
    template <typename T, typename A> struct IsVector<std::vector<T, A>> : std::true_type {};
    template <typename T> struct IsStringMap : std::false_type {};
    template <typename V, typename C, typename A>
    struct IsStringMap<std::map<std::string, V, C, A>> : std::true_type {};

    // Reads a JSON object into the record; false (logged, record untouched) when the text is not one.
    template <typename R> static bool ReadRecord(std::string_view text, R& record) {
        engine::JsonError error;
        if (engine::JsonUtility::FromJsonOverwrite(text, record, &error))
            return true;
        AppConfig::LogWarning("LocalDataManager: unreadable stored text (" + error.Describe() + "); using the default");
        return false;
    }
    static void WarnDictionary(const std::string& fault);

    // The path of a name's file below the data folder, or nullopt (logged) when the name cannot be a file name.
    std::optional<std::string> FilePath(std::string_view name) const;
    const CryptographyManager::Keys* GetKeys();
    bool EnsureFolder() const;

    template <typename V>
    std::map<std::string, V>& Dictionary(std::optional<std::map<std::string, V>>& dict, const char* fileName) {
        if (!dict)
            dict = LoadDictionary<V>(fileName);
        return *dict;
    }

    engine::ConfinedFiles files_;
    DeviceIdProvider deviceId_;
    std::optional<CryptographyManager::Keys> keys_;
    bool keysFailed_ = false;
    std::optional<std::map<std::string, int>> _dictInt;
    std::optional<std::map<std::string, float>> _dictFloat;
    std::optional<std::map<std::string, std::string>> _dictString;
};
