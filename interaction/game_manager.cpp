/*
 * Hands out one lazily built record, kept alive by run_state.
 */
#include "interaction/game_manager.h"

GameManager& GameManager::Instance() {
  if (!instance) instance = std::make_shared<GameManager>();
  return *instance;
}
