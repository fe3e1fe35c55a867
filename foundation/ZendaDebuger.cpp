/*
 * Passes messages to the engine's info log while a static switch is on.
 */
#include "foundation/ZendaDebuger.h"

#include "engine/log/Log.h"

namespace ZendaDebuger {

bool Debuger::m_EnableLog = true;

void Debuger::Log(std::string_view message) {
    if (m_EnableLog) {
        engine::Log::Info(message);
    }
}

} // namespace ZendaDebuger
