#pragma once
// The debug page's template, built in code: under "Background" the list "ScrollView/Viewport/Content" with its
// button "template" (a child text "Text"), "_InputField" with "_BtnClear", "_TextLog", "_TextVersionDate",
// "_TextVersionGame" and "_BtnClose".
#include "engine/core/GameObject.h"

engine::GameObject* BuildUIDDebugTemplate();
