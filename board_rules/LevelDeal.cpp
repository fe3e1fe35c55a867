// The deal generator of Level: the face list and the forward simulation on copies of the tiles.
#include <algorithm>
#include <string>

#include "board_rules/FreeTileIndex.h"
#include "board_rules/Level.h"
#include "board_rules/TileUtil.h"

std::vector<int> Level::GetRandomTileIndices(std::span<const int> poolFaces, int count) {
    IBoardRandom& random = services.random;
    std::vector<int> faces;

    int specialPairs = 0;
    if (spTileEnables[0] || spTileEnables[1]) {
        specialPairs = std::max(1, static_cast<int>(static_cast<float>(count) * 0.02f));
    }
    const int normalPairs = count / 2 - specialPairs;

    if (normalPairs > 0) {
        std::vector<int> pool(poolFaces.begin(), poolFaces.end());
        if (pool.empty()) {
            services.log.Error("Level.GetRandomTileIndices :: the tile pool is empty; dealing from the 34 "
                               "standard faces.");
            pool = StandardPool();
        }
        const int poolSize = static_cast<int>(pool.size());
        const int wholePasses = normalPairs / poolSize;
        for (int pass = 0; pass < wholePasses; ++pass) {
            faces.insert(faces.end(), pool.begin(), pool.end());
        }
        // The last pass: different faces, each picked once.
        const int rest = normalPairs - wholePasses * poolSize;
        std::vector<int> candidates = pool;
        std::vector<int> picked;
        for (int i = 0; i < rest; ++i) {
            if (candidates.empty()) {
                services.log.Error("Level.GetRandomTileIndices :: the tile pool repeats faces; the last " +
                                   std::to_string(rest - i) + " faces are drawn from the whole pool.");
                for (; i < rest; ++i) {
                    faces.push_back(pool[static_cast<size_t>(random.Range(0, poolSize))]);
                }
                break;
            }
            int face = candidates[static_cast<size_t>(random.Range(0, static_cast<int>(candidates.size())))];
            while (std::find(picked.begin(), picked.end(), face) != picked.end()) {
                face = candidates[static_cast<size_t>(random.Range(0, static_cast<int>(candidates.size())))];
            }
            picked.push_back(face);
            faces.push_back(face);
            std::erase(candidates, face);
        }
    }

    // Special pairs alternate between flowers and seasons, beginning with either.
    const int start = random.Range(0, 2);
    for (int i = 0; i < specialPairs; ++i) {
        bool flowers = (start + i) % 2 == 0;
        if (flowers && !spTileEnables[0]) {
            flowers = false;
        } else if (!flowers && !spTileEnables[1]) {
            flowers = true;
        }
        const std::vector<int>& group = flowers ? flowerTiles : seasonTiles;
        faces.push_back(group[static_cast<size_t>(random.Range(0, static_cast<int>(group.size())))]);
    }

    const int total = static_cast<int>(faces.size());
    for (int i = 0; i < total; ++i) {
        const int j = random.Range(i, total);
        std::swap(faces[static_cast<size_t>(i)], faces[static_cast<size_t>(j)]);
    }
    return faces;
}

Level::CopyKind Level::KindOfCopy(const Tile& copy) {
    switch (copy.Type()) {
    case Tile::TileType::GOLD:
        return CopyKind::GOLD;
    case Tile::TileType::BABYBIRD:
        return CopyKind::BABYBIRD;
    default:
        // An undealt placeholder copy shows face 0 (a reset brings it back to 0); any other face is fixed.
        return copy.OriginImageIndex() == 0 ? CopyKind::PLACEHOLDER : CopyKind::FIXED;
    }
}

std::vector<Tile*> Level::Evaluate(const FreeTileIndex& index) {
    std::vector<Tile*> removed;
    auto takeOff = [&removed](Tile& copy) {
        copy.ForceMatched();
        removed.push_back(&copy);
    };
    // Passes repeat while one of them takes a copy off, so a copy freed by a later copy of the same pass
    // is seen free in this evaluation. A board without gold, birds or fixed faces needs a single pass.
    bool tookOff = true;
    while (tookOff) {
        tookOff = false;
        Tile* waitingGold = nullptr;
        std::vector<Tile*> waitingFixed;
        for (size_t i = 0; i < index.Count(); ++i) {
            Tile& copy = index.At(i);
            if (copy.State() == Tile::TileState::MATCHED) {
                continue;
            }
            const bool free = index.IsFree(i);
            copy.SetMatchable(free);
            if (!free) {
                continue;
            }
            switch (KindOfCopy(copy)) {
            case CopyKind::BABYBIRD:
                takeOff(copy);
                tookOff = true;
                break;
            case CopyKind::GOLD:
                // Gold leaves in pairs, as in play; a lone free gold copy waits for a second one.
                if (waitingGold != nullptr) {
                    takeOff(*waitingGold);
                    takeOff(copy);
                    waitingGold = nullptr;
                    tookOff = true;
                } else {
                    waitingGold = &copy;
                }
                break;
            case CopyKind::FIXED: {
                auto partner = std::find_if(waitingFixed.begin(), waitingFixed.end(),
                                            [&copy](const Tile* other) { return TileUtil::IsPartner(*other, copy); });
                if (partner != waitingFixed.end()) {
                    takeOff(**partner);
                    takeOff(copy);
                    waitingFixed.erase(partner);
                    tookOff = true;
                } else {
                    waitingFixed.push_back(&copy);
                }
                break;
            }
            case CopyKind::PLACEHOLDER:
                break;
            }
        }
    }
    return removed;
}

std::vector<Tile*> Level::UpdateTileList(std::span<Tile* const> copies) {
    const FreeTileIndex index(copies);
    return Evaluate(index);
}

bool Level::ContainMatchedTile(std::span<Tile* const> candidates, std::span<const DealStep> recorded) {
    for (const Tile* tile : candidates) {
        for (const DealStep& step : recorded) {
            if (step.first == tile || step.second == tile) {
                return true;
            }
        }
    }
    return false;
}

int Level::DrawFace(const std::vector<int>& faceList) {
    if (!faceList.empty()) {
        return faceList[static_cast<size_t>(services.random.Range(0, static_cast<int>(faceList.size())))];
    }
    const std::vector<int> standard = StandardPool();
    return standard[static_cast<size_t>(services.random.Range(0, static_cast<int>(standard.size())))];
}

int Level::PartnerFace(int face) {
    if (!IsSpecialIndex(face)) {
        return face;
    }
    const bool season = std::find(seasonTiles.begin(), seasonTiles.end(), face) != seasonTiles.end();
    const std::vector<int>& group = season ? seasonTiles : flowerTiles;
    return group[static_cast<size_t>(services.random.Range(0, static_cast<int>(group.size())))];
}

std::vector<std::unique_ptr<Tile>> Level::GenerateRandomTileSet(std::span<Tile* const> levelTiles,
                                                                std::span<const int> pool, int count) {
    // Every tile on the board gets a copy: placeholders are dealt, fixed faces, gold and birds block
    // while present and leave as they would in play.
    std::vector<std::unique_ptr<Tile>> owned;
    std::vector<Tile*> copies;
    for (const Tile* tile : levelTiles) {
        if (tile->State() == Tile::TileState::MATCHED || tile->LayerIndex() < 0) {
            continue;
        }
        auto copy = std::make_unique<Tile>();
        copy->Init(tile->ImageIndex(), tile->Ground(), tile->LayerIndex(), nullptr);
        copies.push_back(copy.get());
        owned.push_back(std::move(copy));
    }
    std::vector<Tile*> placeholders;
    for (Tile* copy : copies) {
        if (KindOfCopy(*copy) == CopyKind::PLACEHOLDER) {
            placeholders.push_back(copy);
        }
    }

    const std::unique_ptr<ISortKeySource> sortKeys = services.random.NewSortKeySource();
    const std::vector<int> faceList = GetRandomTileIndices(pool, count);
    const FreeTileIndex index(copies);

    const int placeholderCount = static_cast<int>(placeholders.size());
    // With an odd count one placeholder is left over; it takes a face from the list at the end.
    const int leftOver = placeholderCount % 2;
    if (leftOver != 0) {
        services.log.Error("Level.GenerateRandomTileSet :: odd number of placeholders (" +
                           std::to_string(placeholderCount) + "); one tile cannot be paired.");
    }
    bool faceListShort = false;
    auto faceAt = [&](int b) {
        if (b < static_cast<int>(faceList.size())) {
            return faceList[static_cast<size_t>(b)];
        }
        if (!faceListShort) {
            faceListShort = true;
            services.log.Error("Level.GenerateRandomTileSet :: more placeholders than the face list covers; "
                               "further faces are drawn from the list.");
        }
        return DrawFace(faceList);
    };
    auto freePlaceholders = [&placeholders]() {
        std::vector<Tile*> free;
        for (Tile* copy : placeholders) {
            if (copy->State() == Tile::TileState::MATCHABLE) {
                free.push_back(copy);
            }
        }
        return free;
    };
    auto resetAll = [&copies]() {
        for (Tile* copy : copies) {
            copy->Reset();
        }
    };
    auto restore = [](const std::vector<Tile*>& removed) {
        for (Tile* copy : removed) {
            copy->Reset();
        }
    };

    std::vector<DealStep> steps;
    std::vector<Tile*> baseRemoved = Evaluate(index);
    auto removalsOfTop = [&]() -> std::vector<Tile*>& { return steps.empty() ? baseRemoved : steps.back().removed; };
    int b = 0;
    int undealt = placeholderCount;
    int budget = kMaxDealSteps;
    bool gaveUp = false;

    while (undealt > leftOver && !gaveUp) {
        if (--budget < 0) {
            gaveUp = true;
            break;
        }
        std::vector<Tile*> free = freePlaceholders();
        if (free.size() < 2) {
            if (steps.empty()) {
                // This is the start position itself: starting over would find it again.
                gaveUp = true;
                break;
            }
            services.log.Info("Exception Detected : Reset Generator");
            resetAll();
            steps.clear();
            baseRemoved = Evaluate(index);
            b = 0;
            undealt = placeholderCount;
            continue;
        }

        Tile* t1 = nullptr;
        Tile* t2 = nullptr;
        do {
            std::vector<std::pair<int, size_t>> keyed;
            keyed.reserve(free.size());
            for (size_t position = 0; position < free.size(); ++position) {
                keyed.emplace_back(sortKeys->Next(), position);
            }
            std::stable_sort(keyed.begin(), keyed.end(),
                             [](const auto& a, const auto& c) { return a.first < c.first; });
            t1 = free[keyed[0].second];
            t2 = free[keyed[1].second];
        } while (ContainMatchedTile(std::array<Tile*, 2>{t1, t2}, steps) && --budget >= 0);

        const int face = faceAt(b);
        t1->Shuffle(face);
        t2->Shuffle(PartnerFace(face));
        t1->ForceMatched();
        t2->ForceMatched();
        std::vector<Tile*> removed = Evaluate(index);
        undealt -= 2;

        if (undealt > leftOver && freePlaceholders().size() == 1) {
            // A single free placeholder can never be paired: undo this step and at least one more.
            t1->Reset();
            t2->Reset();
            restore(removed);
            undealt += 2;
            do {
                if (--budget < 0) {
                    gaveUp = true;
                    break;
                }
                if (!steps.empty()) {
                    DealStep& top = steps.back();
                    top.first->Reset();
                    top.second->Reset();
                    restore(top.removed);
                    steps.pop_back();
                    --b;
                    undealt += 2;
                    std::vector<Tile*> freed = Evaluate(index);
                    std::vector<Tile*>& owner = removalsOfTop();
                    owner.insert(owner.end(), freed.begin(), freed.end());
                } else {
                    resetAll();
                    baseRemoved = Evaluate(index);
                    b = 0;
                    undealt = placeholderCount;
                    if (freePlaceholders().size() == 1) {
                        gaveUp = true;
                        break;
                    }
                }
            } while (freePlaceholders().size() == 1);
            continue;
        }
        steps.push_back(DealStep{t1, t2, std::move(removed)});
        ++b;
    }

    if (gaveUp) {
        services.log.Error("Level.GenerateRandomTileSet :: no clearable deal found for this layout after " +
                           std::to_string(kMaxDealSteps - std::max(budget, 0)) +
                           " steps; the remaining tiles are dealt in pairs without that guarantee.");
    }
    // Whatever is still open (after giving up, or the odd one left over) is dealt in list order.
    std::vector<Tile*> open;
    for (Tile* copy : placeholders) {
        if (copy->ImageIndex() == 0) {
            open.push_back(copy);
        }
    }
    for (size_t i = 0; i + 1 < open.size(); i += 2) {
        const int face = faceAt(b++);
        open[i]->Shuffle(face);
        open[i + 1]->Shuffle(PartnerFace(face));
    }
    if (open.size() % 2 != 0) {
        // The odd one out was reported above; it takes a face from the list.
        open.back()->Shuffle(b < static_cast<int>(faceList.size()) ? faceList[static_cast<size_t>(b)]
                                                                     : DrawFace(faceList));
    }
    return owned;
}
