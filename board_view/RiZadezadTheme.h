#pragma once
// The visual theme of one pack, a scene object of "Play" under the theme manager. Its colour sets, title
// colour, decoration and reward picture come with the board view's backdrops.
#include "engine/core/Behaviour.h"

class RiZadezadTheme : public engine::Behaviour {};
