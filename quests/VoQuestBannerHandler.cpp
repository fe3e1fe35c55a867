/*
 * Answers the "DoDataExchange" message and supplies a banner coroutine that draws nothing.
 */
#include "quests/VoQuestBannerHandler.h"

VoQuestBannerHandler::VoQuestBannerHandler() {
    AnswerMessage("DoDataExchange", &VoQuestBannerHandler::DoDataExchange);
}

engine::Routine VoQuestBannerHandler::OnAchievedQuest(Kelpwise::Quest::Quest* /*quest*/) {
    co_await engine::NextFrame();
}
