/*
 * Runs one game on a level: it sorts the tiles into layers, takes pairs off by match or bomb,
 * finds hints, deals new faces to what is left and decides when the game ends. A removal goes from
 * Match or Bomb to ProcessMatch, which refreshes the free states, reports, moves the missions on
 * and then checks for an end. Tiles report back through the On... callbacks, which pass the news
 * to the game's listener. Shuffle works on copies in a simulation and changes the real tiles only
 * once every copy is settled.
 */
#include "board_rules/RiZadezad.h"

#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <unordered_map>

#include "board_rules/DealSimulation.h"
#include "board_rules/TileUtil.h"

namespace {

bool IsSeasonFace(int face) {
    return face >= 35 && face <= 38;
}
bool IsFlowerFace(int face) {
    return face >= 39 && face <= 42;
}

// The positions of `list` ordered by a key from `keys` each, ties keeping their order.
std::vector<size_t> RandomOrder(size_t count, ISortKeySource& keys) {
    std::vector<std::pair<int, size_t>> keyed;
    keyed.reserve(count);
    for (size_t position = 0; position < count; ++position) {
        keyed.emplace_back(keys.Next(), position);
    }
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<size_t> order;
    order.reserve(count);
    for (const auto& [key, position] : keyed) {
        order.push_back(position);
    }
    return order;
}

// The shuffle's side of the simulation: which two free copies take the next pair, and the faces they take
// from the pool of faces still on the board.
class ShuffleDealer : public DealSimulation::IDealer {
public:
    // The pool is the caller's own list, not a copy: what the simulation deals is missing from it
    // afterwards, and Shuffle goes on dealing from the rest.
    ShuffleDealer(const std::vector<Tile*>& copies, std::vector<int>& facePool, ISortKeySource& keys,
                  IBoardRandom& shared)
        : pool(facePool), sortKeys(keys), random(shared) {
        // Cells and layers never change during a shuffle, so "lies over a lower copy" is known once.
        for (Tile* copy : copies) {
            liesOnOthers[copy] = TileUtil::HasBelowTiles(copies, *copy);
        }
    }

    std::pair<Tile*, Tile*> Choose(std::span<Tile* const> free, bool retry) override {
        // After a dead end at this depth the preferred choice led nowhere: draw two free copies instead.
        return retry ? RandomTwo(free) : PreferredPair(free);
    }

    // The preferred choice: copies that lie on other copies first, the highest of them first.
    std::pair<Tile*, Tile*> PreferredPair(std::span<Tile* const> free) {
        // Needs at least two free copies. Candidates on layers 3, 2, 2, 1 give the one on 3 and
        // the first one on 2; layers 3, 3, 3, 1 give two of the three on 3 at random. When no free
        // copy lies on another, any two are as good.
        std::vector<Tile*> candidates;
        for (Tile* copy : free) {
            if (liesOnOthers[copy]) {
                candidates.push_back(copy);
            }
        }
        if (candidates.empty()) {
            return RandomTwo(free);
        }
        if (candidates.size() == 1) {
            Tile* first = candidates.front();
            Tile* second = *std::find_if(free.begin(), free.end(), [first](Tile* copy) { return copy != first; });
            return {first, second};
        }
        int highest = candidates.front()->LayerIndex();
        for (const Tile* copy : candidates) {
            highest = std::max(highest, copy->LayerIndex());
        }
        std::vector<Tile*> onHighest;
        int nearestLower = -1;
        for (Tile* copy : candidates) {
            if (copy->LayerIndex() == highest) {
                onHighest.push_back(copy);
            } else {
                nearestLower = std::max(nearestLower, copy->LayerIndex());
            }
        }
        if (onHighest.size() >= 2) {
            return RandomTwo(onHighest);
        }
        Tile* second = *std::find_if(candidates.begin(), candidates.end(),
                                     [nearestLower](const Tile* copy) { return copy->LayerIndex() == nearestLower; });
        return {onHighest.front(), second};
    }

    // The draw is by position, so a face the pool holds four times is four times as likely as a
    // single one. From {5, 36, 5, 38} a drawn 36 is taken at position 1, then its season partner
    // 38 at position 2 of the shortened list, leaving {5, 5}. The pool must not be empty.
    void Deal(Tile& first, Tile& second, int) override {
        std::array<Taken, 2> taken{};
        const int drawn = pool[static_cast<size_t>(random.Range(0, static_cast<int>(pool.size())))];
        taken[0] = Take([drawn](int face) { return face == drawn; });
        taken[1] = Take(PartnerTest(drawn));
        if (!taken[1].present) {
            // No partner face is left (an odd count of that face): the first face left goes with it.
            taken[1] = Take([](int) { return true; });
        }
        first.Shuffle(taken[0].face);
        second.Shuffle(taken[1].present ? taken[1].face : taken[0].face);
        dealt.push_back(taken);
    }

    // Works as a stack: only the newest deal can be taken back. In the example of Deal, 38 goes
    // back to position 2 of {5, 5}, then 36 to position 1, giving {5, 36, 5, 38}; in the other
    // order the positions would no longer fit.
    void Undeal(Tile&, Tile&, int) override {
        // Faces go back where they were taken from, newest first, so the pool is as it was before the pair.
        const std::array<Taken, 2> taken = dealt.back();
        dealt.pop_back();
        for (auto it = taken.rbegin(); it != taken.rend(); ++it) {
            if (it->present) {
                pool.insert(pool.begin() + static_cast<std::ptrdiff_t>(it->position), it->face);
            }
        }
    }

    void OnStartOver() override {}

    // Faces dealt outside the simulation are not taken back.
    void Forget() { dealt.clear(); }

    std::pair<Tile*, Tile*> RandomTwo(std::span<Tile* const> list) {
        const std::vector<size_t> order = RandomOrder(list.size(), sortKeys);
        return {list[order[0]], list[order[1]]};
    }

private:
    struct Taken {
        bool present = false;
        size_t position = 0;
        int face = 0;
    };

    // Any season goes with a season, any flower with a flower, every other face with itself.
    static std::function<bool(int)> PartnerTest(int face) {
        if (IsSeasonFace(face)) {
            return IsSeasonFace;
        }
        if (IsFlowerFace(face)) {
            return IsFlowerFace;
        }
        return [face](int other) { return other == face; };
    }

    // Removes the first face of the pool that passes the test.
    template <typename Test> Taken Take(Test test) {
        const auto found = std::find_if(pool.begin(), pool.end(), test);
        if (found == pool.end()) {
            return {};
        }
        // Position and face are read before the erase, which makes the iterator invalid.
        Taken taken{true, static_cast<size_t>(found - pool.begin()), *found};
        pool.erase(found);
        return taken;
    }

    std::vector<int>& pool;
    ISortKeySource& sortKeys;
    IBoardRandom& random;
    std::unordered_map<const Tile*, bool> liesOnOthers;
    std::vector<std::array<Taken, 2>> dealt;
};

} // namespace

RiZadezad::RiZadezad(int packNum, int levelNum, IMahjongInterface* mahjongListener, bool isDaily,
                     const ILevelRecordSource& records, BoardServices boardServices)
    : listener(mahjongListener), services(boardServices) {
    // The initializer list has already set the listener and the services, which matters because
    // the level hands `this` to its tiles and they can report from then on. SetupGame reads the
    // level, so it comes last.
    currentLevel = std::make_unique<Level>(packNum, levelNum, this, isDaily, records, services);
    isDailyGame = isDaily;
    SetupGame();
}

RiZadezad::~RiZadezad() = default;

void RiZadezad::SetupGame() {
    layers.clear();
    tiles.clear();
    score = 0;
    hasContinue = 0;
    hintUsed = shuffleUsed = bombUsed = timerUsed = 0;
    isHintOn = isShuffleOn = isBombOn = false;

    const int top = currentLevel->TopLayerIndex();
    // One layer per index from 0 to the top, so a top index of 3 gives four. An index without
    // tiles still gets its layer, because GetLayer uses the layer number as the position.
    layers.resize(static_cast<size_t>(top) + 1);
    for (int index = 0; index <= top; ++index) {
        layers[static_cast<size_t>(index)].Init(index, currentLevel->GetTilesWithLayerIndex(index));
    }
    for (const TileLayer& layer : layers) {
        tiles.insert(tiles.end(), layer.tiles.begin(), layer.tiles.end());
    }
    // The first free states go out before OnSetup, free baby birds collected on the way.
    for (size_t i = 0; i < tiles.size(); ++i) {
        // A bird that turns out to be free is taken off inside this loop through
        // OnChangeBabyBirdState, which runs UpdateBoardState over the whole list, so tiles visited
        // earlier are refreshed too. `tiles` must therefore be complete before the loop starts.
        Tile* tile = tiles[i];
        tile->SetMatchable(TileUtil::IsTileMatchable(tiles, *tile));
    }
    if (listener != nullptr) {
        listener->OnSetup(*this);
    }
    state = GameState::PLAY;
}

TileLayer* RiZadezad::GetLayer(int index) {
    if (index < 0 || static_cast<size_t>(index) >= layers.size()) {
        return nullptr;
    }
    return &layers[static_cast<size_t>(index)];
}

Tile* RiZadezad::Item(int x, int y, int z) {
    const TileLayer* layer = GetLayer(z);
    return layer != nullptr ? layer->Item(x, y) : nullptr;
}

TilePos RiZadezad::GetTilePos(const Tile& tile) {
    const Point ground = tile.Ground();
    return {static_cast<float>(ground.x), static_cast<float>(ground.y), static_cast<float>(tile.LayerIndex())};
}

// Null when the layer does not exist; no layer is created. The game owns the new tile in
// `addedTiles`, while the layer and `tiles` only point to it. Both need it: the win check walks
// the layers, the blocking test gets `tiles`. The free states of the other tiles are not refreshed
// here.
Tile* RiZadezad::AddTile(int face, Point ground, int layerIndex) {
    TileLayer* layer = GetLayer(layerIndex);
    if (layer == nullptr) {
        return nullptr;
    }
    auto tile = std::make_unique<Tile>();
    tile->Init(face, ground, layerIndex, this);
    Tile* added = tile.get();
    addedTiles.push_back(std::move(tile));
    layer->tiles.push_back(added);
    tiles.push_back(added);
    return added;
}

void RiZadezad::PauseGame() {
    state = GameState::PAUSE;
}

void RiZadezad::ResumeGame() {
    state = GameState::PLAY;
}

void RiZadezad::TimeOver() {
    EndGame(GameState::TIMEOVER);
}

void RiZadezad::ForceGameOver() {
    EndGame(GameState::LOSE);
}

// The state changes before the report, so a listener that asks the game during OnGameOver sees the
// end state.
void RiZadezad::EndGame(GameState endState) {
    state = endState;
    if (listener != nullptr) {
        listener->OnGameOver(endState);
    }
}

void RiZadezad::UpdateScore(int amount) {
    score += amount;
    if (listener != nullptr) {
        listener->OnUpdateScore(amount);
    }
}

bool RiZadezad::Match(Tile* t1, Tile* t2) {
    // Only a real pair is taken: two different free partners. Anything else would take a single tile or a
    // blocked one off the board.
    if (t1 == nullptr || t2 == nullptr || t1 == t2 || !TileUtil::IsTwoTileMatchable(*t1, *t2)) {
        return false;
    }
    // Both tiles go off before ProcessMatch, since its free-state pass must not count either of
    // them as a blocker.
    t1->Match();
    t2->Match();
    ProcessMatch(*t1, *t2);
    return true;
}

// Takes any two different tiles still on the board, blocked or unlike ones too; choosing a fitting
// pair is left to the caller. ForceMatched is used because the tiles need not be free.
bool RiZadezad::Bomb(Tile* t1, Tile* t2) {
    if (t1 == nullptr || t2 == nullptr || t1 == t2 || t1->State() == Tile::TileState::MATCHED ||
        t2->State() == Tile::TileState::MATCHED) {
        return false;
    }
    t1->ForceMatched();
    t2->ForceMatched();
    ProcessMatch(*t1, *t2);
    return true;
}

// Positions and type are read first, and the type of `t1` stands for the pair. Free states are
// brought up to date before the listener hears of the match, and the check for an end comes last,
// when the missions have counted the pair.
void RiZadezad::ProcessMatch(Tile& t1, Tile& t2) {
    const TilePos first = GetTilePos(t1);
    const TilePos second = GetTilePos(t2);
    const Tile::TileType type = t1.Type();
    UpdateBoardState();
    if (listener != nullptr) {
        listener->OnMatchTile(first, second, type);
    }
    if (type == Tile::TileType::GOLD && HasMissionType(VoMission::MType::GOLD)) {
        UpdateMission(VoMission::MType::GOLD, 2);
    }
    if (type != Tile::TileType::GOLD && type != Tile::TileType::BABYBIRD && HasMissionType(VoMission::MType::CLEAR)) {
        UpdateMission(VoMission::MType::CLEAR, 2);
    }
    // If UpdateMission has just won the game, the state is no longer PLAY and this check returns
    // without a second OnGameOver.
    CheckGameState();
}

bool RiZadezad::Hint() {
    const std::optional<TilePair> pair = GetMatchablePair();
    if (!pair) {
        return false;
    }
    if (listener != nullptr) {
        listener->OnUseHint(GetTilePos(*pair->first), GetTilePos(*pair->second));
    }
    return true;
}

void RiZadezad::Shuffle() {
    // Copies of the tiles left: gold and birds keep their faces, every other copy waits for a face.
    std::vector<Tile*> real;
    std::vector<std::unique_ptr<Tile>> owned;
    std::vector<Tile*> copies;
    std::vector<int> pool;
    for (size_t i = 0; i < tiles.size(); ++i) {
        Tile* tile = tiles[i];
        if (tile->State() == Tile::TileState::MATCHED) {
            continue;
        }
        const Tile::TileType type = tile->Type();
        const bool keepsFace = type == Tile::TileType::GOLD || type == Tile::TileType::BABYBIRD;
        auto copy = std::make_unique<Tile>();
        // 0 marks a copy waiting for a face; a gold copy gets 99 and a bird its own face, so
        // neither is dealt to. Each 0 has one face in `pool`: with 10 tiles left, 2 of them gold
        // and no bird, 8 copies share 8 faces.
        copy->Init(type == Tile::TileType::GOLD ? 99 : (keepsFace ? tile->ImageIndex() : 0), tile->Ground(),
                   tile->LayerIndex(), nullptr);
        if (!keepsFace) {
            pool.push_back(tile->ImageIndex());
        }
        // `real` and `copies` grow together, as the last loop finds a tile's new face by the same
        // index.
        real.push_back(tile);
        copies.push_back(copy.get());
        owned.push_back(std::move(copy));
    }

    const std::unique_ptr<ISortKeySource> sortKeys = services.random.NewSortKeySource();
    ShuffleDealer dealer(copies, pool, *sortKeys, services.random);
    DealSimulation simulation(copies, kMaxShuffleSteps);
    const bool cleared = simulation.Run(dealer);
    dealer.Forget();
    if (!cleared) {
        services.log.Info("RiZadezad.Shuffle :: no arrangement that clears the board found after " +
                          std::to_string(simulation.StepsUsed()) +
                          " steps; the tiles left are dealt two free tiles at a time.");
    }

    // The rest (after giving up, or the odd one out): pairs of free copies, a blocked copy standing in when
    // fewer than two are free, until every copy holds a face.
    simulation.Evaluate();
    const std::vector<Tile*>& placeholders = simulation.Placeholders();
    for (;;) {
        std::vector<Tile*> left;
        for (Tile* copy : placeholders) {
            if (copy->State() != Tile::TileState::MATCHED) {
                left.push_back(copy);
            }
        }
        if (left.empty()) {
            break;
        }
        if (left.size() == 1) {
            left.front()->Shuffle(pool.empty() ? 0 : pool.front());
            left.front()->ForceMatched();
            break;
        }
        std::vector<Tile*> free = simulation.FreePlaceholders();
        for (Tile* copy : left) {
            if (free.size() >= 2) {
                break;
            }
            // Only blocked copies are added, so that a free one already listed is not entered
            // twice and paired with itself.
            if (copy->State() == Tile::TileState::UNMATCHABLE) {
                free.push_back(copy);
            }
        }
        const auto [c1, c2] = dealer.PreferredPair(free);
        dealer.Deal(*c1, *c2, 0);
        dealer.Forget();
        // Taken off by force, as one of them may be blocked. Evaluate then frees what lay beneath,
        // and as at least two copies go each round, the loop ends.
        c1->ForceMatched();
        c2->ForceMatched();
        simulation.Evaluate();
    }

    // Each tile takes the face of its own copy; the pointers were taken before any report went out.
    for (size_t i = 0; i < real.size(); ++i) {
        Tile* tile = real[i];
        tile->Shuffle(copies[i]->ImageIndex());
        // Looked at here because refreshing an earlier tile can free a bird, which is then taken
        // off while this loop is still running.
        if (tile->State() != Tile::TileState::MATCHED) {
            tile->SetMatchable(TileUtil::IsTileMatchable(tiles, *tile));
        }
    }
}

bool RiZadezad::HasMissionType(VoMission::MType type) const {
    const auto& missions = currentLevel->Missions();
    return std::any_of(missions.begin(), missions.end(),
                       [type](const auto& mission) { return mission->Type() == type; });
}

void RiZadezad::AddExtraTime(int amount) {
    const auto& missions = currentLevel->Missions();
    for (size_t i = 0; i < missions.size(); ++i) {
        if (missions[i]->Type() == VoMission::MType::TIME) {
            missions[i]->AddExtraTime(amount);
        }
    }
}

bool RiZadezad::IsTimeMissionFailed() const {
    for (const auto& mission : currentLevel->Missions()) {
        if (mission->Type() == VoMission::MType::TIME) {
            return mission->State() == VoMission::MState::FAILED;
        }
    }
    return false;
}

// Time missions are not asked for success. An empty mission list counts as cleared, so
// UpdateMission and CheckGameState first make sure that a gold or baby-bird mission exists.
bool RiZadezad::IsAllTargetMissionCleared() const {
    const auto& missions = currentLevel->Missions();
    return std::all_of(missions.begin(), missions.end(), [](const auto& mission) {
        return mission->Type() == VoMission::MType::TIME || mission->State() == VoMission::MState::SUCCESS;
    });
}

void RiZadezad::UpdateMission(VoMission::MType type, int amount) {
    const auto& missions = currentLevel->Missions();
    for (size_t i = 0; i < missions.size(); ++i) {
        if (missions[i]->Type() == type) {
            missions[i]->UpdateMission(amount);
        }
    }
    // A gold or baby-bird level is won once its goals are reached, tiles left or not.
    if (state == GameState::PLAY &&
        (HasMissionType(VoMission::MType::GOLD) || HasMissionType(VoMission::MType::BABYBIRD)) &&
        IsAllTargetMissionCleared()) {
        EndGame(GameState::WIN);
    }
}

// A freed bird comes back through OnChangeBabyBirdState, which takes it off and starts this pass
// anew from inside. The nesting ends because each inner pass has one bird less and matched tiles
// are skipped.
void RiZadezad::UpdateBoardState() {
    for (size_t i = 0; i < tiles.size(); ++i) {
        Tile* tile = tiles[i];
        if (tile->State() == Tile::TileState::MATCHED) {
            continue;
        }
        tile->SetMatchable(TileUtil::IsTileMatchable(tiles, *tile));
    }
}

void RiZadezad::CheckGameState() {
    if (state != GameState::PLAY) {
        return;
    }
    // Winning is tested first: a board with nothing left also has no pair, and would otherwise be
    // read as a dead end.
    if (IsAllTileMatched() || ((HasMissionType(VoMission::MType::GOLD) || HasMissionType(VoMission::MType::BABYBIRD)) &&
                               IsAllTargetMissionCleared())) {
        EndGame(GameState::WIN);
        return;
    }
    // While the bomb is on no dead end is declared, as Bomb can also take tiles that are blocked.
    if (isBombOn || GetMatchablePairCount() != 0) {
        return;
    }
    const std::vector<Tile*> free = GetMatchableTiles();
    const size_t n = free.size();
    const bool gold =
        std::any_of(free.begin(), free.end(), [](const Tile* tile) { return tile->Type() == Tile::TileType::GOLD; });
    GameState next = GameState::LOSE;
    // No two free tiles pair here, so the number of free ones tells the dead ends apart. Three or
    // more give LOSE, gold or not. One free tile on top of another, 2 left in all, gives STUCK;
    // one free with 5 left gives FAIL, and so does a free gold tile when at most two are free.
    if (n == 2) {
        next = gold ? GameState::FAIL : GameState::LOSE;
    } else if (n < 2) {
        next = gold ? GameState::FAIL : (RemainTileCount() < 3 ? GameState::STUCK : GameState::FAIL);
    }
    EndGame(next);
}

bool RiZadezad::IsAllTileMatched() const {
    return std::all_of(layers.begin(), layers.end(), [](const TileLayer& layer) { return layer.IsAllTileMatched(); });
}

int RiZadezad::RemainTileCount() const {
    return static_cast<int>(std::count_if(tiles.begin(), tiles.end(),
                                          [](const Tile* tile) { return tile->State() != Tile::TileState::MATCHED; }));
}

std::vector<Tile*> RiZadezad::GetMatchableTiles() const {
    std::vector<Tile*> free;
    for (const TileLayer& layer : layers) {
        for (Tile* tile : layer.tiles) {
            if (tile->State() == Tile::TileState::MATCHABLE) {
                free.push_back(tile);
            }
        }
    }
    return free;
}

int RiZadezad::GetMatchablePairCount() const {
    // For each free tile, half the free tiles it pairs with (itself included); half the sum of those halves.
    // Zero exactly when no two free tiles pair; one when the free tiles hold a single pair of one kind.
    const std::vector<Tile*> free = GetMatchableTiles();
    // Two alike count 2 partners each, so 1 + 1 = 2 halves and a result of 1. Four alike give 4 *
    // 2 / 2 = 4 although only two pairs can be taken, so the result says whether a pair exists,
    // not how many moves are left.
    int halves = 0;
    for (const Tile* target : free) {
        const auto partners = std::count_if(
            free.begin(), free.end(), [target](const Tile* other) { return TileUtil::IsPartner(*target, *other); });
        halves += static_cast<int>(partners) / 2;
    }
    return halves / 2;
}

// The target is random, its partner is the first one in list order. Every candidate gets its turn
// as target, so an empty result means that no two of them pair.
std::optional<RiZadezad::TilePair> RiZadezad::FindPair(const std::vector<Tile*>& candidates) {
    if (candidates.size() < 2) {
        return std::nullopt;
    }
    const std::unique_ptr<ISortKeySource> keys = services.random.NewSortKeySource();
    for (size_t position : RandomOrder(candidates.size(), *keys)) {
        Tile* target = candidates[position];
        for (Tile* other : candidates) {
            if (other != target && TileUtil::IsPartner(*target, *other)) {
                return TilePair{target, other};
            }
        }
    }
    return std::nullopt;
}

std::optional<RiZadezad::TilePair> RiZadezad::GetMatchablePair() {
    return FindPair(GetMatchableTiles());
}

// Blocked tiles count too, birds do not. With a gold mission, 2 gold and 4 other tiles draw from
// the 4, while 2 gold tiles alone draw from the gold.
std::optional<RiZadezad::TilePair> RiZadezad::GetRandomPair() {
    std::vector<Tile*> candidates;
    for (Tile* tile : tiles) {
        if (tile->State() != Tile::TileState::MATCHED && tile->Type() != Tile::TileType::BABYBIRD) {
            candidates.push_back(tile);
        }
    }
    // The bomb leaves gold tiles to a gold mission while anything else is left.
    const bool anyOther = std::any_of(candidates.begin(), candidates.end(),
                                      [](const Tile* tile) { return tile->Type() != Tile::TileType::GOLD; });
    if (HasMissionType(VoMission::MType::GOLD) && anyOther) {
        std::erase_if(candidates, [](const Tile* tile) { return tile->Type() == Tile::TileType::GOLD; });
    }
    return FindPair(candidates);
}

void RiZadezad::OnChangeState(Tile& tile, bool isMatchable) {
    if (listener != nullptr) {
        listener->OnChangeTileState(GetTilePos(tile), isMatchable);
    }
}

// A change to blocked is ignored. The bird goes off before UpdateBoardState, so that what it
// covered can become free, possibly another bird that comes back here in turn. No end is checked
// here; after a match, ProcessMatch does so once the board is settled.
void RiZadezad::OnChangeBabyBirdState(Tile& tile) {
    if (tile.State() != Tile::TileState::MATCHABLE) {
        return;
    }
    tile.Match();
    if (listener != nullptr) {
        listener->OnUpdateBabyBirdMission(GetTilePos(tile));
    }
    UpdateBoardState();
}

void RiZadezad::OnShuffle(Tile& tile, int face) {
    if (listener != nullptr) {
        listener->OnShuffle(GetTilePos(tile), face);
    }
}
