#include "board_rules/DealSimulation.h"

#include <algorithm>

#include "board_rules/TileUtil.h"

DealSimulation::CopyKind DealSimulation::KindOfCopy(const Tile& copy) {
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

DealSimulation::DealSimulation(std::span<Tile* const> copyList, int steps)
    : copies(copyList.begin(), copyList.end()), index(copyList), maxSteps(steps), budget(steps) {
    for (Tile* copy : copies) {
        if (KindOfCopy(*copy) == CopyKind::PLACEHOLDER) {
            placeholders.push_back(copy);
        }
    }
}

std::vector<Tile*> DealSimulation::Evaluate() {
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

std::vector<Tile*> DealSimulation::FreePlaceholders() const {
    std::vector<Tile*> free;
    for (Tile* copy : placeholders) {
        if (copy->State() == Tile::TileState::MATCHABLE) {
            free.push_back(copy);
        }
    }
    return free;
}

void DealSimulation::ResetAll() {
    for (Tile* copy : copies) {
        copy->Reset();
    }
}

void DealSimulation::UndoStep(IDealer& dealer) {
    Step& top = steps.back();
    dealer.Undeal(*top.first, *top.second, static_cast<int>(steps.size()) - 1);
    top.first->Reset();
    top.second->Reset();
    for (Tile* copy : top.removed) {
        copy->Reset();
    }
    steps.pop_back();
}

bool DealSimulation::Run(IDealer& dealer) {
    auto removalsOfTop = [&]() -> std::vector<Tile*>& { return steps.empty() ? baseRemoved : steps.back().removed; };
    auto markDeadEnd = [&](size_t depth) {
        if (deadEndAt.size() <= depth) {
            deadEndAt.resize(depth + 1, false);
        }
        deadEndAt[depth] = true;
    };
    auto startOver = [&]() {
        while (!steps.empty()) {
            UndoStep(dealer);
        }
        ResetAll();
        baseRemoved = Evaluate();
    };

    const int placeholderCount = static_cast<int>(placeholders.size());
    // With an odd count one placeholder is left over; its user deals it at the end.
    const int leftOver = placeholderCount % 2;
    int undealt = placeholderCount;
    baseRemoved = Evaluate();

    while (undealt > leftOver) {
        if (!SpendStep()) {
            return false;
        }
        std::vector<Tile*> free = FreePlaceholders();
        if (free.size() < 2) {
            if (steps.empty()) {
                // This is the start position itself: starting over would find it again.
                return false;
            }
            startOver();
            dealer.OnStartOver();
            undealt = placeholderCount;
            continue;
        }

        const size_t depth = steps.size();
        const bool retry = depth < deadEndAt.size() && deadEndAt[depth];
        const auto [t1, t2] = dealer.Choose(free, retry);
        dealer.Deal(*t1, *t2, static_cast<int>(depth));
        t1->ForceMatched();
        t2->ForceMatched();
        std::vector<Tile*> removed = Evaluate();
        undealt -= 2;

        if (undealt > leftOver && FreePlaceholders().size() == 1) {
            // A single free placeholder can never be paired: undo this step and at least one more.
            markDeadEnd(depth);
            dealer.Undeal(*t1, *t2, static_cast<int>(depth));
            t1->Reset();
            t2->Reset();
            for (Tile* copy : removed) {
                copy->Reset();
            }
            undealt += 2;
            do {
                if (!SpendStep()) {
                    return false;
                }
                if (!steps.empty()) {
                    markDeadEnd(steps.size() - 1);
                    UndoStep(dealer);
                    undealt += 2;
                    std::vector<Tile*> freed = Evaluate();
                    std::vector<Tile*>& owner = removalsOfTop();
                    owner.insert(owner.end(), freed.begin(), freed.end());
                } else {
                    ResetAll();
                    baseRemoved = Evaluate();
                    undealt = placeholderCount;
                    if (FreePlaceholders().size() == 1) {
                        return false;
                    }
                }
            } while (FreePlaceholders().size() == 1);
            continue;
        }
        steps.push_back(Step{t1, t2, std::move(removed)});
        // The position after this step is new: what failed deeper before says nothing about it.
        if (deadEndAt.size() > steps.size()) {
            std::fill(deadEndAt.begin() + static_cast<std::ptrdiff_t>(steps.size()), deadEndAt.end(), false);
        }
    }
    return true;
}
