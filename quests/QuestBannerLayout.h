#pragma once
// The object template of the achievement banner.

// Registers the template under QuestBanner::kTemplateName once.
void RegisterQuestBannerTemplate();
