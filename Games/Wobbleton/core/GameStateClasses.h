#pragma once

struct stGameStateClass;

// The game's state classes by id, as the state factory creates them.
const stGameStateClass* GetGameStateClasses();
int GetGameStateClassCount();
