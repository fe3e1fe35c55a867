/*
 * Forwards each text unchanged to a static AppConfig logger, keeping no state.
 */
#include "board_rules/data_source/AppConfigBoardLog.h"

#include "foundation/AppConfig.h"

void AppConfigBoardLog::Info(std::string_view text) {
    AppConfig::LogNor(text);
}

void AppConfigBoardLog::Error(std::string_view text) {
    AppConfig::LogError(text);
}
