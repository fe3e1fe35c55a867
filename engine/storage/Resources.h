#pragma once
// Resources by name from the built assets folder (StoragePaths::AssetsRoot()). A name is a path relative to that
// folder with "/" between folders ("thumb/MASTER/lv_thumb_1_2"); it is confined to the folder like every file
// access. Raw bytes and text are read from the file of exactly that name ("Data.Root.MASTER.bin"); settings assets
// from "<name>.json" and meshes from "<name>.mesh" (format in Mesh.h).
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include "engine/log/Log.h"
#include "engine/storage/JsonParser.h"
#include "engine/storage/JsonUtility.h"
#include "engine/storage/JsonValue.h"
#include "engine/storage/Mesh.h"

namespace engine {

class Resources {
public:
    static constexpr const char* kSettingsExtension = ".json";
    static constexpr const char* kMeshExtension = ".mesh";

    // nullopt when the resource is missing.
    static std::optional<std::vector<std::uint8_t>> LoadBytes(std::string_view name);
    static std::optional<std::string> LoadText(std::string_view name);
    // The bytes handed to `take` in pieces as they are read (ConfinedFiles::ReadInPieces); false when the resource
    // is missing or cannot be read to its end.
    static bool LoadInPieces(std::string_view name, const std::function<void(std::span<const std::uint8_t>)>& take);
    // nullopt when missing or malformed (malformed is logged as an error).
    static std::optional<Mesh> LoadMesh(std::string_view name);

    // A settings asset read with the JSON utility. A missing asset answers a record with its defaults (logged as
    // a warning); a malformed one too (logged as an error).
    template <JsonRecord T> static T LoadSettings(std::string_view name) {
        const auto text = LoadText(std::string(name) + kSettingsExtension);
        if (!text) {
            Log::Warning("Settings asset not found: " + std::string(name) + "; using defaults");
            return T{};
        }
        auto record = JsonUtility::FromJson<T>(*text);
        if (!record) {
            Log::Error("Settings asset " + std::string(name) + " is malformed: " + record.Error().Describe() +
                       "; using defaults");
            return T{};
        }
        return std::move(*record);
    }

    // A settings asset that the game cannot run without, read whole: nullopt, with the reason in *problem, when it
    // is missing, is not a JSON object, or does not give every member of its record (and of the records in its
    // members and lists) with a value of the member's kind, since defaults would then stand in for what the game
    // needs. Unknown members are skipped as usual.
    template <JsonRecord T> static std::optional<T> LoadRequiredSettings(std::string_view name, std::string* problem) {
        const auto text = LoadText(std::string(name) + kSettingsExtension);
        if (!text) {
            *problem = "it is missing";
            return std::nullopt;
        }
        const JsonResult<JsonValue> parsed = JsonParser::Parse(*text);
        if (!parsed) {
            *problem = "it is not JSON: " + parsed.Error().Describe();
            return std::nullopt;
        }
        if (!parsed->IsObject()) {
            *problem = "it is not a JSON object";
            return std::nullopt;
        }
        T record{};
        *problem = ReadWhole(*parsed, record, "");
        if (!problem->empty())
            return std::nullopt;
        return record;
    }

private:
    template <typename T> struct IsVector : std::false_type {};
    template <typename T, typename A> struct IsVector<std::vector<T, A>> : std::true_type {};

    // Reads the value into target. Answers the first member that is missing or of another kind, named by its path
    // such as "themes[2].reward", or empty when the whole value was read.
    template <typename T> static std::string ReadWhole(const JsonValue& value, T& target, const std::string& path) {
        const auto wrongKind = [&] { return "the member \"" + path + "\" has a value of another kind"; };
        if constexpr (IsVector<T>::value) {
            const JsonValue::Array* array = value.AsArray();
            if (array == nullptr)
                return wrongKind();
            target.clear();
            for (std::size_t i = 0; i < array->size(); ++i) {
                typename T::value_type item{};
                std::string problem = ReadWhole((*array)[i], item, path + "[" + std::to_string(i) + "]");
                if (!problem.empty())
                    return problem;
                target.push_back(std::move(item));
            }
            return {};
        } else if constexpr (JsonRecord<T>) {
            if (!value.IsObject())
                return wrongKind();
            std::string problem;
            // Member by member, up to the first problem.
            std::apply(
                [&](const auto&... field) {
                    (void)((problem = ReadMemberWhole(value, field.name, target.*(field.member), path)).empty() && ...);
                },
                T::Fields());
            return problem;
        } else {
            return JsonUtility::Read(value, target) ? std::string() : wrongKind();
        }
    }

    template <typename M>
    static std::string ReadMemberWhole(const JsonValue& object, std::string_view name, M& target,
                                       const std::string& path) {
        const std::string memberPath = path.empty() ? std::string(name) : path + "." + std::string(name);
        const JsonValue* member = object.Find(name);
        if (member == nullptr)
            return "the member \"" + memberPath + "\" is missing";
        return ReadWhole(*member, target, memberPath);
    }
};

} // namespace engine
