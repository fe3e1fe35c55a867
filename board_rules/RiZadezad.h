#pragma once
// The rules object of one game: one level played from its deal to its end. It builds the level, keeps the
// tiles in layers and their free states current, performs matches and bomb removals, finds pairs for the hint
// and the bomb, shuffles, advances the missions, decides the game state and reports everything to its
// listener. It owns the tiles of the game (through its level, and the tiles added later with AddTile).
//
// Reports go out while the rules walk their lists, and the listener may call back in (even AddTile): the
// lists are walked by index and nothing holds an iterator across a report.
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "board_rules/BoardServices.h"
#include "board_rules/ILevelRecordSource.h"
#include "board_rules/IMahjongInterface.h"
#include "board_rules/ITileListener.h"
#include "board_rules/Level.h"
#include "board_rules/RiZadezadGameState.h"
#include "board_rules/TileLayer.h"
#include "board_rules/TilePos.h"
#include "board_rules/VoMission.h"

class RiZadezad : public ITileListener {
public:
    using GameState = RiZadezadGameState;
    using TilePair = std::pair<Tile*, Tile*>;

    // Base score of one match; the board view scores matches with it.
    static constexpr float MATCH_SCORE = 10.0f;
    // Steps (dealt pairs, undos and start-overs) the shuffle's simulation may spend before it falls back to
    // dealing one free tile at a time; keeps a shuffle well inside a frame even on a board it cannot solve.
    static constexpr int kMaxShuffleSteps = 1000;

    // Builds the level of pack `packNum` (for a daily level: month pack `packNum`, day `levelNum`) from
    // `records`, sets the board up and reports OnSetup. `listener` may be null (nothing is reported); it,
    // the record source and the services must outlive the rules object.
    RiZadezad(int packNum, int levelNum, IMahjongInterface* listener, bool isDaily, const ILevelRecordSource& records,
              BoardServices services);
    // The rules pass themselves to OnSetup and listen to every tile: they never copy or move.
    RiZadezad(const RiZadezad&) = delete;
    RiZadezad& operator=(const RiZadezad&) = delete;
    ~RiZadezad() override;

    // Layers and free states from the level's tiles, counters cleared, OnSetup, then PLAY.
    void SetupGame();

    // The layer of that index, or null outside 0..TopLayerIndex.
    TileLayer* GetLayer(int index);
    // The first tile of layer z whose ground is (x, y), or null (also for a layer outside 0..TopLayerIndex).
    Tile* Item(int x, int y, int z);
    static TilePos GetTilePos(const Tile& tile);

    // A new tile owned by the rules, initialised with (face, ground, layer) and the rules as its listener,
    // appended to that layer's list and to Tiles(); its free state is the caller's to set. Null for a layer
    // outside 0..TopLayerIndex. The board view lays out a stuck board with it.
    Tile* AddTile(int face, Point ground, int layer);

    void PauseGame();
    // PLAY from whatever state.
    void ResumeGame();
    // TIMEOVER (in any state), then OnGameOver.
    void TimeOver();
    // LOSE (in any state), then OnGameOver.
    void ForceGameOver();
    void UpdateScore(int amount);

    // Removes the two tiles when they form a pair (two different free partners) and runs the match
    // processing; otherwise changes and reports nothing. True when the pair was removed.
    bool Match(Tile* t1, Tile* t2);
    // Removes the two tiles whatever their free state and runs the match processing. Does nothing when a tile
    // is null or already removed, or when both are the same tile. True when they were removed.
    bool Bomb(Tile* t1, Tile* t2);
    // Chooses a free pair and reports OnUseHint; false, with nothing reported, when there is no free pair.
    bool Hint();
    // New faces for the tiles left, in place, so that the board can be cleared again where its layout allows;
    // reports OnShuffle for every tile left. The caller decides the game state afterwards.
    void Shuffle();

    bool HasMissionType(VoMission::MType type) const;
    // Extra seconds for every TIME mission.
    void AddExtraTime(int amount);
    // The first TIME mission is FAILED; false without one.
    bool IsTimeMissionFailed() const;
    // Every mission that is not a TIME mission is SUCCESS (true when there is none).
    bool IsAllTargetMissionCleared() const;
    // Advances every mission of that type; in PLAY a gold or baby-bird level whose goals are all reached is won.
    void UpdateMission(VoMission::MType type, int amount);
    // Sets the free state of every tile left by the free-tile rule, with its reports.
    void UpdateBoardState();
    // Decides WIN, STUCK, LOSE or FAIL in PLAY (nothing while a bomb runs or a pair is free).
    void CheckGameState();
    bool IsAllTileMatched() const;
    int RemainTileCount() const;
    // The free tiles of the layers, layer 0 first.
    std::vector<Tile*> GetMatchableTiles() const;
    // 0 exactly when no two free tiles form a pair; 1 when the only free pair is one pair (see the count rule
    // in the source). Not the number of pairs.
    int GetMatchablePairCount() const;
    // A free pair in random order of search, or nothing when no two free tiles form a pair.
    std::optional<TilePair> GetMatchablePair();
    // A pair for the bomb among the tiles left, free or blocked, birds excluded (and gold while a gold mission
    // has anything else left); nothing when no two of them are partners.
    std::optional<TilePair> GetRandomPair();

    // ITileListener: the reports of the rules' own tiles.
    void OnChangeState(Tile& tile, bool isMatchable) override;
    void OnChangeBabyBirdState(Tile& tile) override;
    void OnShuffle(Tile& tile, int face) override;

    GameState State() const { return state; }
    Level& CurrentLevel() { return *currentLevel; }
    const Level& CurrentLevel() const { return *currentLevel; }
    // Every tile of the layers, layer 0 first, each layer in data order, then the tiles added later.
    const std::vector<Tile*>& Tiles() const { return tiles; }
    const std::vector<TileLayer>& Layers() const { return layers; }

    int32_t HintUsed() const { return hintUsed; }
    void SetHintUsed(int32_t value) { hintUsed = value; }
    int32_t ShuffleUsed() const { return shuffleUsed; }
    void SetShuffleUsed(int32_t value) { shuffleUsed = value; }
    int32_t BombUsed() const { return bombUsed; }
    void SetBombUsed(int32_t value) { bombUsed = value; }
    int32_t TimerUsed() const { return timerUsed; }
    void SetTimerUsed(int32_t value) { timerUsed = value; }
    bool IsHintOn() const { return isHintOn; }
    void SetIsHintOn(bool value) { isHintOn = value; }
    bool IsShuffleOn() const { return isShuffleOn; }
    void SetIsShuffleOn(bool value) { isShuffleOn = value; }
    bool IsBombOn() const { return isBombOn; }
    void SetIsBombOn(bool value) { isBombOn = value; }
    int32_t Score() const { return score; }
    // Continues taken in this game; the play scene adds one for each continue answer.
    int32_t HasContinue() const { return hasContinue; }
    void SetHasContinue(int32_t value) { hasContinue = value; }
    bool IsDailyGame() const { return isDailyGame; }

private:
    void ProcessMatch(Tile& t1, Tile& t2);
    void EndGame(GameState endState);
    // A partner of `target` in `candidates` other than it, searched from targets in a random order.
    std::optional<TilePair> FindPair(const std::vector<Tile*>& candidates);

    GameState state = GameState::READY;
    IMahjongInterface* listener = nullptr; // not owned
    std::vector<TileLayer> layers;
    std::vector<Tile*> tiles;
    std::unique_ptr<Level> currentLevel;
    std::vector<std::unique_ptr<Tile>> addedTiles;
    int32_t hintUsed = 0;
    int32_t shuffleUsed = 0;
    int32_t bombUsed = 0;
    int32_t timerUsed = 0;
    bool isHintOn = false;
    bool isShuffleOn = false;
    bool isBombOn = false;
    int32_t score = 0;
    int32_t hasContinue = 0;
    bool isDailyGame = false;
    BoardServices services;
};
