/*
 * Loads a scene graph from a JSON text resource. A missing resource, damaged text or a member of
 * the wrong kind gives an error in the log and a null result, so callers must test the pointer.
 */
#include "game_helpers/SceneGraph.h"

#include <string>

#include "data/JsonDeserializationException.h"
#include "data/JsonReader.h"
#include "data/JsonTypeCoercionException.h"
#include "engine/log/Log.h"
#include "engine/storage/Resources.h"

namespace KWCommon {

std::unique_ptr<SceneGraph> SceneGraph::Get() {
    const std::optional<std::string> text = engine::Resources::LoadText(kResourceName);
    if (!text) {
        engine::Log::Error("SceneGraph.txt is not exist");
        return nullptr;
    }
    try {
        // Nothing is cached: every call loads and parses again, and the caller owns the new
        // object.
        return std::make_unique<SceneGraph>(JsonReader(*text).Deserialize<SceneGraph>());
    } catch (const JsonDeserializationException& e) {
        int line = 0;
        int column = 0;
        // Line and column are worked out from the text, so this must be the string the reader
        // parsed; `text` therefore lives outside the try block.
        e.GetLineAndColumn(*text, line, column);
        engine::Log::Error("SceneGraph JsonDeserializationException : " + std::string(e.what()) +
                           " on Line:" + std::to_string(line) + "  Col:" + std::to_string(column));
    } catch (const JsonTypeCoercionException& e) {
        // A member of the wrong kind: refused like a damaged text, so nothing escapes into the frame loop.
        engine::Log::Error("SceneGraph JsonTypeCoercionException : " + std::string(e.what()));
    }
    // Reached only after one of the handlers has logged.
    return nullptr;
}

} // namespace KWCommon
