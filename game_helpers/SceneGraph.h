#pragma once
// Which scenes and popups belong to each scene, read from the text resource "SceneGraph": one JSON object whose
// member "uScenes" lists objects with "name", "scenes" and "popups". Members are matched by exact name, unknown
// ones skipped, and absent ones stay null. Read afresh at every Get; nothing is cached.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "data/JsonField.h"

namespace KWCommon {

class SceneGraph {
public:
    struct ZendaScene {
        static constexpr std::string_view kJsonTypeName = "KWCommon.SceneGraph+ZendaScene";
        std::optional<std::string> name;
        std::optional<std::vector<std::string>> scenes;
        std::optional<std::vector<std::string>> popups;
        static constexpr auto JsonFields() {
            return std::make_tuple(JsonField("name", &ZendaScene::name), JsonField("scenes", &ZendaScene::scenes),
                                   JsonField("popups", &ZendaScene::popups));
        }
    };

    static constexpr std::string_view kJsonTypeName = "KWCommon.SceneGraph";
    static constexpr const char* kResourceName = "SceneGraph";

    std::optional<std::vector<ZendaScene>> uScenes;

    static constexpr auto JsonFields() { return std::make_tuple(JsonField("uScenes", &SceneGraph::uScenes)); }

    // The graph in the resource; null when the resource is missing ("SceneGraph.txt is not exist") or its text
    // cannot be read (the reader's message with the line and column of the fault), both logged as errors.
    static std::unique_ptr<SceneGraph> Get();
};

} // namespace KWCommon
