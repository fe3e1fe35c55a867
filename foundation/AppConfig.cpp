/*
 * Keeps the switches in one static record and puts a prefix on each log message before passing it
 * on.
 */
#include "foundation/AppConfig.h"

#include <string>

#include "engine/log/Log.h"
#include "foundation/ZendaDebuger.h"

AppConfig::State& AppConfig::state() {
    // Built on the first call, so the switches can be used even during static initialisation.
    static State values;
    return values;
}

void AppConfig::Reset() { state() = State{}; }

void AppConfig::LogNor(std::string_view msg) { engine::Log::Info("TavenorNor\uFF1A" + std::string(msg)); }

void AppConfig::LogWarning(std::string_view msg) { engine::Log::Warning("TavenorWarning\uFF1A" + std::string(msg)); }

void AppConfig::LogError(std::string_view msg) { engine::Log::Error("TavenorError\uFF1A" + std::string(msg)); }

void AppConfig::LogTog(std::string_view msg) { ZendaDebuger::Debuger::Log("TavenorTog\uFF1A" + std::string(msg)); }
