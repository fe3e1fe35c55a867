#pragma once
// The record of an extension pack: a pack that could be published beside the shipped ones, with its levels and the
// player's progress on it. Nothing in the game makes or reads one yet.
#include "data/schema/Level.h"
#include "data/schema/List.h"

#include <string>

class VoExPackage {
public:
    class VoExRecoder {
    public:
        int lastLevelIndex = 0;
        int earnedStarCount = 0;
        bool isCleared = false;
        bool isLocked = false;
        bool hasRewardReceived = false;
    };

    std::string key;
    bool isPublished = false;
    int needStarCount = 0;
    std::string id;
    Data::HolderList<Data::Level> levels;
    VoExRecoder recoder;
};
