#pragma once
// The kinds of editor drawing a scene marker can ask for.
enum class VismosDrawType { None = 0, BoxCollider2D = 1, SphereCollider = 2 };
