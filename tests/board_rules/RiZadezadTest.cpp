/*
 * Plays the rules over small hand-made boards and checks the game state, the counts and the exact
 * order of the listener's reports. Building a Game already runs the set-up and its reports, so
 * tests that look at a later call clear the listener or remember its event count first. A match
 * then reports the tiles and birds it frees, then itself, then a possible end of the game, and it
 * advances the missions on the way. CheckGameState judges a board without a move. Most boards come
 * from Row, whose tiles are all free, so blocked tiles are written out as stacks.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "board_rules/RiZadezad.h"
#include "tests/board_rules/RulesFixture.h"

using rulestest::Game;
using rulestest::RecordOf;
using rulestest::Row;
using State = RiZadezad::GameState;
using MType = VoMission::MType;

namespace {

// Takes the first list by value and appends to that copy, so a board shared by several cases stays
// unchanged.
std::vector<TileSpec> Join(std::vector<TileSpec> a, const std::vector<TileSpec>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Sorts the two faces so that a test need not know which tile of a random pair comes first. No
// pair gives an empty list, which is how the case tables write it.
std::vector<int> FacesOfPair(const std::optional<RiZadezad::TilePair>& pair) {
    if (!pair) {
        return {};
    }
    std::vector<int> faces{pair->first->ImageIndex(), pair->second->ImageIndex()};
    std::sort(faces.begin(), faces.end());
    return faces;
}

} // namespace

TEST(RiZadezadTest, SetUpReportsFreeTilesThenOnSetupThenPlays) {
    // Free: both ends of a row of three and the top of a stack of two.
    Game game(RecordOf({{12, 0, 0, 0}, {13, 2, 0, 0}, {12, 4, 0, 0}, {14, 10, 0, 0}, {14, 10, 0, 1}}));
    // Reports follow the order of the record. The 13 at x 2 touches a neighbour on both sides and
    // the lower 14 is covered, so neither is reported.
    EXPECT_EQ(game.listener.Texts(),
              (std::vector<std::string>{"State 0,0,0 true", "State 4,0,0 true", "State 10,0,1 true", "Setup"}));
    // The state turns to PLAY only after OnSetup, so a listener still sees READY during all set-up
    // reports.
    for (const auto& event : game.listener.events) {
        EXPECT_EQ(event.stateWhenSent, State::READY);
    }
    EXPECT_EQ(game.rules->State(), State::PLAY);
    // Blocked tiles count too: three are free here, but five remain.
    EXPECT_EQ(game.rules->RemainTileCount(), 5);
    EXPECT_EQ(game.rules->Score(), 0);
    EXPECT_FALSE(game.rules->IsDailyGame());
    // Layers outside 0..TopLayerIndex answer none.
    EXPECT_NE(game.rules->GetLayer(1), nullptr);
    // The highest tile lies on layer 1, so layer 2 is the first one past the top.
    EXPECT_EQ(game.rules->GetLayer(2), nullptr);
    EXPECT_EQ(game.rules->GetLayer(-1), nullptr);
    EXPECT_EQ(game.rules->Item(10, 0, 2), nullptr);
    EXPECT_EQ(game.rules->Item(10, 0, 1)->ImageIndex(), 14);
}

TEST(RiZadezadTest, CheckGameStateDecisions) {
    struct Case {
        const char* name;
        std::vector<TileSpec> specs;
        std::optional<State> expected; // nothing: no decision, still PLAY
    };
    // With no free pair, the result depends on what is free and how much is left. Two or more free
    // tiles give LOSE, but a gold tile among them gives FAIL. A single free tile gives STUCK when
    // it covers one last tile, as 12 over 13 does, and FAIL when four tiles are left or the free
    // one is gold.
    const Case cases[] = {
        {"a free pair", Row({12, 12, 13}), std::nullopt},
        {"three free, no pair", Row({12, 13, 14}), State::LOSE},
        {"two free, no pair", Row({12, 13}), State::LOSE},
        {"two free with gold", Row({12, 99}), State::FAIL},
        {"one free over one", {{13, 0, 0, 0}, {12, 0, 0, 1}}, State::STUCK},
        {"one free with four left", {{13, 0, 0, 0}, {14, 0, 0, 1}, {15, 0, 0, 2}, {12, 0, 0, 3}}, State::FAIL},
        {"one free gold over one", {{13, 0, 0, 0}, {99, 0, 0, 1}}, State::FAIL},
        {"no tile", {}, State::WIN},
    };
    for (const Case& c : cases) {
        Game game(RecordOf(c.specs));
        // Drops the set-up reports, so the one report expected below must come from
        // CheckGameState. Set-up leaves even a dead or empty board in PLAY.
        game.listener.Clear();
        game.rules->CheckGameState();
        EXPECT_EQ(game.rules->State(), c.expected.value_or(State::PLAY)) << c.name;
        if (c.expected) {
            EXPECT_EQ(game.listener.Texts(), std::vector<std::string>{std::string("Over ") + ToString(*c.expected)})
                << c.name;
        } else {
            EXPECT_TRUE(game.listener.events.empty()) << c.name;
        }
    }
}

TEST(RiZadezadTest, NoDecisionOutsidePlayOrDuringABomb) {
    // Three free tiles without a pair would be a LOSE at once, so staying undecided can only come
    // from the bomb flag or the pause.
    Game game(RecordOf(Row({12, 13, 14})));
    game.listener.Clear();
    game.rules->SetIsBombOn(true);
    game.rules->CheckGameState();
    EXPECT_EQ(game.rules->State(), State::PLAY);
    // The flag goes off before the pause, so the second check tests the pause alone.
    game.rules->SetIsBombOn(false);
    game.rules->PauseGame();
    game.rules->CheckGameState();
    EXPECT_EQ(game.rules->State(), State::PAUSE);
    EXPECT_TRUE(game.listener.events.empty());
    game.rules->ResumeGame();
    game.rules->CheckGameState();
    EXPECT_EQ(game.rules->State(), State::LOSE);
    // The play scene goes on after a loss.
    game.rules->ResumeGame();
    // ResumeGame leads back to PLAY from LOSE as well as from PAUSE.
    EXPECT_EQ(game.rules->State(), State::PLAY);
}

TEST(RiZadezadTest, PairCountFormula) {
    struct Case {
        std::vector<int> freeFaces;
        int count;
    };
    // The count is not the number of possible combinations: four 12s could be combined in 6 ways
    // but count 4, and six count 9 instead of 15. Nor can faces be counted apart and added: three
    // 12s alone give 1, yet three 12s with three 13s give 3. Faces 35 and 37 pair although they
    // differ, as do 39 and 42, but 35 and 39 do not.
    const Case cases[] = {
        {{12, 12}, 1},
        {{12, 12, 12}, 1},
        {{12, 12, 12, 12}, 4},
        {{12, 12, 12, 12, 12}, 5},
        {{12, 12, 12, 12, 12, 12}, 9},
        {{12, 12, 13, 13}, 2},
        {{12, 12, 12, 13, 13, 13}, 3},
        {{35, 37}, 1},
        {{39, 42, 12}, 1},
        {{35, 39}, 0},
        {{99, 99, 99}, 1},
        {{12, 13, 14}, 0},
    };
    for (const Case& c : cases) {
        Game game(RecordOf(Row(c.freeFaces)));
        EXPECT_EQ(game.rules->GetMatchablePairCount(), c.count) << ::testing::PrintToString(c.freeFaces);
        // The search and the count must agree: a pair is found exactly when the count is above
        // zero.
        EXPECT_EQ(game.rules->GetMatchablePair().has_value(), c.count > 0);
    }
}

TEST(RiZadezadTest, HintReportsTheOnlyFreePair) {
    // Row sets tiles 3 apart, so the two 12s, at index 1 and 3, lie at x 3 and 9.
    Game game(RecordOf(Row({13, 12, 14, 12})));
    game.listener.Clear();
    ASSERT_TRUE(game.rules->Hint());
    ASSERT_EQ(game.listener.events.size(), 1u);
    const auto& hint = game.listener.events[0];
    EXPECT_EQ(hint.kind, RecordingMahjongListener::Kind::USE_HINT);
    std::vector<float> xs{hint.first.x, hint.second.x};
    // Sorted because either tile of the pair may be reported first.
    std::sort(xs.begin(), xs.end());
    EXPECT_EQ(xs, (std::vector<float>{3, 9}));
}

// A pair that frees two tiles reports both before the match; the last pair is followed by the win.
TEST(RiZadezadTest, ListenerOrderOfAMatch) {
    // Two stacks: the 12s on layer 1 cover the 13s, so the first match frees the second pair.
    Game game(RecordOf({{13, 0, 0, 0}, {13, 6, 0, 0}, {12, 0, 0, 1}, {12, 6, 0, 1}}));
    game.listener.Clear();
    ASSERT_TRUE(game.rules->Match(game.At(0, 0, 1), game.At(6, 0, 1)));
    EXPECT_EQ(game.listener.Texts(),
              (std::vector<std::string>{"State 0,0,0 true", "State 6,0,0 true", "Match 0,0,1 6,0,1 NORMAL"}));
    // The record names no mission, yet the level has one, and it counts tiles, not pairs: one
    // match adds 2.
    EXPECT_EQ(game.rules->CurrentLevel().Missions()[0]->CurrentAmount(), 2);
    game.listener.Clear();
    ASSERT_TRUE(game.rules->Match(game.At(0, 0, 0), game.At(6, 0, 0)));
    EXPECT_EQ(game.listener.Texts(), (std::vector<std::string>{"Match 0,0,0 6,0,0 NORMAL", "Over WIN"}));
    EXPECT_TRUE(game.rules->IsAllTileMatched());
    EXPECT_EQ(game.rules->RemainTileCount(), 0);
}

// Invalid requests change nothing and report nothing.
TEST(RiZadezadTest, MatchBombHintAndPairSearchesRefuseWhatIsNoPair) {
    // Free: 12 at 0, 13 at 9 (and the 12 on top at 20,0,1); blocked: the 12 under it.
    Game game(RecordOf({{12, 0, 0, 0}, {13, 9, 0, 0}, {12, 20, 0, 0}, {14, 20, 0, 1}}));
    Tile* free12 = game.At(0, 0, 0);
    Tile* free13 = game.At(9, 0, 0);
    // Shows the same face as free12 but lies under the 14 on layer 1, so Match must refuse it
    // while Bomb may take it.
    Tile* blocked12 = game.At(20, 0, 0);
    game.listener.Clear();
    struct Case {
        const char* name;
        Tile* a;
        Tile* b;
    };
    // Each case breaks one rule of a match: both tiles free, equal faces, two distinct tiles, and
    // no null.
    const Case matches[] = {{"free and blocked", free12, blocked12},
                            {"different faces", free12, free13},
                            {"the same tile", free12, free12},
                            {"a missing tile", free12, nullptr}};
    for (const Case& c : matches) {
        EXPECT_FALSE(game.rules->Match(c.a, c.b)) << c.name;
    }
    EXPECT_FALSE(game.rules->Bomb(free12, nullptr));
    EXPECT_FALSE(game.rules->Bomb(free12, free12));
    // The free tiles show 12, 13 and 14, so there is nothing to hint at, although two 12s are on
    // the board.
    EXPECT_FALSE(game.rules->Hint());
    EXPECT_FALSE(game.rules->GetMatchablePair().has_value());
    EXPECT_TRUE(game.listener.events.empty());
    EXPECT_EQ(game.rules->RemainTileCount(), 4);
    EXPECT_EQ(blocked12->State(), Tile::TileState::UNMATCHABLE);
    // A refused match must not advance the mission either.
    EXPECT_EQ(game.rules->CurrentLevel().Missions()[0]->CurrentAmount(), 0);

    // The bomb takes a blocked pair; a tile already gone cannot be bombed again.
    ASSERT_TRUE(game.rules->Bomb(free12, blocked12));
    EXPECT_EQ(blocked12->State(), Tile::TileState::MATCHED);
    game.listener.Clear();
    EXPECT_FALSE(game.rules->Bomb(free12, free13));
    EXPECT_TRUE(game.listener.events.empty());

    // Four different faces: the search answers with no pair instead of forcing one.
    Game noPair(RecordOf(Row({12, 13, 14, 99})));
    EXPECT_FALSE(noPair.rules->GetRandomPair().has_value());
}

// GetRandomPair also looks at covered tiles. With a gold mission it holds gold back while other
// tiles remain, even if that means finding no pair.
TEST(RiZadezadTest, BombPairLeavesGoldToAGoldMission) {
    // Two free gold tiles and a pair of face 20 blocked under other tiles.
    const std::vector<TileSpec> board =
        Join(Row({99, 99}), {{20, 20, 0, 0}, {31, 20, 0, 1}, {20, 30, 0, 0}, {32, 30, 0, 1}});
    struct Case {
        const char* name;
        std::vector<TileSpec> specs;
        std::optional<std::vector<int32_t>> missions;
        std::vector<int> faces; // empty: no pair
    };
    // In the first case 31 and 32 have no partner, so the covered 20s are the only choice once
    // gold is held back. In the third, 12 and 13 do not pair, but their presence is enough to keep
    // the gold.
    const Case cases[] = {
        {"gold mission", board, std::vector<int32_t>{2}, {20, 20}},
        {"only gold left", Row({99, 99}), std::vector<int32_t>{2}, {99, 99}},
        {"gold kept back, nothing else pairs", Row({99, 99, 12, 13}), std::vector<int32_t>{2}, {}},
        {"without a gold mission gold may go", Row({99, 99, 12, 13}), std::nullopt, {99, 99}},
        {"birds are never bombed",
         {{98, 0, 0, 0}, {12, 0, 0, 1}, {98, 10, 0, 0}, {13, 10, 0, 1}},
         std::vector<int32_t>{},
         {}},
    };
    for (const Case& c : cases) {
        // The choice is random, so several seeds are tried; every seed must give the same faces.
        for (uint64_t seed = 0; seed < 8; ++seed) {
            Game game(RecordOf(c.specs, c.missions, {4}), seed);
            EXPECT_EQ(FacesOfPair(game.rules->GetRandomPair()), c.faces) << c.name;
        }
    }
}

TEST(RiZadezadTest, GoldAndSeasonPairsAdvanceTheirMissions) {
    struct Case {
        const char* name;
        std::vector<int> faces; // two free tiles matched, then two 12s left
        std::vector<int32_t> types;
        std::vector<int32_t> amounts;
        std::vector<int> progress; // per mission after the match
        State state;
    };
    // A gold pair advances the GOLD mission only, so CLEAR stays at 0 in the first case. In the
    // second, CLEAR reaches 2 of 2, but as the only mission it does not win while tiles are left.
    const Case cases[] = {
        {"gold with clear and gold", {99, 99}, {0, 2}, {2, 2}, {0, 2}, State::PLAY},
        {"seasons with clear", {35, 37}, {0}, {2}, {2}, State::PLAY},
        {"a gold target of 0 waits for a gold pair", {35, 37}, {0, 2}, {2, 0}, {2, 0}, State::PLAY},
        {"gold without a gold mission", {99, 99}, {0}, {2}, {0}, State::PLAY},
    };
    for (const Case& c : cases) {
        // The 12s lie in a row of their own at y 4. They keep a free pair on the board, so the
        // match does not end in a loss.
        Game game(RecordOf(Join(Row(c.faces), Row({12, 12}, 0, 4)), c.types, c.amounts));
        ASSERT_TRUE(game.rules->Match(game.At(0, 0, 0), game.At(3, 0, 0))) << c.name;
        std::vector<int> progress;
        for (const auto& mission : game.rules->CurrentLevel().Missions()) {
            progress.push_back(mission->CurrentAmount());
        }
        EXPECT_EQ(progress, c.progress) << c.name;
        EXPECT_EQ(game.rules->State(), c.state) << c.name;
    }

    // A CLEAR and a GOLD mission: won as soon as both are SUCCESS, with tiles left.
    Game both(RecordOf(Join(Row({99, 99, 12, 12}), Row({13, 13}, 0, 4)), std::vector<int32_t>{0, 2}, {2, 2}));
    ASSERT_TRUE(both.rules->Match(both.At(0, 0, 0), both.At(3, 0, 0)));
    // The gold pair completes GOLD, but CLEAR is still at 0 of 2.
    EXPECT_EQ(both.rules->State(), State::PLAY);
    ASSERT_TRUE(both.rules->Match(both.At(6, 0, 0), both.At(9, 0, 0)));
    EXPECT_EQ(both.rules->State(), State::WIN);
    // The two 13s are still on the board when the game is won.
    EXPECT_EQ(both.rules->RemainTileCount(), 2);
}

TEST(RiZadezadTest, TimeMissionsAndTimeOver) {
    Game game(RecordOf(Row({12, 12, 13, 13}), std::vector<int32_t>{1}, {60}));
    EXPECT_FALSE(game.rules->IsTimeMissionFailed());
    EXPECT_TRUE(game.rules->IsAllTargetMissionCleared()); // a TIME mission is no target
    // Reaching the target is already a failure: 60 of 60 counts as time up.
    game.rules->UpdateMission(MType::TIME, 60);
    EXPECT_TRUE(game.rules->IsTimeMissionFailed());
    EXPECT_EQ(game.rules->State(), State::PLAY); // the board view calls TimeOver
    // Extra time raises the target and leaves the used time alone, so 60 of 65 is within the limit
    // again.
    game.rules->AddExtraTime(5);
    EXPECT_FALSE(game.rules->IsTimeMissionFailed());
    EXPECT_EQ(game.rules->CurrentLevel().Missions()[0]->TargetAmount(), 65);

    // Only a TIME mission: won only when every tile is removed.
    ASSERT_TRUE(game.rules->Match(game.At(0, 0, 0), game.At(3, 0, 0)));
    // The two 13s remain, so the game goes on although no target mission is open.
    EXPECT_EQ(game.rules->State(), State::PLAY);
    ASSERT_TRUE(game.rules->Match(game.At(6, 0, 0), game.At(9, 0, 0)));
    EXPECT_EQ(game.rules->State(), State::WIN);

    // TimeOver and ForceGameOver act in any state.
    for (State from : {State::PLAY, State::PAUSE, State::WIN}) {
        Game timed(RecordOf(Row({12, 12}), std::vector<int32_t>{1}, {10}));
        if (from == State::PAUSE) {
            timed.rules->PauseGame();
        } else if (from == State::WIN) {
            timed.rules->CheckGameState();
            // These are the only two tiles, so this match brings the game to WIN.
            timed.rules->Match(timed.At(0, 0, 0), timed.At(3, 0, 0));
        }
        // Drops the reports of set-up and of a win, leaving only the two calls below.
        timed.listener.Clear();
        timed.rules->TimeOver();
        EXPECT_EQ(timed.rules->State(), State::TIMEOVER);
        // TIMEOVER can still turn into LOSE, and the listener gets a second report for it.
        timed.rules->ForceGameOver();
        EXPECT_EQ(timed.rules->State(), State::LOSE);
        EXPECT_EQ(timed.listener.Texts(), (std::vector<std::string>{"Over TIMEOVER", "Over LOSE"}));
    }
}

TEST(RiZadezadTest, BabyBirdsAreCollectedInCascades) {
    struct Case {
        const char* name;
        std::vector<TileSpec> specs;
        Point second; // matched with the 12 at (0, 0, 0), on layer `secondLayer`
        int secondLayer;
        std::vector<std::string> setup; // reports up to OnSetup
        std::vector<std::string> match; // reports of the match
    };
    // A bird is never reported as free, only as collected. In the second case the 12 on layer 3
    // leaves, the birds on layers 2 and 1 follow in that order, and then the 13 at the bottom
    // becomes free.
    const Case cases[] = {
        // A bird free at set-up is collected before OnSetup, and frees the tile under it.
        {"free at set-up",
         {{12, 0, 0, 0}, {12, 3, 0, 0}, {13, 9, 0, 0}, {98, 9, 0, 1}, {13, 20, 0, 0}},
         Point(3, 0),
         0,
         {"State 0,0,0 true", "State 3,0,0 true", "State 20,0,0 true", "Bird 9,0,1", "State 9,0,0 true", "Setup"},
         {"Match 0,0,0 3,0,0 NORMAL"}},
        // A match frees a bird, which frees a second bird, which frees a tile: all before the match report.
        {"cascade",
         {{12, 0, 0, 0}, {13, 20, 0, 0}, {98, 20, 0, 1}, {98, 20, 0, 2}, {12, 20, 0, 3}, {13, 30, 0, 0}},
         Point(20, 0),
         3,
         {"State 0,0,0 true", "State 30,0,0 true", "State 20,0,3 true", "Setup"},
         {"Bird 20,0,2", "Bird 20,0,1", "State 20,0,0 true", "Match 0,0,0 20,0,3 NORMAL"}},
    };
    for (const Case& c : cases) {
        // A CLEAR target of 4 keeps the game running, since the one match brings it only to 2.
        Game game(RecordOf(c.specs, std::vector<int32_t>{0, 3}, {4, 2}));
        EXPECT_EQ(game.listener.Texts(), c.setup) << c.name;
        // Marks where the set-up reports end, so the match reports can be compared on their own.
        const size_t from = game.listener.events.size();
        ASSERT_TRUE(game.rules->Match(game.At(0, 0, 0), game.At(c.second.x, c.second.y, c.secondLayer))) << c.name;
        EXPECT_EQ(game.listener.TextsFrom(from), c.match) << c.name;
        // The rules count no bird (the board view does) and a bird is no CLEAR progress.
        EXPECT_EQ(game.rules->CurrentLevel().Missions()[1]->CurrentAmount(), 0) << c.name;
        EXPECT_EQ(game.rules->CurrentLevel().Missions()[0]->CurrentAmount(), 2) << c.name;
        // Collected birds do leave the count: 5 tiles less a bird and a pair, or 6 less two birds
        // and a pair, both make 2.
        EXPECT_EQ(game.rules->RemainTileCount(), 2) << c.name;
    }
}

TEST(RiZadezadTest, ScoreAndItemCountersStartAtZero) {
    Game game(RecordOf(Row({12, 12})));
    game.listener.Clear();
    game.rules->UpdateScore(30);
    game.rules->UpdateScore(12);
    EXPECT_EQ(game.rules->Score(), 42);
    // The listener gets each amount added, not the new total of 42.
    EXPECT_EQ(game.listener.Texts(), (std::vector<std::string>{"Score 30", "Score 12"}));
    EXPECT_EQ(game.rules->HintUsed() + game.rules->ShuffleUsed() + game.rules->BombUsed() + game.rules->TimerUsed() +
                  game.rules->HasContinue(),
              0);
    EXPECT_EQ(RiZadezad::MATCH_SCORE, 10.0f);
}

// A tile added for the spread is seen by every list, and a listener may add tiles while the rules walk them.
TEST(RiZadezadTest, AddedTilesJoinEveryList) {
    Game game(RecordOf({{13, 0, 0, 0}, {12, 0, 0, 1}}));
    // The board has layers 0 and 1 only, and a tile for layer 2 is refused and not counted.
    EXPECT_EQ(game.rules->AddTile(12, Point(0, 0), 2), nullptr);
    Tile* added = game.rules->AddTile(12, Point(10, 0), 0);
    ASSERT_NE(added, nullptr);
    // Marked free by hand, so it forms the one free pair with the 12 at 0,0,1.
    added->SetMatchable(true);
    EXPECT_EQ(game.rules->RemainTileCount(), 3);
    EXPECT_EQ(game.rules->GetMatchablePairCount(), 1);
    EXPECT_EQ(game.rules->Item(10, 0, 0), added);

    // Each report adds a tile far to the right: the lists grow while the rules iterate them.
    int added2 = 0;
    // Tiles added here may be reported in their turn and add more, so the limit of 40 makes sure
    // the chain ends.
    game.listener.onEvent = [&](const RecordingMahjongListener::Event& event) {
        if (event.kind == RecordingMahjongListener::Kind::CHANGE_TILE_STATE && added2 < 40) {
            // The counter rises before AddTile runs. Tiles land at x 30, 33, 36 and so on, with a
            // free column between them.
            game.rules->AddTile(20, Point(30 + 3 * added2++, 10), 0);
        }
    };
    // Taking the 12 off the stack frees the 13 below, and that report makes the listener add its
    // first tile.
    ASSERT_TRUE(game.rules->Match(game.At(0, 0, 1), added));
    game.rules->UpdateBoardState();
    // Without this, the test would pass even if the listener had never added a tile.
    EXPECT_GT(added2, 0);
    // The 13 is the only one left of the earlier tiles; the rest came from the listener.
    EXPECT_EQ(game.rules->RemainTileCount(), 1 + added2);
    EXPECT_FALSE(game.rules->IsAllTileMatched());
}
