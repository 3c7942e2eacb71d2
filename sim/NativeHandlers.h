#pragma once

// The world's answers to the game's natives, installed by area.

#include "sim/GameNatives.h"
#include "sim/Sim.h"

namespace sim {

void installEntityNatives(Sim& sim);
void installShapeTestNatives(Sim& sim);
void installPromptNatives(Sim& sim);
void installTaskNatives(Sim& sim);
void installScriptNatives(Sim& sim);
void installTerrainNatives(Sim& sim);
void installCameraNatives(Sim& sim);

}  // namespace sim
