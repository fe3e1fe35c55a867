/*
 * Builds the error FromJsonOverwrite reports when the text parses but its top level is another
 * kind.
 */
#include "engine/storage/JsonUtility.h"

namespace engine {

JsonError JsonUtility::NotAnObject() {
    JsonError error;
    error.code = JsonErrorCode::TypeMismatch;
    error.message = "JSON text of a record must be an object.";
    return error;
}

} // namespace engine
