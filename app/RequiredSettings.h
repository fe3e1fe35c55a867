#pragma once
// The settings assets that the game cannot play without, checked once at start before anything reads them. Read
// as usual, a missing or malformed asset is answered with its record's defaults, which here leave the game
// unplayable: KWPoolSetting (the object pool: no folder for its templates, so the boards stay empty) and Themes
// (the packs' colours, the play screen's backdrops and the collectables' outfit prizes; there is no built-in
// theme). The other settings assets keep their defaults when missing or malformed: KWSoundSettings (the game is
// silent, as without a sound device), RemoteConfigValues (the remote configuration keeps its built-in values) and
// gg_mob_ad_info (every ad unit is the placeholder id, which the ad stand-in does not need).
#include <string>

class RequiredSettings {
public:
    // Reads each required asset whole (engine::Resources::LoadRequiredSettings). On the first that is missing or
    // malformed logs one error that names its file and the problem, fills *message (when given) with a short text
    // for the player, and answers false.
    static bool VerifyAtStartup(std::string* message = nullptr);
};
